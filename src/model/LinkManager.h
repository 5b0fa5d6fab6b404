#pragma once

// A document's links: one ordered list in priority order (the order links are written, listed
// and chosen in), which owns the links, and per-note lists of the visible links that start and
// end at a note, in that order. The first question that finds no list builds every note's list
// in one pass over the links (so asking about every note costs one pass, not one per note); Add
// and Remove keep them up to date. Lists that could have gone stale are dropped and built again
// with the next pass: after a reorder, and when a note or a link's end is hidden or shown
// (NoteVisibilityChanged). Lists of every link at either end of a note, hidden ones too, answer
// the questions that count hidden links (a note deleted or copied), kept the same way; hiding
// and showing leave them as they are.
//
// Serials. Each link gets a number from its document when it is added, never given to another
// link while the document is open, so that an undo entry names a link by a number that no later
// link can take over (an address can be reused). Memory only: the file does not carry them.
//
// Threads: under the document's model lock; the questions may build per-note lists.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "model/LinkBundle.h"

namespace plx {

class Link;
class Linked;
class LinkHolder;
class LinkType;
class Path;

// Deletes a link (nothing for null).
template <class T>
struct Deleter;

template <>
struct Deleter<Link> {
    void operator()(Link* link) const;
};

class LinkManager {
public:
    explicit LinkManager(LinkHolder* holder);
    LinkManager(LinkManager const&) = delete;
    LinkManager& operator=(LinkManager const&) = delete;
    virtual ~LinkManager();

    virtual LinkBundle All() const { return *all_; }
    // Deletes every link.
    virtual void Clear();
    virtual std::size_t size() const { return all_->size(); }
    // A new link of the document (its constructor calls this through the document); nothing for
    // a link held already.
    virtual void Add(Link* link);
    virtual void Remove(Link* link);
    virtual bool Has(Link const* link) const { return link && all_->Has(link); }
    virtual LinkBundle HiddenLinks() const;
    // With includeHidden true, hidden links count too; with false, a hidden note has none.
    virtual LinkBundle ListLinks(Linked const* note, unsigned char includeHidden);
    virtual LinkBundle ListLinksFrom(Linked const* note, unsigned char includeHidden);
    virtual LinkBundle ListLinksTo(Linked const* note, unsigned char includeHidden);
    virtual LinkBundle ListTextLinksFrom(Linked const* note, unsigned char includeHidden);
    virtual LinkBundle ListTextLinksTo(Linked const* note, unsigned char includeHidden);
    virtual LinkBundle ListBasicLinksFrom(Linked const* note, unsigned char includeHidden);
    virtual LinkBundle ListBasicLinksTo(Linked const* note, unsigned char includeHidden);
    virtual LinkBundle ListWebLinksFrom(Linked const* note, unsigned char includeHidden);
    virtual LinkBundle LinksOnPath(Path const* path, unsigned char includeHidden);
    // 1-based position in priority order; 0 for null or a link not here.
    virtual std::size_t PriorityOf(Link const* link) const;
    // Throws std::out_of_range for an index beyond the list.
    virtual Link* Get(unsigned i) const { return all_->at(int(i)); }
    virtual void Insert(Link* link, unsigned index, unsigned char after);
    virtual void Insert(Link* link, Link* anchor, unsigned char after);
    virtual void InsertBefore(Link* link, Link* anchor) { Insert(link, anchor, false); }
    // Drops the per-note lists of the link's ends.
    virtual void InvalidateCaches(Link* link);
    virtual bool UsesLinkType(LinkType const* type) const;
    virtual void Exchange(Link* a, Link* b);

    // A note was hidden or shown: the lists are dropped, since which links of this note and of
    // every note linked with it are hidden has changed.
    void NoteVisibilityChanged(Linked const* note);
    bool IsHidden(Linked const* note) const;

    using Serial = uint64_t;
    static constexpr Serial kNoSerial = 0;
    // The link's serial; kNoSerial for null or a link not here.
    Serial SerialOf(Link const* link) const;
    // The link that holds the serial now; null when none does.
    Link* FindLink(Serial serial) const;
    // Gives a link of this document a serial it held before (a deleted link made again): refused,
    // answering false, when the serial was never issued or another link holds it.
    bool RestoreSerial(Link* link, Serial serial);

private:
    // The visible links at each note's one end. While whole, a note without a list has none.
    struct Lists {
        std::unordered_map<Linked const*, LinkBundle> byNote;
        bool whole = false;
    };
    using End = Linked* (Link::*)() const;

    // The note's list, every note's built in one pass when it has none and the lists are not
    // whole.
    static LinkBundle Listed(Lists& lists, Linked const* note, LinkBundle const& all, End end);
    // The note's list; when it has none and the lists are not whole, `fill` files every link
    // anew first, in priority order.
    template <class Fill>
    static LinkBundle const& ListOf(Lists& lists, Linked const* note, Fill&& fill);
    // The links at either end of the note, hidden ones too, in priority order: the lists of
    // every note built in one pass when the note has none.
    LinkBundle const& AtEitherEnd(Linked const* note);
    // Files the link in the end's list: always, else when the lists are whole or the end has
    // one already.
    static void File(Lists& lists, Linked const* end, Link* link, bool always);
    void FileAtEitherEnd(Link* link, bool always);
    void DropLists(Link const* link);
    // The answer to a question about the links at the note's ends, asked of its list of them (of
    // the full list for no note); empty for a hidden note unless hidden links count.
    LinkBundle FromEndsList(Linked const* note, unsigned char includeHidden,
                            LinkBundle (LinkBundle::*question)(Linked const*, bool) const);

    LinkHolder* holder_;
    std::shared_ptr<LinkBundle> all_;
    Lists outgoing_;
    Lists incoming_;
    Lists atEitherEnd_;  // hidden links too
    Serial nextSerial_ = 1;
    std::unordered_map<Serial, Link*> bySerial_;
    std::unordered_map<Link const*, Serial> serials_;
};

}  // namespace plx
