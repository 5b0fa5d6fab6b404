/*
 * Holds the state that links of all kinds share and leaves the storing of anchors to the subclass,
 * through pure virtual getters and setters. Each end is kept twice, as the Linked given and as the
 * Node it may be, and the two are set together. The scarce texts go through Texts() and SetText().
 * Renaming tells the holder first and then both ends; destruction tells the holder alone. ToXML
 * reads everything back through the virtual getters.
 */
#include "model/Link.h"

#include <atomic>
#include <cmath>

#include "document/XMLWriter.h"
#include "foundation/UnicodeString.h"
#include "model/ChangeFacet.h"
#include "model/LinkHolder.h"
#include "model/Linked.h"
#include "model/Node.h"

namespace plx {

namespace {

// Raised once by each construction and lowered once by the destructor. The constructor that takes
// both ends delegates, so it must not raise the count again.
std::atomic<long> sLinkCount{0};

Node* AsNode(Linked* end) { return dynamic_cast<Node*>(end); }

}  // namespace

Link::Link() { ++sLinkCount; }

Link::Link(LinkHolder* holder, char const* name, char const* guard)
    : holder_(holder), name_(name ? name : "") {
    ++sLinkCount;
    if (guard) SetText(&Rare::guard, guard);
}

Link::Link(LinkHolder* holder, char const* name, char const* guard, Linked* source,
           Linked* destination)
    : Link(holder, name, guard) {
    source_ = source;
    sourceNode_ = AsNode(source);
    destination_ = destination;
    destinationNode_ = AsNode(destination);
}

Link::Link(Link const* other) {
    ++sLinkCount;
    // A null original leaves the defaults, but the count is already raised, as the destructor
    // lowers it regardless.
    if (!other) return;
    holder_ = other->holder_;
    name_ = other->name_;
    // A set of its own, so that changing a text of one link leaves the other alone. The kept
    // source mark is not copied.
    if (other->rare_) rare_ = std::make_unique<Rare>(*other->rare_);
    sourceNode_ = other->sourceNode_;
    destinationNode_ = other->destinationNode_;
    arrowType_ = other->arrowType_;
    source_ = other->source_;
    destination_ = other->destination_;
    sourcePad_ = other->SourcePad();
    destinationPad_ = other->DestPad();
}

Link::Rare const& Link::Texts() const {
    static Rare const none;
    return rare_ ? *rare_ : none;
}

void Link::SetText(std::string Rare::*which, std::string const& text) {
    if (!rare_) {
        // Clearing a text never allocates; once made, the set stays even when its last text is
        // emptied.
        if (text.empty()) return;
        rare_ = std::make_unique<Rare>();
    }
    (*rare_).*which = text;
}

Link::~Link() {
    // The holder is called before the ends are cleared, so it can still read them. The subclass
    // part is already gone by now: virtual calls reach Link's own versions, and the pure virtual
    // anchor methods must not be called.
    if (holder_) {
        holder_->LinkRemoved(this);
        holder_->RemoveLink(this);
    }
    holder_ = nullptr;
    sourceNode_ = nullptr;
    destinationNode_ = nullptr;
    source_ = nullptr;
    destination_ = nullptr;
    --sLinkCount;
}

long Link::Count() { return sLinkCount.load(); }

// Links are owned by the document's link manager through raw pointers; this is how one goes.
void Link::Delete() { delete this; }

void Link::Register() {
    if (holder_) holder_->AddLink(this);
}

void Link::RestoreSourceMark() {
    RestoreMark(SourceNode(), sourceMark_);
    // Cleared so that a second call cannot overwrite what the note has been given since.
    sourceMark_.kept = false;
}

void Link::RestoreMark(Node* note, SourceMark const& mark) {
    if (!note || !mark.kept) return;
    // A note that held no value of its own has the attribute removed, not set to an empty text.
    if (mark.held)
        note->Set("IsPrototype", mark.text);
    else
        note->Remove("IsPrototype");
}

// --- End points ---

void Link::SetSource(Linked* source) {
    source_ = source;
    sourceNode_ = AsNode(source);
}

void Link::SetDest(Linked* destination) {
    destination_ = destination;
    destinationNode_ = AsNode(destination);
}

bool Link::StartsAt(Linked const* end) const {
    return end && Source() && !IsHidden() && Source() == end;
}

bool Link::EndsAt(Linked const* end) const { return end && Dest() && !IsHidden() && Dest() == end; }

bool Link::SourceOrDestinationAreChildrenOf(Node const* note) const {
    Node* source = SourceNode();
    Node* destination = DestNode();
    return (source && source->Father() == note) || (destination && destination->Father() == note);
}

bool Link::SourceOrDestinationAreDescendantsOf(Node const* note) const {
    Node* source = SourceNode();
    Node* destination = DestNode();
    // Both ends must be notes here, though one descendant is enough; the test for children accepts
    // a link with a single note end.
    if (!source || !destination || !note) return false;
    return source->IsDescendedFrom(note) || destination->IsDescendedFrom(note);
}

// --- Kinds ---

bool Link::IsTextLinkFor(int position) const {
    return IsTextLink() && GetSourceStart() <= position && GetSourceEnd() >= position;
}

bool Link::IsGraphicLinkFor(int i) const { return IsGraphicLink() && IsTextLinkFor(i + 1); }

// The order of the tests decides: a link without a source counts as shown, a web link depends on
// its source alone, and another link is hidden also when it has no destination.
bool Link::IsHidden() const {
    Linked* source = Source();
    if (!source) return false;
    if (source->IsHidden()) return true;
    if (IsWebLink()) return false;
    Linked* destination = Dest();
    return !destination || destination->IsHidden();
}

bool Link::GuardSatisfied(std::string const&) const { return true; }

// --- Texts ---

void Link::SetName(std::string const& name) {
    // Read before the name changes, since IsPrototype() compares the current name.
    bool const wasPrototype = IsPrototype();
    name_ = name;
    // A link renamed to or from "prototype" may change which prototype its destination has.
    if (holder_) holder_->LinkRenamed(this, wasPrototype);
    Changed();
}

std::string Link::FullName() const { return name_.empty() ? "---" : name_; }

std::string Link::AnchorText() const {
    if (!IsTextLink()) return std::string();
    Node* source = SourceNode();
    UnicodeString text(source ? source->GetText() : std::string());
    int64_t start = GetSourceStart();
    // Cuts the anchor to the text: with a text length of 10, start 8 and length 5, min(2, 5) gives
    // the last 2. Start 12 gives -2 and so "(web)", as does a zero length.
    int64_t n = std::min<int64_t>(int64_t(text.length()) - start, GetSourceLength());
    if (n > 0) return text.substr(int(start), int(n)).UTF8();
    return "(web)";
}

// --- Drawing details ---

void Link::SetLabelOffset(SPoint const& offset) const {
    labelOffset_.x = std::fabs(offset.x) < 0.01 ? 0 : offset.x;
    labelOffset_.y = std::fabs(offset.y) < 0.01 ? 0 : offset.y;
}

int Link::ArrowType() const {
    if (arrowType_ >= 0) return int(arrowType_);
    return GetType().ArrowType();
}

void Link::Changed() const {
    if (Linked* source = Source()) source->Changed(kChangedLink);
    if (Linked* destination = Dest()) destination->Changed(kChangedLink);
}

// --- Anchors ---

void Link::BeTextLink(int sourceStart, int sourceLength, int destStart, int destLength) {
    SetSourceStart(sourceStart);
    SetSourceLength(sourceLength);
    SetDestStart(destStart);
    SetDestLength(destLength);
}

void Link::BeGraphicLink(int sourceStart, int sourceLength, int destStart, int destLength,
                         SRect const& rect) {
    BeTextLink(sourceStart, sourceLength, destStart, destLength);
    SetGraphicRect(rect);
}

void Link::SetSourceRange(Range range) {
    SetSourceStart(range.start);
    SetSourceLength(range.length);
}

void Link::SetDestRange(Range range) {
    SetDestStart(range.start);
    SetDestLength(range.length);
}

// --- The "link" element ---

void Link::ToXML(XMLWriter& writer, LinkIDMap const& updateLinkID) const {
    // A missing end goes through the map as 0, so a map has to accept 0.
    auto id = [&](uint32_t number) { return updateLinkID ? updateLinkID(number) : number; };
    Linked* source = Source();
    Linked* destination = Dest();
    writer.Open("link");
    writer.Put("name", Name());
    writer.PutUnsigned("sourceid", id(source ? source->GetQuarnewellID() : 0));
    writer.Put("sourcecreator", source ? source->Creator() : std::string());
    writer.Put("sstart", GetSourceStart());
    writer.Put("slen", GetSourceLength());
    writer.Put("style", int32_t(GetStyleImmediate().AsInt()));
    // The raw value, so a link that follows its type's arrowhead is written as -1 and not as the
    // type's present kind.
    writer.Put("arrowtype", int32_t(RawArrowType()));
    writer.PutDouble("labelx", LabelOffset().x);
    writer.PutDouble("labely", LabelOffset().y);
    writer.PutDouble("linkWidth", LinkWidth());
    if (SourcePad() != 0) writer.Put("sourcepad", int32_t(SourcePad()));
    if (DestPad() != 0) writer.Put("destpad", int32_t(DestPad()));
    writer.PutUnsigned("destid", id(destination ? destination->GetQuarnewellID() : 0));
    writer.Put("destcreator", destination ? destination->Creator() : std::string());
    // Only the link's own colour: a typed link without one goes on following its type after a
    // read, rather than freezing the colour its type had when the file was saved.
    std::string color = GetColorStringImmediate();
    if (!color.empty() && color != "normal") writer.Put("color", color);
    // A web link writes its address in place of a destination anchor. For other links an anchor of
    // length 0 is left out, start included.
    if (IsWebLink()) {
        writer.Put("URL", URL());
    } else if (GetDestLength() > 0) {
        writer.Put("dstart", GetDestStart());
        writer.Put("dlen", GetDestLength());
    }
    if (!Title().empty()) writer.Put("title", Title());
    if (!GetCSSClass().empty()) writer.Put("class", GetCSSClass());
    if (!Target().empty()) writer.Put("target", Target());
    if (!Guard().empty()) writer.Put("guard", Guard());
    writer.Close();
}

}  // namespace plx
