#include "model/CLink.h"

#include "attributes/Value.h"

#include "model/HypertextFacade.h"
#include "model/LinkHolder.h"
#include "model/LinkRecord.h"
#include "model/LinkTypes.h"
#include "model/Linked.h"
#include "model/Node.h"
#include "model/NodeDefaults.h"

namespace plx {

namespace {

constexpr char const* kIsPrototype = "IsPrototype";

}  // namespace

CLink::CLink() = default;

CLink::CLink(LinkRecord const& record)
    : Link(record.GetLinkHolder(), record.name.c_str(), record.guard.c_str(), record.source,
           record.destination),
      sourceSpan_(record.sourceStart, uint32_t(record.sourceLength), false),
      destinationSpan_(record.destStart, uint32_t(record.destLength), false) {
    LinkRecord copy(record);
    // A text link made in an alias starts at the note the alias stands for, whose text it is.
    if (copy.IsTextLink()) copy.source = copy.source->GetOriginal();
    SetSource(copy.source);
    SetDest(copy.destination);
    SetStyle(copy.style);
    SetGuard(copy.guard);
    if (!record.url.empty()) SetURL(record.url);
    // Title and target belong to every kind of link: a basic or text link keeps them too, so
    // that they survive a save and a read.
    SetTarget(record.target);
    SetTitle(record.title);
    SetCSSClass(record.cssClass);
    if (record.source && holder_) Register();
    SetStyle(record.style);
    if (!record.color.empty() && record.color != "normal") SetColor(record.color);
    ArrowType(int(record.arrowType));
    SourcePad(record.sourcePad);
    DestPad(record.destPad);
    SetLabelOffset(record.labelOffset);
    SetLinkWidth(record.linkWidth);
}

CLink::CLink(LinkHolder* holder, char const* name, char const* guard, Linked* source,
             Linked* destination)
    : Link(holder, name, guard, source, destination) {
    SetSource(source);
    SetDest(destination);
    Register();
}

CLink::CLink(Link const* other) : Link(other) {
    if (!other) return;
    style_ = other->GetStyle();
    SetSource(other->Source());
    SetDest(other->Dest());
    Register();
}

Link* CLink::Clone(Node* note) const {
    LinkRecord record(this);
    record.source = note;
    return new CLink(record);  // freed by Link::Delete, as every link
}

void CLink::SetSource(Linked* source) {
    Link::SetSource(source);
    if (IsPrototype()) {
        if (Node* note = SourceNode()) {
            // What the note the mark goes on holds itself (an alias its own mark).
            ValueRef const held = NodeDefaults(note).OwnValue(kIsPrototype);
            KeepSourceMark({true, bool(held), held ? held->AsString() : std::string()});
            note->Set(kIsPrototype, "true");
        }
    }
}

bool CLink::GuardSatisfied(std::string const&) const { return true; }

LinkTypes* CLink::Types() const { return holder_ ? holder_->GetLinkTypes() : nullptr; }

// The link's type as stored, or null: a type not stored answers as a plain one would.
LinkType const* CLink::StoredType() const {
    LinkTypes const* types = Types();
    return types ? types->Find(Name()) : nullptr;
}

std::string CLink::Label() const {
    LinkType const* type = StoredType();
    return type ? type->Label() : Name();
}

LinkType CLink::GetType() const {
    LinkTypes* types = Types();
    return types ? types->Get(Name(), false) : LinkType();
}

LinkStyle CLink::GetStyle() const {
    if (!style_.IsNormal()) return style_;
    LinkType const* type = StoredType();
    return type ? type->Style() : LinkStyle();
}

std::string CLink::GetColorString() const {
    if (HasOwnColor()) return color_;
    LinkType const* type = StoredType();
    return type ? type->ColorString() : "normal";
}

PColor CLink::GetColor() const {
    if (HasOwnColor()) {
        // Colour literals, else the names of the source note's document.
        PColor color;
        if (PColor::FromString(color_, color)) return color;
        return HypertextFacade(SourceNode()).TranslateColor(color_);
    }
    LinkType const* type = StoredType();
    return type ? type->Color() : PColor::Black();
}

bool CLink::Visible() const {
    LinkType const* type = StoredType();
    return type ? type->Visible() : true;
}

bool CLink::ShowLabel() const {
    LinkType const* type = StoredType();
    return type ? type->ShowLabel() : true;
}

void CLink::SetSourceStart(int start) { sourceSpan_.Set(start, sourceSpan_.Length(), false); }

void CLink::SetSourceLength(int length) {
    sourceSpan_.Set(sourceSpan_.Start(), uint32_t(length), false);
}

void CLink::SetDestStart(int start) {
    destinationSpan_.Set(start, destinationSpan_.Length(), false);
}

void CLink::SetDestLength(int length) {
    destinationSpan_.Set(destinationSpan_.Start(), uint32_t(length), false);
}

}  // namespace plx
