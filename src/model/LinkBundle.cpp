/*
 * Finds, filters and reorders link pointers held in a vector, telling links apart by address. Most
 * methods that answer a bundle go through the local Filter helper, and the two pattern questions
 * share Choose, which compiles the pattern first. Adding, removing, inserting and exchanging
 * change the vector in place and leave the links themselves alone. Such a change can invalidate
 * iterators, so a caller whose loop may cause one walks a copy.
 */
#include "model/LinkBundle.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "foundation/PatternSearch.h"
#include "model/Link.h"
#include "model/LinkRecord.h"
#include "model/Path.h"
#include "model/TextSpan.h"

namespace plx {

namespace {

// Asks keep once per link, from first to last; WithUniqueSources counts on that, since its test
// remembers the sources it has met.
template <class Keep>
LinkBundle Filter(LinkBundle const& bundle, Keep keep) {
    LinkBundle result;
    for (Link* link : bundle)
        if (keep(link)) result.Add(link);
    return result;
}

bool Shown(Link const* link, bool includeHidden) { return includeHidden || !link->IsHidden(); }

}  // namespace

// std::sort needs a strict order: equal starts must answer false both ways, so this stays < and
// not <=.
bool LinkBundle::LinkStartComparator::operator()(Link const* a, Link const* b) const {
    return a->GetSourceStart() < b->GetSourceStart();
}

void LinkBundle::Apply(std::function<void(Link*)> const& block) const {
    for (Link* link : links_) block(link);
}

LinkBundle LinkBundle::Collect(Block const& block) const { return Filter(*this, block); }

// True for an empty bundle; stops at the first link the block turns down.
bool LinkBundle::Every(Block const& block) const {
    return std::all_of(links_.begin(), links_.end(), block);
}

bool LinkBundle::Any(Block const& block) const {
    return std::any_of(links_.begin(), links_.end(), block);
}

Link* LinkBundle::First(Block const& block) const {
    auto found = std::find_if(links_.begin(), links_.end(), block);
    return found == links_.end() ? nullptr : *found;
}

bool LinkBundle::Has(Link const* link) const { return IndexOf(link) != links_.size(); }

std::size_t LinkBundle::IndexOf(Link const* link) const {
    return std::size_t(std::find(links_.begin(), links_.end(), link) - links_.begin());
}

void LinkBundle::Add(LinkBundle const& other) {
    links_.insert(links_.end(), other.links_.begin(), other.links_.end());
}

void LinkBundle::Remove(Link const* link) {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

void LinkBundle::RemoveOnce(Link const* link) {
    auto found = std::find(links_.rbegin(), links_.rend(), link);
    // A reverse iterator's base() stands one place past its element, hence the step with next. In
    // [A, B, A, C] the last A is at index 2, next(found).base() points to index 2 as well, and [A,
    // B, C] is left.
    if (found != links_.rend()) links_.erase(std::next(found).base());
}

void LinkBundle::Insert(Link* link, Link const* anchor, bool after) {
    // Taken out before the search, since erasing shifts the places. A link given as its own anchor
    // is then not found and goes to the end.
    Remove(link);
    auto found = std::find(links_.begin(), links_.end(), anchor);
    if (found == links_.end()) {
        links_.push_back(link);
        return;
    }
    links_.insert(after ? found + 1 : found, link);
}

void LinkBundle::Insert(Link* link, unsigned index, bool after) {
    Remove(link);
    // Counted after the removal: moving A in [A, B, C, D] to index 2 works on [B, C, D] and gives
    // [B, C, A, D], or [B, C, D, A] with after.
    std::size_t at = std::size_t(index) + (after ? 1 : 0);
    if (index >= links_.size() || at > links_.size()) {
        links_.push_back(link);
        return;
    }
    links_.insert(links_.begin() + std::ptrdiff_t(at), link);
}

void LinkBundle::Exchange(Link* a, Link* b) {
    auto first = std::find(links_.begin(), links_.end(), a);
    auto second = std::find(links_.begin(), links_.end(), b);
    if (first == links_.end() || second == links_.end()) return;
    std::iter_swap(first, second);
}

LinkBundle LinkBundle::OmitHidden() const {
    return Filter(*this, [](Link* l) { return !l->IsHidden(); });
}

LinkBundle LinkBundle::OmitPrototypes() const {
    return Filter(*this, [](Link* l) { return !l->IsPrototype(); });
}

LinkBundle LinkBundle::OmitWebLinks() const {
    return Filter(*this, [](Link* l) { return !l->IsWebLink(); });
}

LinkBundle LinkBundle::ListLinks(Linked const* n, bool includeHidden) const {
    return Filter(*this, [&](Link* l) {
        return Shown(l, includeHidden) && (l->Source() == n || l->Dest() == n);
    });
}

LinkBundle LinkBundle::ListLinksFrom(Linked const* n, bool includeHidden) const {
    return Filter(*this, [&](Link* l) { return Shown(l, includeHidden) && l->Source() == n; });
}

LinkBundle LinkBundle::ListLinksTo(Linked const* n, bool includeHidden) const {
    return Filter(*this, [&](Link* l) { return Shown(l, includeHidden) && l->Dest() == n; });
}

LinkBundle LinkBundle::ListBasicLinksFrom(Linked const* n, bool includeHidden) const {
    return Filter(*this, [&](Link* l) {
        return Shown(l, includeHidden) && l->Source() == n && l->IsPlainLink();
    });
}

LinkBundle LinkBundle::ListBasicLinksTo(Linked const* n, bool includeHidden) const {
    return Filter(*this, [&](Link* l) {
        return Shown(l, includeHidden) && l->Dest() == n && l->IsPlainLink();
    });
}

LinkBundle LinkBundle::ListWebLinksFrom(Linked const* n, bool includeHidden) const {
    return Filter(*this, [&](Link* l) {
        return Shown(l, includeHidden) && l->Source() == n && l->IsWebLink();
    });
}

LinkBundle LinkBundle::ListTextLinksFrom(Linked const* n, bool includeHidden) const {
    // Ends are compared as pointers, so without this a null n would match the text links that have
    // no source.
    if (!n) return LinkBundle();
    return Filter(*this, [&](Link* l) {
        return Shown(l, includeHidden) && l->Source() == n && l->IsTextLink();
    });
}

LinkBundle LinkBundle::ListTextLinksTo(Linked const* n, bool includeHidden) const {
    return Filter(*this, [&](Link* l) {
        return Shown(l, includeHidden) && l->Dest() == n && l->IsTextLink();
    });
}

LinkBundle LinkBundle::LinksOnPath(Path const& path, bool includeHidden) const {
    return Filter(*this,
                  [&](Link* l) { return Shown(l, includeHidden) && path.IsNamed(l->Name()); });
}

LinkBundle LinkBundle::WithUniqueSources() const {
    std::vector<Node*> seen;
    return Filter(*this, [&](Link* l) {
        Node* source = l->SourceNode();
        // For links from A, B, A, C the first, second and fourth stay. Links without a source node
        // share the null one, so only the first of them stays.
        if (std::find(seen.begin(), seen.end(), source) != seen.end()) return false;
        seen.push_back(source);
        return true;
    });
}

LinkBundle LinkBundle::Choose(std::string const& pattern, bool onPath) const {
    // Answered before the hidden test below, which is why hidden links stay in this case.
    if (pattern.empty() || pattern == "*") return *this;
    // The untitled type's name begins with a star, which alone is no valid expression.
    std::string source = pattern == "*untitled" ? "\\*untitled" : pattern;
    // Empty when the pattern does not compile; matches is then false for each link, so OnPath
    // keeps none and NotOnPath keeps the links that are shown.
    std::optional<boost::regex> expression = pattern_search::Compile(source);
    return Filter(*this, [&](Link* l) {
        if (l->IsHidden()) return false;
        std::string name = l->Name();
        if (name.empty()) name = "*untitled";
        bool matches = expression && pattern_search::Contains(*expression, name);
        return matches == onPath;
    });
}

LinkBundle LinkBundle::OnPath(std::string const& pattern) const { return Choose(pattern, true); }

LinkBundle LinkBundle::NotOnPath(std::string const& pattern) const {
    return Choose(pattern, false);
}

LinkBundle LinkBundle::sort() const {
    LinkBundle sorted(*this);
    std::sort(sorted.links_.begin(), sorted.links_.end(), LinkStartComparator());
    return sorted;
}

std::string LinkBundle::ToString(TextSpan const& span) const {
    std::ostringstream out;
    for (Link* link : links_) {
        LinkRecord record(link);
        // For a span from 10 to 20, a link at 15 of length 10 would end at 25, so its length
        // becomes 5 and its start, counted from the span, 5. A link at 20 is cut to 0 and left
        // out. Only the local record changes.
        if (record.sourceStart + record.sourceLength > span.End())
            record.sourceLength = span.End() - record.sourceStart;
        if (record.sourceLength <= 0) continue;
        record.sourceStart -= span.Start();
        out << record;
    }
    return out.str();
}

}  // namespace plx
