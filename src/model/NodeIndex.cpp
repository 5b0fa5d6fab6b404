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
    if (!notes_.insert(note).second) return false;
    if (!document_.load(std::memory_order_relaxed))
        document_.store(note->GetHypertext(), std::memory_order_release);
    ids_.emplace(note->GetQuarnewellID(), note);
    stale_ = true;
    return true;
}

bool NodeIndex::Remove(Node* note) {
    if (!note) return false;
    platform::WriterLock hold(lock_);
    if (!notes_.erase(note)) return false;
    for (auto it = names_.begin(); it != names_.end(); ++it) {
        if (it->second == note) {
            names_.erase(it);
            break;
        }
    }
    auto [from, to] = ids_.equal_range(note->GetQuarnewellID());
    for (auto it = from; it != to;) it = it->second == note ? ids_.erase(it) : std::next(it);
    return true;
}

void NodeIndex::Clear() {
    platform::WriterLock hold(lock_);
    notes_.clear();
    ids_.clear();
    names_.clear();
}

void NodeIndex::Renumbered(Node* note, uint32_t oldNumber) {
    if (!note) return;
    platform::WriterLock hold(lock_);
    auto [from, to] = ids_.equal_range(oldNumber);
    auto const entry = std::find_if(from, to, [note](auto const& e) { return e.second == note; });
    // Only a held note has an entry under its number.
    if (entry == to) return;
    // The entry moves to the new number: the index allocates nothing for it.
    auto moved = ids_.extract(entry);
    moved.key() = note->GetQuarnewellID();
    ids_.insert(std::move(moved));
    stale_ = true;
}

void NodeIndex::Renamed(Node*) { stale_ = true; }
void NodeIndex::InvalidateNameCache() { stale_ = true; }
void NodeIndex::Cancel() { cancelled_ = true; }
bool NodeIndex::NeedsUpdate() const { return stale_ && !cancelled_; }

void NodeIndex::UpdateIfNeeded() {
    Hypertext* const document = Document();
    if (!NeedsUpdate() || !document) return;
    platform::OperationQueue* queue = document->IndexQueue();
    if (!queue) return;
    queue->Add(platform::Operation::Make([this] { RebuildNameCache(); }));
}

Node* NodeIndex::Find(unsigned int id) const {
    platform::ReaderLock hold(lock_);
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

Node* NodeIndex::Find(unsigned int id, std::string const& creator) const {
    platform::ReaderLock hold(lock_);
    auto [from, to] = ids_.equal_range(id);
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
    return notes_.count(note) > 0;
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
        if (!name.empty()) names_.emplace(std::move(name), n);
    });
    stale_ = false;
}

}  // namespace plx
