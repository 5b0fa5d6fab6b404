/*
 * Carries a link's data in and out of a plain record: from an existing link, from notes, from an
 * XML element or from a stream. XML loading takes two steps, FromXML for the plain fields and then
 * ReadEnds, which depends on the URL the first step read. The stream form is written by operator<<
 * and read by FromStream, so the two must keep the same field order. Both ways back turn stored
 * IDs into notes through the caller's finder.
 */
#include "model/LinkRecord.h"

#include <istream>
#include <ostream>

#include "document/XMLItem.h"
#include "document/XMLWriter.h"
#include "model/Link.h"
#include "model/LinkHolder.h"
#include "model/Linked.h"
#include "model/Node.h"

namespace plx {

namespace {

std::string DefaultPathnameOf(Linked const* source) {
    LinkHolder* holder = source ? source->GetLinkHolder() : nullptr;
    return holder ? holder->GetDefaultPathname() : std::string();
}

// The implicit upcast keeps null as null, so a record can be made with either end missing.
Linked* AsLinked(Node* note) { return note; }

// Reads up to the next NUL; false when the stream ends first.
bool ReadText(std::istream& in, std::string& text) { return bool(std::getline(in, text, '\0')); }

}  // namespace

LinkRecord::LinkRecord(Linked* from, int start, int length, SRect const& rect)
    : source(from), sourceStart(start), sourceLength(length), graphicRect(rect) {
    if (from) name = DefaultPathnameOf(from);
}

LinkRecord::LinkRecord(Node* from) : source(AsLinked(from)) {
    if (source) name = DefaultPathnameOf(source);
}

LinkRecord::LinkRecord(Node* from, Node* to) : source(AsLinked(from)), destination(AsLinked(to)) {
    if (source) name = DefaultPathnameOf(source);
}

// A null link leaves the member defaults: no ends, no anchors and a width of 1.
LinkRecord::LinkRecord(Link const* link) {
    if (!link) return;
    source = link->Source();
    destination = link->Dest();
    sourceStart = link->GetSourceStart();
    sourceLength = link->GetSourceLength();
    destStart = link->GetDestStart();
    destLength = link->GetDestLength();
    graphicRect = link->GetGraphicRect();
    labelOffset = link->LabelOffset();
    linkWidth = link->LinkWidth();
    guard = link->Guard();
    name = link->Name();
    url = link->URL();
    target = link->Target();
    title = link->Title();
    cssClass = link->GetCSSClass();
    style = link->GetStyle();
    color = link->GetColorString();
    arrowType = link->ArrowType();
    sourcePad = link->SourcePad();
    destPad = link->DestPad();
}

LinkHolder* LinkRecord::GetLinkHolder() const { return source ? source->GetLinkHolder() : nullptr; }

bool LinkRecord::IsWebLink() const {
    return source && destination && destination->IsDestinationOfWebLink();
}

// A start of 0 with a length of 1 is the smallest text anchor; the defaults of -1 and 0 fail both
// tests.
bool LinkRecord::IsTextLink() const { return source && sourceStart >= 0 && sourceLength > 0; }

// The end is held as a Linked, so one that is not a Node comes back as null, just like a missing
// one.
Node* LinkRecord::SourceNode() const { return dynamic_cast<Node*>(source); }
void LinkRecord::SetSourceNode(Node* note) { source = AsLinked(note); }
Node* LinkRecord::DestNode() const { return dynamic_cast<Node*>(destination); }
void LinkRecord::SetDestNode(Node* note) { destination = AsLinked(note); }

std::unique_ptr<LinkRecord> LinkRecord::FromXML(XMLItem const* item) {
    auto record = std::make_unique<LinkRecord>();
    if (!item) return record;
    record->name = item->Get("name");
    record->url = item->Get("URL");
    record->title = item->Get("title");
    record->target = item->Get("target");
    record->cssClass = item->Get("class");
    record->color = item->Get("color");
    record->sourceStart = item->GetLong("sstart");
    record->sourceLength = item->GetLong("slen");
    // The writer leaves the destination anchor out when there is none: absent means none.
    record->destStart = item->Has("dstart") ? item->GetLong("dstart") : -1;
    record->destLength = item->Has("dlen") ? item->GetLong("dlen") : 0;
    // Making the style from the number translates the older codes, so a stored 3 becomes linear
    // and bold.
    record->style = LinkStyle(item->GetLong("style"));
    record->arrowType = item->GetLong("arrowtype");
    if (item->Has("sourcepad")) record->sourcePad = item->GetLong("sourcepad");
    if (item->Has("destpad")) record->destPad = item->GetLong("destpad");
    record->labelOffset = SPoint(item->GetDouble("labelx"), item->GetDouble("labely"));
    record->linkWidth = item->Has("linkWidth") ? item->GetDouble("linkWidth") : 1.0;
    return record;
}

// The record's URL must be filled in before this call, since a URL that isn't empty is what marks
// a web link. Its destination is then the root passed in, and the destination attributes aren't
// looked up.
bool LinkRecord::ReadEnds(XMLItem const* item, LinkRecord& record, NoteFinder const& find,
                          Node* root) {
    if (!item || !find) return false;
    Node* from = find(item->GetUnsignedLong("sourceid"), item->Get("sourcecreator"));
    Node* to = !record.url.empty()
                   ? root
                   : find(item->GetUnsignedLong("destid"), item->Get("destcreator"));
    // Both ends are checked before the record is touched, so a failure leaves the guard as it was
    // too.
    if (!from || !to) return false;
    record.source = from;
    record.destination = to;
    record.guard = item->Get("guard");
    return true;
}

std::ostream& operator<<(std::ostream& out, LinkRecord const& record) {
    // A missing end is written as ID 0 and an empty creator, so the reader still finds two ends in
    // place.
    auto end = [&](Linked const* note) {
        out << (note ? note->GetQuarnewellID() : 0u) << (note ? note->Creator() : std::string())
            << '\0';
    };
    end(record.source);
    end(record.destination);
    for (std::string const* text :
         {&record.name, &record.guard, &record.url, &record.target, &record.title})
        out << *text << '\0';
    out << record.sourceStart << ' ' << record.sourceLength << ' ' << record.destStart << ' '
        << record.destLength << ' ';
    SRect const& r = record.graphicRect;
    for (double number : {r.Left(), r.Top(), r.Right(), r.Bottom()})
        out << XMLWriter::DoubleText(number) << ' ';
    return out;
}

// An end whose note the finder doesn't know becomes null and reading goes on; only a failed read
// answers false. Fields are stored as they are read, so after false the record may be partly
// changed.
bool LinkRecord::FromStream(std::istream& in, NoteFinder const& find) {
    auto end = [&](Linked*& note) {
        uint32_t id = 0;
        std::string creator;
        if (!(in >> id) || !ReadText(in, creator)) return false;
        Node* found = find ? find(id, creator) : nullptr;
        note = found;
        return true;
    };
    if (!end(source) || !end(destination)) return false;
    for (std::string* text : {&name, &guard, &url, &target, &title})
        if (!ReadText(in, *text)) return false;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    if (!(in >> sourceStart >> sourceLength >> destStart >> destLength)) return false;
    if (!(in >> left >> top >> right >> bottom)) return false;
    graphicRect = SRect(left, top, right, bottom);
    char last = 0;
    in >> last;
    return true;
}

}  // namespace plx
