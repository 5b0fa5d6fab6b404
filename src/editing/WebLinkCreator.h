#pragma once

// The interface object that asked for a link (the text pane, the link parking space, the link
// tracker): told to select the destination after linking and to refresh the text it shows, and,
// from the link popover, to make or park the link the user confirmed.
// Actions hold it weakly: an undo entry never keeps a closed window's pane alive.

#include <memory>

namespace plx {

class LinkRecord;
class Node;

class WebLinkCreator {
public:
    virtual ~WebLinkCreator() = default;
    // The destination of the new link is to be selected.
    virtual void Select(Node* /*destination*/) {}
    // The links of the shown text changed.
    virtual void UpdateText() {}
    // The popover confirmed the link described by the record (null: nothing).
    virtual void CreateWebLink(LinkRecord const* /*record*/) {}
    // The popover put the link aside in a parking space.
    virtual void Park(LinkRecord const* /*record*/) {}
};

using WebLinkCreatorRef = std::weak_ptr<WebLinkCreator>;

}  // namespace plx
