#pragma once

// The link object a text view puts over a text link's anchor. It holds the link by its serial in
// the document's link manager and finds it again at every use: the anchor may outlive the link
// (a rule, an undo or another window may delete it meanwhile), and then the object answers
// nothing and does nothing.
//
// Clicked, it opens a web link's address through the desktop's gate (platform::Workspace) and
// hands any other link's destination note to the view to follow.
//
// Main thread only, or with the document's model lock held.

#include <QUrl>

#include <functional>
#include <optional>

#include "model/LinkManager.h"
#include "platform/core/AttributedString.h"

namespace plx {

class Link;
class Node;

class PlLink {
public:
    PlLink() = default;
    PlLink(Link* link, LinkManager const* manager);
    static PlLink For(Link* link, LinkManager const* manager) { return PlLink(link, manager); }

    // The link, found again; null once it has gone.
    Link* GetLink() const;
    void SetLink(Link* link, LinkManager const* manager);
    LinkManager::Serial Serial() const { return serial_; }

    Node* Source() const;
    Node* Dest() const;
    bool IsWebLink() const;
    void SetSourceRange(platform::TextRange range) const;
    void SetDestRange(platform::TextRange range) const;
    // The web address; none when the link has none. "file:///~/…" names a file below the home
    // folder.
    std::optional<QUrl> Url() const;

    // Follows the link: a web link's address opens through the desktop's gate; another link's
    // destination goes to `followLink`. Answers true whenever the link is still there.
    bool ForView(std::function<void(Node* destination)> const& followLink) const;

private:
    LinkManager const* manager_ = nullptr;  // the document's; not owned
    LinkManager::Serial serial_ = LinkManager::kNoSerial;
};

}  // namespace plx
