/*
 * Builds links whose anchors and rectangle live in the link itself. The constructors that take
 * ends set both ends and the geometry first and call Register last, so a link is complete when it
 * is registered.
 */
#include "model/QnwLink.h"

#include "model/LinkHolder.h"
#include "model/LinkRecord.h"
#include "model/Linked.h"
#include "model/Node.h"

namespace plx {

namespace {

// A right side of -1 makes IsGraphicLink false until a rectangle is set.
constexpr SRect kNoRect{-1, -1, -1, -1};

}  // namespace

QnwLink::QnwLink() = default;

QnwLink::QnwLink(LinkHolder* holder) : Link(holder, "", "") {}

QnwLink::QnwLink(LinkRecord const& record)
    : Link(record.GetLinkHolder(), record.name.c_str(), record.guard.c_str(), record.source,
           record.destination),
      sourceSpan_(record.sourceStart, uint32_t(record.sourceLength), false),
      destinationSpan_(record.destStart, uint32_t(record.destLength), false),
      graphicRect_(record.graphicRect) {
    SetSource(record.source);
    SetDest(record.destination);
    // A copy made by Clone for a null or invalid note has no source and so stays unregistered.
    if (record.source && holder_) Register();
}

QnwLink::QnwLink(LinkHolder* holder, char const* name, char const* guard, Node* source,
                 Node* destination)
    : Link(holder, name, guard, source, destination),
      sourceSpan_(),
      destinationSpan_(),
      graphicRect_(kNoRect) {
    SetSource(source);
    SetDest(destination);
    Register();
}

QnwLink::QnwLink(Link const* other) : Link(other), graphicRect_(kNoRect) {
    if (!other) return;
    SetSource(other->Source());
    SetDest(other->Dest());
    BeGraphicLink(other->GetSourceStart(), other->GetSourceLength(), other->GetDestStart(),
                  other->GetDestLength(), other->GetGraphicRect());
    Register();
}

Link* QnwLink::Clone(Node* note) const {
    LinkRecord record(this);
    // Replaces only the source; the destination, texts, anchors and rectangle come from this
    // link's record.
    record.source = note && !note->Invalid() ? note : nullptr;
    return new QnwLink(record);  // freed by Link::Delete, as every link
}

// Keeps the length. SetSourceEnd works out its length from the current start, so set the start
// first: start 5, then end 9, gives length 4.
void QnwLink::SetSourceStart(int start) { sourceSpan_.Set(start, sourceSpan_.Length(), false); }

void QnwLink::SetSourceLength(int length) {
    sourceSpan_.Set(sourceSpan_.Start(), uint32_t(length), false);
}

void QnwLink::SetDestStart(int start) {
    destinationSpan_.Set(start, destinationSpan_.Length(), false);
}

void QnwLink::SetDestLength(int length) {
    destinationSpan_.Set(destinationSpan_.Start(), uint32_t(length), false);
}

}  // namespace plx
