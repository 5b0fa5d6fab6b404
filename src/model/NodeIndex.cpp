/*
 * Finds a document's notes by number, by number and creator, or by name. Under one lock, notes_
 * records the number each note is filed under, while firstOfNumber_ and moreOfNumber_ lead from a
 * number back to its notes; Add, Remove and Renumbered change them together. Names live in the
 * separate cache names_, which most changes only mark stale and RebuildNameCache fills by walking
 * the document. The walks need the document that the first Add records; before that, a look-up by
 * name finds nothing.
 */
#include "model/NodeIndex.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "platform/core/Operation.h"
#include "platform/core/OperationQueue.h"

namespace plx {

NodeIndex::~NodeIndex() = default;

bool NodeIndex::Add(Node* note) {
    if (!note) return false;
    platform::WriterLock hold(lock_);
    uint32_t const number = note->GetQuarnewellID();
    // Refuses a note already held, so no note is filed twice. The number is stored because the
    // note's own may change later, and Unfile needs the one it was filed under.
    if (!notes_.Add(note, number)) return false;
    // Writers hold the lock exclusively, so a relaxed load is enough here; the release store pairs
    // with the acquire in Document(), which reads without the lock.
    if (!document_.load(std::memory_order_relaxed))
        document_.store(note->GetHypertext(), std::memory_order_release);
    File(note, number);
    stale_ = true;
    return true;
}

void NodeIndex::File(Node* note, uint32_t number) {
    // With notes A, B and C all numbered 7 and added in that order, A goes to firstOfNumber_, and
    // B then C to moreOfNumber_, where emplace puts equal keys in order of arrival.
    if (!firstOfNumber_.Add(number, note)) moreOfNumber_.emplace(number, note);
}

void NodeIndex::Unfile(Node* note, uint32_t number) {
    Node** first = firstOfNumber_.Find(number);
    if (first && *first == note) {
        // The next of that number, in the order they came, becomes the first.
        auto const next = moreOfNumber_.find(number);
        // No other note has the number, so its entry goes altogether. A number in moreOfNumber_
        // thus has an entry in firstOfNumber_ too, which both look-ups by number rely on.
        if (next == moreOfNumber_.end()) {
            firstOfNumber_.Remove(number);
        } else {
            *first = next->second;
            moreOfNumber_.erase(next);
        }
        return;
    }
    auto [from, to] = moreOfNumber_.equal_range(number);
    for (auto it = from; it != to; ++it) {
        if (it->second == note) {
            moreOfNumber_.erase(it);
            return;
        }
    }
}

bool NodeIndex::Remove(Node* note) {
    if (!note) return false;
    platform::WriterLock hold(lock_);
    uint32_t const* filed = notes_.Find(note);
    if (!filed) return false;
    // The cache is searched by note and not by name, since the note may have been renamed after
    // the cache was built. A rebuild files a note under one name, so the search ends at the first
    // match.
    for (auto it = names_.begin(); it != names_.end(); ++it) {
        if (it->second == note) {
            names_.erase(it);
            break;
        }
    }
    // Comes before notes_.Remove, because filed points into the entry that call drops.
    Unfile(note, *filed);
    notes_.Remove(note);
    return true;
}

void NodeIndex::Clear() {
    platform::WriterLock hold(lock_);
    notes_.Clear();
    firstOfNumber_.Clear();
    moreOfNumber_.clear();
    names_.clear();
}

void NodeIndex::Reserve(std::size_t more) {
    platform::WriterLock hold(lock_);
    notes_.Reserve(notes_.Size() + more);
    firstOfNumber_.Reserve(firstOfNumber_.Size() + more);
}

// Call it once the note already carries its new number, which is read from the note itself. A note
// changed from 5 to 9 while another holds 9 is filed behind that one, so Find(9) still answers the
// earlier note.
void NodeIndex::Renumbered(Node* note, uint32_t oldNumber) {
    if (!note) return;
    platform::WriterLock hold(lock_);
    uint32_t* filed = notes_.Find(note);
    // Only a held note has an entry under its number.
    if (!filed || *filed != oldNumber) return;
    Unfile(note, oldNumber);
    *filed = note->GetQuarnewellID();
    File(note, *filed);
    stale_ = true;
}

void NodeIndex::Renamed(Node*) { stale_ = true; }
void NodeIndex::InvalidateNameCache() { stale_ = true; }
void NodeIndex::Cancel() { cancelled_ = true; }
// After Cancel this is false even for a stale cache, so look-ups by name answer from names_ and
// start no walk of a document that is going away.
bool NodeIndex::NeedsUpdate() const { return stale_ && !cancelled_; }

void NodeIndex::UpdateIfNeeded() {
    Hypertext* const document = Document();
    if (!NeedsUpdate() || !document) return;
    platform::OperationQueue* queue = document->IndexQueue();
    if (!queue) return;
    // The operation keeps a bare pointer to the index, which must still exist when the queue runs
    // it.
    queue->Add(platform::Operation::Make([this] { RebuildNameCache(); }));
}

void NodeIndex::Prefetch(Node const* note, uint32_t number) const {
    platform::ReaderLock hold(lock_);
    notes_.Prefetch(note);
    firstOfNumber_.Prefetch(number);
}

Node* NodeIndex::Find(unsigned int id) const {
    platform::ReaderLock hold(lock_);
    Node* const* first = firstOfNumber_.Find(id);
    return first ? *first : nullptr;
}

Node* NodeIndex::Find(unsigned int id, std::string const& creator) const {
    platform::ReaderLock hold(lock_);
    Node* const* first = firstOfNumber_.Find(id);
    // Without a first note there is none in moreOfNumber_ to try either.
    if (!first) return nullptr;
    if ((*first)->Creator() == creator) return *first;
    auto [from, to] = moreOfNumber_.equal_range(id);
    for (auto it = from; it != to; ++it)
        if (it->second->Creator() == creator) return it->second;
    return nullptr;
}

Node* NodeIndex::Find(std::string const& name) const {
    if (NeedsUpdate()) return SlowFind(name);
    platform::ReaderLock hold(lock_);
    auto it = names_.find(name);
    return it == names_.end() ? nullptr : it->second;
}

Node* NodeIndex::FindPrototype(std::string const& name) const {
    if (NeedsUpdate()) RebuildNameCache();
    // The shared lock covers only the search of names_. It is released before SlowFindPrototype
    // takes the model lock, which must come before the index's own.
    Node* cached = nullptr;
    {
        platform::ReaderLock hold(lock_);
        auto it = names_.find(name);
        if (it == names_.end()) return nullptr;
        cached = it->second;
    }
    // A later note of the same name may be the prototype.
    if (cached->GetBoolean("IsPrototype")) return cached;
    return SlowFindPrototype(name);
}

Node* NodeIndex::SlowFind(std::string const& name) const {
    Hypertext* const document = Document();
    if (!document) return nullptr;
    ModelHold model(document->Lock());
    return HypertextFacade(document).First([&](Node* n) { return n->Name() == name; });
}

Node* NodeIndex::SlowFindPrototype(std::string const& name) const {
    Hypertext* const document = Document();
    if (!document) return nullptr;
    ModelHold model(document->Lock());
    return HypertextFacade(document).First(
        [&](Node* n) { return n->GetBoolean("IsPrototype") && n->Name() == name; });
}

bool NodeIndex::Has(Node const* note) const {
    platform::ReaderLock hold(lock_);
    return notes_.Find(note) != nullptr;
}

void NodeIndex::RebuildNameCache() const {
    Hypertext* const document = Document();
    if (!document) return;
    // Notes are read under the model lock, taken before the index's own.
    ModelHold model(document->Lock());
    platform::WriterLock hold(lock_);
    names_.clear();
    // The walk calls back within the hold above, which the analysis cannot see through.
    HypertextFacade(document).Apply([&](Node* n) PLX_NO_THREAD_SAFETY_ANALYSIS {
        if (cancelled_ || n->IsAlias()) return;
        std::string name = n->Name();
        // An entry already there is left alone by emplace, so of two notes with the same name the
        // one walked first keeps it.
        if (!name.empty()) names_.emplace(std::move(name), n);
    });
    stale_ = false;
}

}  // namespace plx
