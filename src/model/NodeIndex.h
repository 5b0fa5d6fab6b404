#pragma once

// A document's look-up of notes by ID (exact, kept current as notes come and go) and by name
// (a cache of the first note of each name in outline order, aliases left out, marked stale on
// every change and rebuilt on the document's index queue).
//
// Look-ups never wait for the index queue: a rebuild needs the model lock, which the caller of a
// look-up may hold. They read under the index's shared lock; a stale cache answers by walking the
// notes (Find) or is rebuilt in place first (FindPrototype).
//
// Lock order: the model lock before the index's own. Add, Remove and Renamed are called by the
// document where notes change (the main thread, or under the model lock); the look-ups by name
// walk notes and so take the model lock.

#include <atomic>
#include <cstdint>
#include <map>
#include <shared_mutex>
#include <string>

#include "model/OpenHashTable.h"
#include "platform/core/SharedMutex.h"

namespace plx {

class Hypertext;
class Node;

class NodeIndex {
public:
    NodeIndex() = default;
    NodeIndex(NodeIndex const&) = delete;
    NodeIndex& operator=(NodeIndex const&) = delete;
    virtual ~NodeIndex();

    // Whether the note was new to the index (a note is held once).
    bool Add(Node* note);
    // Forgets the note; its own name entry goes, and the cache stays as fresh as it was. Whether
    // the note was held.
    bool Remove(Node* note);
    // Forgets every note (the document closes, its notes are gone).
    void Clear();
    // Room for this many more notes (a file about to be read).
    void Reserve(std::size_t more);
    // Asks for the memory an Add of the note under the number will touch (a hint): a reader
    // knows both a while before the note is added.
    void Prefetch(Node const* note, uint32_t number) const;
    void Renamed(Node* note);
    // The note's number was oldNumber; it is looked up by its new one from now on. Nothing for a
    // note the index does not hold.
    void Renumbered(Node* note, uint32_t oldNumber);
    void InvalidateNameCache();
    // The document is going away: a rebuild under way stops at the next note.
    void Cancel();
    bool NeedsUpdate() const;
    bool Cancelled() const { return cancelled_; }
    // The document of the first note added; null before. Any thread.
    Hypertext* Document() const { return document_.load(std::memory_order_acquire); }
    // Queues a rebuild on the document's index queue when the cache is stale.
    void UpdateIfNeeded();

    Node* Find(unsigned int id) const;
    Node* Find(unsigned int id, std::string const& creator) const;
    Node* Find(std::string const& name) const;
    Node* FindPrototype(std::string const& name) const;
    Node* SlowFind(std::string const& name) const;
    Node* SlowFindPrototype(std::string const& name) const;
    bool Has(Node const* note) const;
    void RebuildNameCache() const;

private:
    // Set once, by the first Add, and read without the index's lock by whoever holds the index.
    std::atomic<Hypertext*> document_{nullptr};
    // Mixes every bit of a key into the low ones, which pick a table's slot.
    struct MixHash {
        std::size_t operator()(std::uint64_t key) const {
            key ^= key >> 33;
            key *= 0xff51afd7ed558ccdULL;
            key ^= key >> 33;
            return std::size_t(key);
        }
        std::size_t operator()(Node const* note) const {
            return (*this)(std::uint64_t(reinterpret_cast<std::uintptr_t>(note)));
        }
    };
    // Files the note under the number: first of that number, or after those filed before.
    void File(Node* note, uint32_t number) PLX_REQUIRES(lock_);
    void Unfile(Node* note, uint32_t number) PLX_REQUIRES(lock_);

    // Each note held, with the number it is filed under. The tables hold their entries in one
    // block each: a note costs the index no allocation of its own.
    OpenHashTable<Node const*, uint32_t, MixHash, PointerSide::kKey> notes_ PLX_GUARDED_BY(lock_);
    // The first note of each number; the others of that number, rare, in the order they came.
    OpenHashTable<uint32_t, Node*, MixHash, PointerSide::kValue> firstOfNumber_
        PLX_GUARDED_BY(lock_);
    std::multimap<uint32_t, Node*> moreOfNumber_ PLX_GUARDED_BY(lock_);
    mutable std::map<std::string, Node*> names_ PLX_GUARDED_BY(lock_);
    mutable std::atomic<bool> stale_{true};
    std::atomic<bool> cancelled_{false};
    // Held while notes are asked their document (which takes the document's own mutexes), so it
    // ranks below them.
    mutable platform::SharedMutex lock_{platform::LockRank::kOuter, "NodeIndex"};
};

}  // namespace plx
