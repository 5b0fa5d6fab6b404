#pragma once

// An ordered list of links that never owns them: the document's links in priority order, a
// note's inbound or outbound links, the links a query chooses. Copied freely; every filter makes
// one pass and answers a new bundle in this bundle's order. The same link may stand more than
// once (Add does not check); Remove takes out every occurrence.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace plx {

class Link;
class Linked;
class Path;
class TextSpan;

class LinkBundle {
public:
    using Block = std::function<bool(Link*)>;
    using iterator = std::vector<Link*>::iterator;
    using const_iterator = std::vector<Link*>::const_iterator;

    // Orders links by their source start, smaller first.
    struct LinkStartComparator {
        bool operator()(Link const* a, Link const* b) const;
    };

    LinkBundle() = default;
    LinkBundle(LinkBundle const&) = default;
    LinkBundle& operator=(LinkBundle const&) = default;
    virtual ~LinkBundle() = default;

    virtual void Apply(std::function<void(Link*)> const& block) const;
    virtual LinkBundle Collect(Block const& block) const;
    virtual bool Every(Block const& block) const;
    virtual bool Any(Block const& block) const;
    virtual Link* First(Block const& block) const;

    iterator begin() { return links_.begin(); }
    iterator end() { return links_.end(); }
    const_iterator begin() const { return links_.begin(); }
    const_iterator end() const { return links_.end(); }
    std::size_t size() const { return links_.size(); }
    std::size_t GetCount() const { return links_.size(); }
    bool empty() const { return links_.empty(); }
    // Throws std::out_of_range outside 0 … size - 1.
    Link* at(int i) const { return links_.at(std::size_t(i)); }

    bool Has(Link const* link) const;
    // The first occurrence, or size() when the link is not here.
    std::size_t IndexOf(Link const* link) const;
    void Add(Link* link) { links_.push_back(link); }
    void AddItem(Link* link) { links_.push_back(link); }
    void Add(LinkBundle const& other);
    void Remove(Link const* link);
    // Takes out the link's last occurrence, searching from the end: for a list that holds each
    // link once, where the newest links are the likeliest to go.
    void RemoveOnce(Link const* link);
    void clear() { links_.clear(); }
    // Moves the link just before the anchor (after it when `after`); to the end when the anchor
    // is not here.
    void Insert(Link* link, Link const* anchor, bool after);
    // Moves the link to that index of the list without it (one further when `after`); to the end
    // when the index is beyond it.
    void Insert(Link* link, unsigned index, bool after);
    // Each takes the other's place; nothing unless both are here.
    void Exchange(Link* a, Link* b);

    LinkBundle OmitHidden() const;
    LinkBundle OmitPrototypes() const;
    LinkBundle OmitWebLinks() const;
    LinkBundle ListLinks(Linked const* note, bool includeHidden) const;
    LinkBundle ListLinksFrom(Linked const* note, bool includeHidden) const;
    LinkBundle ListLinksTo(Linked const* note, bool includeHidden) const;
    LinkBundle ListBasicLinksFrom(Linked const* note, bool includeHidden) const;
    LinkBundle ListBasicLinksTo(Linked const* note, bool includeHidden) const;
    LinkBundle ListWebLinksFrom(Linked const* note, bool includeHidden) const;
    LinkBundle ListTextLinksFrom(Linked const* note, bool includeHidden) const;
    LinkBundle ListTextLinksTo(Linked const* note, bool includeHidden) const;
    LinkBundle LinksOnPath(Path const& path, bool includeHidden) const;
    // The first link of each source note.
    LinkBundle WithUniqueSources() const;
    // Visible links whose name (an untitled link reads as "*untitled") contains a match of the
    // regular expression; "" and "*" give every link, hidden ones too. A pattern that does not
    // compile matches nothing.
    LinkBundle OnPath(std::string const& pattern) const;
    // Visible links whose name contains no match, names read as OnPath reads them.
    LinkBundle NotOnPath(std::string const& pattern) const;
    // A copy ordered by source start.
    LinkBundle sort() const;
    // The links' records in their text form, anchors cut to the span.
    std::string ToString(TextSpan const& span) const;

private:
    LinkBundle Choose(std::string const& pattern, bool onPath) const;

    std::vector<Link*> links_;
};

}  // namespace plx
