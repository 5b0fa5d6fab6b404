#pragma once

// Changes a link's name, guard, URL, target, title, CSS class and style. A link renamed
// "prototype" becomes its destination's prototype link as a new prototype link does: it goes to
// the end of the link order, where the newest link is (the document chooses a note's prototype
// link by that order, LinkHolder); undo puts it back at its place. The link is held by its
// serial: once it has gone, a step does nothing; a deletion undone brings it back under the same
// serial, and the edit finds it again.

#include <string>

#include "graphics/SRect.h"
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
    void Write(Link* link, Values const& values);
    // The name becomes "prototype".
    bool BecomesPrototype() const;

    HeldLink link_;
    // The link's 1-based places in the link order before it went to the end (0 when it did
    // not) and when the last Undo put it back (0 before): a redo puts it there again, which
    // later links, hidden by undo, do not change.
    std::size_t place_ = 0;
    std::size_t moved_ = 0;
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
