/*
 * Edits a link's text values and style, or the rectangle of a graphic link, as steps that can be
 * undone. Both actions receive or read their old and new values when built; each redo or undo
 * looks the link up again through its holder, writes one set and reports a link change on the
 * source note. A rename to "prototype" also reorders the note's links, and two remembered places
 * let undo and later redos reverse that.
 */
#include "editing/LinkEditAction.h"

#include "model/ChangeFacet.h"
#include "model/Link.h"
#include "model/LinkManager.h"
#include "model/LinkRecord.h"
#include "model/Node.h"
#include "model/NodeLinks.h"

namespace plx {

namespace {

constexpr char const* kPrototypeLinkName = "prototype";

}  // namespace

// Build the action before the link is touched: the old values are read here, and undo writes
// exactly these.
LinkEditAction::LinkEditAction(Link* link, LinkRecord const& newValues, WebLinkCreatorRef creator)
    : NodeAction(link ? link->SourceNode() : nullptr, false), creator_(std::move(creator)) {
    new_ = {newValues.name,  newValues.guard,    newValues.url,  newValues.target,
            newValues.title, newValues.cssClass, newValues.style};
    if (!link) return;
    link_ = HeldLink(node_, link);
    old_ = {link->Name(),
            link->Guard(),
            link->URL(),
            link->Target(),
            link->Title(),
            link->GetCSSClass(),
            link->GetStyleImmediate()};
}

std::unique_ptr<LAction> LinkEditAction::Clone() const {
    return std::make_unique<LinkEditAction>(*this);
}

bool LinkEditAction::BecomesPrototype() const {
    return new_.name == kPrototypeLinkName && old_.name != kPrototypeLinkName;
}

void LinkEditAction::Write(Link* link, Values const& values) {
    link->SetName(values.name);
    link->SetGuard(values.guard);
    link->SetURL(values.url);
    link->SetTarget(values.target);
    link->SetTitle(values.title);
    link->SetCSSClass(values.cssClass);
    link->SetStyle(values.style);
    if (node_) node_->Changed(kChangedLink);
    if (auto creator = creator_.lock()) creator->UpdateText();
}

void LinkEditAction::RedoSelf() {
    Link* link = GetLink();
    if (!link) return;
    place_ = 0;
    // Moved before it is renamed, so that its destination chooses once.
    if (BecomesPrototype() && node_) {
        NodeLinks links(node_);
        place_ = links.PriorityOf(link);
        // PriorityOf counts from 1, Insert from 0. The second of five links gets place_ 2 and is
        // inserted at 5, the end; once an undo has stored 5 in moved_, the next redo inserts it at
        // 4.
        links.Insert(link, unsigned(moved_ > 0 ? moved_ - 1 : links.Links()->size()));
    }
    Write(link, new_);
}

void LinkEditAction::UndoSelf() {
    Link* link = GetLink();
    if (!link) return;
    // The reverse of RedoSelf: the old name first, then the old place, so place_ 2 inserts at
    // index 1.
    Write(link, old_);
    if (place_ > 0 && node_) {
        NodeLinks links(node_);
        moved_ = links.PriorityOf(link);
        links.Insert(link, unsigned(place_ - 1));
    }
}

// With `done` true a first Redo writes nothing, and the first real change is an Undo to oldRect.
LinkShapeAction::LinkShapeAction(Link* link, SRect const& oldRect, SRect const& newRect, bool done)
    : NodeAction(link ? link->SourceNode() : nullptr, done),
      link_(node_, link),
      oldRect_(oldRect),
      newRect_(newRect) {}

std::unique_ptr<LAction> LinkShapeAction::Clone() const {
    return std::make_unique<LinkShapeAction>(*this);
}

void LinkShapeAction::Shape(SRect const& rect) {
    Link* link = link_.Get(node_);
    if (!link) return;
    link->SetGraphicRect(rect);
    if (node_) node_->Changed(kChangedLink);
}

void LinkShapeAction::RedoSelf() { Shape(newRect_); }

void LinkShapeAction::UndoSelf() { Shape(oldRect_); }

}  // namespace plx
