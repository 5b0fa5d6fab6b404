#pragma once

// The interface object that asked for a link (the text pane, the link parking space, the link
// tracker): told to select the destination after linking and to refresh the text it shows.
// Actions hold it weakly: an undo entry never keeps a closed window's pane alive.

#include <memory>

namespace plx {

class Node;

class WebLinkCreator {
public:
    virtual ~WebLinkCreator() = default;
    // The destination of the new link is to be selected.
    virtual void Select(Node* /*destination*/) {}
    // The links of the shown text changed.
    virtual void UpdateText() {}
};

using WebLinkCreatorRef = std::weak_ptr<WebLinkCreator>;

}  // namespace plx
