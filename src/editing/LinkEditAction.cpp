#include "editing/LinkEditAction.h"

#include "model/ChangeFacet.h"
#include "model/Link.h"
#include "model/LinkRecord.h"
#include "model/Node.h"

namespace plx {

namespace {

constexpr char const* kPrototypeLinkName = "prototype";

}  // namespace

LinkEditAction::LinkEditAction(Link* link, LinkRecord const& newValues, WebLinkCreatorRef creator)
    : NodeAction(link ? link->SourceNode() : nullptr, false), creator_(std::move(creator)) {
    new_ = {newValues.name,  newValues.guard,    newValues.url,  newValues.target,
            newValues.title, newValues.cssClass, newValues.style};
    if (!link) return;
    link_ = HeldLink(node_, link);
    if (Node* destination = link->DestNode())
        formerPrototype_ = HeldLink(node_, destination->PrototypeLink());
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

void LinkEditAction::Write(Values const& from, Values const& to, Link const* fallback) {
    Link* link = GetLink();
    if (!link) return;
    if (Node* destination = link->DestNode()) {
        if (from.name == kPrototypeLinkName) {
            destination->WillHavePrototype(nullptr);
            if (fallback != link) RestorePrototypeLink(destination, fallback);
        }
        if (to.name == kPrototypeLinkName) destination->WillHavePrototype(link);
    }
    link->SetName(to.name);
    link->SetGuard(to.guard);
    link->SetURL(to.url);
    link->SetTarget(to.target);
    link->SetTitle(to.title);
    link->SetCSSClass(to.cssClass);
    link->SetStyle(to.style);
    if (node_) node_->Changed(kChangedLink);
    if (auto creator = creator_.lock()) creator->UpdateText();
}

void LinkEditAction::RedoSelf() { Write(old_, new_, nullptr); }

// A link renamed to "prototype" took the place of the destination's prototype link; taking the
// name back gives that link its place again, while it is still there.
void LinkEditAction::UndoSelf() { Write(new_, old_, formerPrototype_.Get(node_)); }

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
