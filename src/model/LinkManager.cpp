/*
 * Keeps a document's links in one ordered list, all_, and answers which of them start or end at a
 * note. Beside it stand a serial number for each link and three sets of per-note lists: outgoing_
 * and incoming_ take shown links only, atEitherEnd_ hidden ones as well. A set is filled in one
 * pass when a note's list is missing, then kept up by Add and Remove; a change of order or
 * visibility drops lists, to be built again when asked for. The holder hears of additions,
 * removals and moves, so that prototype choices follow them.
 */
#include "model/LinkManager.h"

#include <optional>
#include <vector>

#include "model/ChangeFacet.h"
#include "model/Link.h"
#include "model/LinkHolder.h"
#include "model/LinkType.h"
#include "model/Linked.h"
#include "model/Path.h"
#include "model/StChanges.h"

namespace plx {

void Deleter<Link>::operator()(Link* link) const {
    if (link) link->Delete();
}

LinkManager::LinkManager(LinkHolder* holder)
    : holder_(holder), all_(std::make_shared<LinkBundle>()) {}

LinkManager::~LinkManager() { Clear(); }

bool LinkManager::IsHidden(Linked const* note) const { return note && note->IsHidden(); }

void LinkManager::Clear() {
    // A copy, because a Delete that leads back to Remove would shrink all_ while the loop walks
    // it.
    LinkBundle links = *all_;
    for (Link* link : links) Deleter<Link>()(link);
    all_->clear();
    bySerial_.clear();
    serials_.clear();
    // Lists that name deleted links must not answer again.
    outgoing_ = {};
    incoming_ = {};
    atEitherEnd_ = {};
}

void LinkManager::Add(Link* link) {
    // The document's list holds each link once, so that Remove takes out the one place.
    if (!link || !serials_.emplace(link, nextSerial_).second) return;
    bySerial_[nextSerial_++] = link;
    all_->Add(link);
    if (!link->IsHidden()) {
        File(outgoing_, link->Source(), link, false);
        File(incoming_, link->Dest(), link, false);
    }
    FileAtEitherEnd(link, false);
    if (!holder_) return;
    // Both ends hear of the new link in one batch.
    StChanges batch(holder_->GetChanges());
    if (Linked* source = link->Source()) source->Changed(kChangedLink);
    if (Linked* destination = link->Dest()) destination->Changed(kChangedLink);
    holder_->LinkAdded(link);
}

void LinkManager::Remove(Link* link) {
    if (!link) return;
    // Optional so that the batch, opened inside the test, lives until the function ends and covers
    // the list changes below.
    std::optional<StChanges> batch;
    if (holder_ && holder_->Root()) {
        // all_ still holds the link here, but the holder takes it out of its own index before
        // choosing, so it cannot be chosen again.
        holder_->LinkRemoved(link);
        batch.emplace(holder_->GetChanges());
        for (Linked* end : {link->Source(), link->Dest()})
            if (end && holder_->HasNote(end)) end->Changed(kChangedLink);
    }
    all_->RemoveOnce(link);
    if (auto serial = serials_.find(link); serial != serials_.end()) {
        bySerial_.erase(serial->second);
        serials_.erase(serial);
    }
    auto from = outgoing_.byNote.find(link->Source());
    if (from != outgoing_.byNote.end()) from->second.Remove(link);
    auto to = incoming_.byNote.find(link->Dest());
    if (to != incoming_.byNote.end()) to->second.Remove(link);
    // A link from a note to itself is in one list, once: removing it twice finds nothing.
    for (Linked const* end : {link->Source(), link->Dest()}) {
        auto at = atEitherEnd_.byNote.find(end);
        if (end && at != atEitherEnd_.byNote.end()) at->second.Remove(link);
    }
}

LinkBundle LinkManager::HiddenLinks() const {
    return all_->Collect([](Link* link) { return link->IsHidden(); });
}

// While the set is not whole, a note without a list gets none here: a list begun with one new link
// would pass for the full answer in ListOf and hide the older links.
void LinkManager::File(Lists& lists, Linked const* end, Link* link, bool always) {
    // Whole lists take the link whether or not its end had one; otherwise only a list already
    // built does.
    if (always || lists.whole) {
        lists.byNote[end].Add(link);
    } else if (auto found = lists.byNote.find(end); found != lists.byNote.end()) {
        found->second.Add(link);
    }
}

void LinkManager::FileAtEitherEnd(Link* link, bool always) {
    Linked const* source = link->Source();
    Linked const* destination = link->Dest();
    if (source) File(atEitherEnd_, source, link, always);
    // A link from a note to itself is listed once.
    if (destination && destination != source) File(atEitherEnd_, destination, link, always);
}

LinkBundle LinkManager::ListLinks(Linked const* note, unsigned char includeHidden) {
    return FromEndsList(note, includeHidden, &LinkBundle::ListLinks);
}

// A list that exists answers at once; a missing one in a whole set means no links; otherwise the
// set is emptied and filled again. After DropLists for A and B, a list kept for C still answers
// directly, while asking for A rebuilds them all. The reference is good only until the lists next
// change.
template <class Fill>
LinkBundle const& LinkManager::ListOf(Lists& lists, Linked const* note, Fill&& fill) {
    static LinkBundle const kNone;
    auto found = lists.byNote.find(note);
    if (found != lists.byNote.end()) return found->second;
    if (lists.whole) return kNone;
    // One pass in priority order gives every note its list in that order.
    lists.byNote.clear();
    // The fill passes always as true, since whole is still false during the pass and File would
    // otherwise add nothing. The clear before it keeps surviving lists from taking their links
    // twice.
    fill();
    lists.whole = true;
    found = lists.byNote.find(note);
    return found != lists.byNote.end() ? found->second : kNone;
}

LinkBundle LinkManager::Listed(Lists& lists, Linked const* note, LinkBundle const& all, End end) {
    return ListOf(lists, note, [&] {
        for (Link* link : all)
            if (!link->IsHidden()) File(lists, (link->*end)(), link, true);
    });
}

LinkBundle const& LinkManager::AtEitherEnd(Linked const* note) {
    return ListOf(atEitherEnd_, note, [this] {
        for (Link* link : *all_) FileAtEitherEnd(link, true);
    });
}

LinkBundle LinkManager::ListLinksFrom(Linked const* note, unsigned char includeHidden) {
    // outgoing_ leaves hidden links out, so this question goes to the lists by either end.
    if (includeHidden) return FromEndsList(note, true, &LinkBundle::ListLinksFrom);
    if (IsHidden(note)) return LinkBundle();
    // A null note can have a list too: links without a source are filed under the null key.
    return Listed(outgoing_, note, *all_, &Link::Source);
}

LinkBundle LinkManager::ListLinksTo(Linked const* note, unsigned char includeHidden) {
    if (includeHidden) return FromEndsList(note, true, &LinkBundle::ListLinksTo);
    if (IsHidden(note)) return LinkBundle();
    return Listed(incoming_, note, *all_, &Link::Dest);
}

// Narrows the search to the note's own links, then puts the LinkBundle question to them. A null
// note has no list by either end, so all_ is asked instead; the answer is in priority order both
// ways.
LinkBundle LinkManager::FromEndsList(Linked const* note, unsigned char includeHidden,
                                     LinkBundle (LinkBundle::*question)(Linked const*, bool)
                                         const) {
    if (!includeHidden && IsHidden(note)) return LinkBundle();
    // Every link the question can keep has the note at one end.
    LinkBundle const& among = note ? AtEitherEnd(note) : *all_;
    return (among.*question)(note, includeHidden != 0);
}

LinkBundle LinkManager::ListTextLinksFrom(Linked const* note, unsigned char includeHidden) {
    if (!note) return LinkBundle();
    return FromEndsList(note, includeHidden, &LinkBundle::ListTextLinksFrom);
}

LinkBundle LinkManager::ListTextLinksTo(Linked const* note, unsigned char includeHidden) {
    return FromEndsList(note, includeHidden, &LinkBundle::ListTextLinksTo);
}

LinkBundle LinkManager::ListBasicLinksFrom(Linked const* note, unsigned char includeHidden) {
    return FromEndsList(note, includeHidden, &LinkBundle::ListBasicLinksFrom);
}

LinkBundle LinkManager::ListBasicLinksTo(Linked const* note, unsigned char includeHidden) {
    return FromEndsList(note, includeHidden, &LinkBundle::ListBasicLinksTo);
}

LinkBundle LinkManager::ListWebLinksFrom(Linked const* note, unsigned char includeHidden) {
    return FromEndsList(note, includeHidden, &LinkBundle::ListWebLinksFrom);
}

LinkBundle LinkManager::LinksOnPath(Path const* path, unsigned char includeHidden) {
    if (!path) return LinkBundle();
    return all_->LinksOnPath(*path, includeHidden);
}

std::size_t LinkManager::PriorityOf(Link const* link) const {
    if (!link) return 0;
    std::size_t index = all_->IndexOf(link);
    // One more than the index, so that 0 is free to mean not listed: the first link has priority
    // 1.
    return index == all_->size() ? 0 : index + 1;
}

// Moving a link leaves the others in the same order among themselves, so only the lists that can
// hold it, those of its two ends, have to go.
void LinkManager::DropLists(Link const* link) {
    outgoing_.byNote.erase(link->Source());
    incoming_.byNote.erase(link->Dest());
    atEitherEnd_.byNote.erase(link->Source());
    atEitherEnd_.byNote.erase(link->Dest());
    // The notes that lost their lists must not read as having none.
    outgoing_.whole = false;
    incoming_.whole = false;
    atEitherEnd_.whole = false;
}

void LinkManager::Insert(Link* link, unsigned index, unsigned char after) {
    if (!link) return;
    StChanges batch(holder_ ? holder_->GetChanges() : nullptr);
    all_->Insert(link, index, after != 0);
    DropLists(link);
    if (holder_ && link->Source()) link->Source()->Changed(kChangedLink);
    // Told after the move, since the holder reads the new places through PriorityOf.
    if (holder_) holder_->LinkMoved(link);
}

void LinkManager::Insert(Link* link, Link* anchor, unsigned char after) {
    if (!link) return;
    StChanges batch(holder_ ? holder_->GetChanges() : nullptr);
    all_->Insert(link, anchor, after != 0);
    DropLists(link);
    if (holder_ && link->Source()) link->Source()->Changed(kChangedLink);
    if (holder_) holder_->LinkMoved(link);
}

void LinkManager::InvalidateCaches(Link* link) {
    if (link) DropLists(link);
}

bool LinkManager::UsesLinkType(LinkType const* type) const {
    if (!type) return false;
    std::string name = type->Name();
    return all_->Any([&](Link* link) { return link->Name() == name; });
}

void LinkManager::Exchange(Link* a, Link* b) {
    all_->Exchange(a, b);
    if (a) DropLists(a);
    if (b) DropLists(b);
    if (holder_) {
        holder_->LinkMoved(a);
        holder_->LinkMoved(b);
    }
}

void LinkManager::NoteVisibilityChanged(Linked const* note) {
    if (!note) return;
    // Which links are hidden changed for this note and every note linked with it: all lists go
    // (cheaply, so that hiding a whole subtree costs one pass when next asked, not one per note).
    outgoing_ = {};
    // atEitherEnd_ stays: it lists links hidden or not, and each question put to it tests IsHidden
    // afresh.
    incoming_ = {};
}

LinkManager::Serial LinkManager::SerialOf(Link const* link) const {
    auto found = serials_.find(link);
    return found == serials_.end() ? kNoSerial : found->second;
}

Link* LinkManager::FindLink(Serial serial) const {
    auto found = bySerial_.find(serial);
    return found == bySerial_.end() ? nullptr : found->second;
}

// Gives a registered link a number that was handed out before and is free now. With nextSerial_ at
// 10, a link holding 9 can take 4 once the link that had 4 is gone: 9 is dropped, and nextSerial_
// stays at 10, so Add does not give 9 out again. A number still held, even by this link, is
// refused.
bool LinkManager::RestoreSerial(Link* link, Serial serial) {
    auto held = serials_.find(link);
    if (held == serials_.end() || serial == kNoSerial || serial >= nextSerial_ ||
        bySerial_.count(serial))
        return false;
    bySerial_.erase(held->second);
    held->second = serial;
    bySerial_[serial] = link;
    return true;
}

}  // namespace plx
