#pragma once

// The document as its links see it. The holder keeps what a document holds for links: its
// LinkManager (which owns every link of the document), its LinkTypes, the default link type name
// and the roadmap's prototype-link flag. Hypertext derives from it and inherits these answers.
//
// Closing. A document that is going away calls CloseLinks() before it deletes its notes: every
// link is deleted at once, and from then on link removals are not forwarded to the manager (it
// is being emptied anyway) and prototype bookkeeping is left alone. The holder's destructor does
// the same for whatever is left. (Until the document calls CloseLinks itself, its notes take
// their links with them as they are deleted: correct, but links then go one by one.)
//
// Threads: under the document's model lock, like every note operation.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "model/LinkBundle.h"

namespace plx {

class Hypertext;
class Link;
class Linked;
class LinkManager;
class LinkRecord;
class LinkTypes;
class Node;

class LinkHolder {
public:
    LinkHolder();
    LinkHolder(LinkHolder const&) = delete;
    LinkHolder& operator=(LinkHolder const&) = delete;
    virtual ~LinkHolder();

    // The document's links; never null while the holder lives.
    virtual LinkManager* Links() const { return links_.get(); }
    // The document whose change batches link changes join; none here (a document answers
    // itself).
    virtual Hypertext const* GetChanges() const;
    // The document's root note (the destination of web links); none here.
    virtual Node* Root() const;
    // A new link registers here (through the manager's Add).
    virtual void AddLink(Link* link);
    // A link going away leaves the manager's lists (nothing while closing).
    virtual void RemoveLink(Link* link);
    // Which of the "prototype" links into a note gives it its prototype: the last of them in the
    // document's link order whose source is shown. A new link is last, as each link is when the
    // document is read again in order, so the note that a new prototype link ends at takes it.
    // Adding, removing, renaming and moving links and hiding or showing their sources keep each
    // note's choice (its prototype cache), so that undo, saving and reading agree on it.
    virtual void LinkAdded(Link* link);
    virtual void LinkRemoved(Link* link);
    // The link's name changed; `wasPrototype`: it was a prototype link before.
    virtual void LinkRenamed(Link* link, bool wasPrototype);
    // The link moved in the link order.
    virtual void LinkMoved(Link* link);
    // The note was hidden or shown: the notes its prototype links end at choose again.
    void SourceVisibilityChanged(Node const* note);
    // The prototype links into the note, those from hidden notes too, in link order.
    LinkBundle PrototypeLinksTo(Node const* note) const;
    // Chooses the note's prototype link again, as if `leaving` (a note being deleted) had no
    // links.
    void ChoosePrototypeLink(Node* note, Node const* leaving = nullptr);
    virtual bool HasLink(Link const* link) const;
    // Whether the note at a link's end still belongs to the document (in its tree, not hidden);
    // false here.
    virtual bool HasNote(Linked const* end) const;
    virtual LinkTypes* GetLinkTypes() const { return linkTypes_.get(); }

    // A new CLink made from the record; it registers itself when the record names a source.
    virtual Link* CreateLink(LinkRecord const& record);
    // The number of links of the document.
    virtual std::size_t LinkCount() const;

    // The link type name new links of the link tools take ("" until set).
    virtual std::string GetDefaultPathname() const { return defaultPathname_; }
    virtual void SetDefaultPathname(std::string const& name) { defaultPathname_ = name; }
    virtual bool RoadmapHasPrototypeLinks() const { return roadmapHasPrototypeLinks_; }
    virtual void RoadmapHasPrototypeLinks(bool flag) { roadmapHasPrototypeLinks_ = flag; }

    bool IsClosingLinks() const { return closing_; }

protected:
    // Deletes every link and stops forwarding removals; the document's destructor calls it
    // before it deletes any note.
    void CloseLinks();

private:
    std::unique_ptr<LinkManager> links_;
    std::unique_ptr<LinkTypes> linkTypes_;
    // The prototype links by the note they end at and by the note they start from, as
    // registered (a link's ends do not change once it is registered).
    using PrototypeLinks = std::unordered_map<Node const*, std::unordered_set<Link*>>;
    PrototypeLinks prototypeLinksTo_;
    PrototypeLinks prototypeLinksFrom_;
    void IndexPrototypeLink(Link* link);
    void UnindexPrototypeLink(Link* link);
    std::string defaultPathname_;
    bool roadmapHasPrototypeLinks_ = false;
    bool closing_ = false;
};

}  // namespace plx
