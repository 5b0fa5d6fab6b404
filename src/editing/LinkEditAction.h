#pragma once

// Changes a link's name, guard, URL, target, title, CSS class and style, keeping the
// destination's prototype link right when the name becomes or stops being "prototype" (undoing a
// rename to "prototype" gives the destination back the prototype link it had). The link
// is held by its serial: once it has gone, a step does nothing; a deletion undone brings it back
// under the same serial, and the edit finds it again.

#include <string>

#include "drawing/SRect.h"
#include "editing/HeldLink.h"
#include "editing/LAction.h"
#include "editing/WebLinkCreator.h"
#include "model/LinkStyle.h"

namespace plx {

class Link;
class LinkRecord;

class LinkEditAction : public NodeAction {
public:
    LinkEditAction(Link* link, LinkRecord const& newValues, WebLinkCreatorRef creator);

    std::unique_ptr<LAction> Clone() const override;

    Link* GetLink() const { return link_.Get(node_); }

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    struct Values {
        std::string name;
        std::string guard;
        std::string url;
        std::string target;
        std::string title;
        std::string cssClass;
        LinkStyle style;
    };
    // Writes `to` over `from`: the prototype link goes before the name changes and comes after.
    // A link that stops being the destination's prototype hands that over to `fallback` when it
    // is a prototype link of the destination, else to none.
    void Write(Values const& from, Values const& to, Link const* fallback);

    HeldLink link_;
    // The destination's prototype link when the action was built.
    HeldLink formerPrototype_;
    Values old_;
    Values new_;
    WebLinkCreatorRef creator_;
};

// Changes the rectangle of a graphic link. Built after the rectangle was dragged into place, it
// starts done and is recorded without being performed again.
class LinkShapeAction : public NodeAction {
public:
    LinkShapeAction(Link* link, SRect const& oldRect, SRect const& newRect, bool done);

    std::unique_ptr<LAction> Clone() const override;

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void Shape(SRect const& rect);

    HeldLink link_;
    SRect oldRect_;
    SRect newRect_;
};

}  // namespace plx
