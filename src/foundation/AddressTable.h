#pragma once

// A table from objects' addresses to small values: open addressing with linear probing, at most
// half full, so a look-up reads one or two slots of one flat table. A caller about to look up
// many keys can ask the cache for their slots first (Prefetch), so that the misses overlap rather
// than wait one for another; a table of node-based buckets would need two dependent reads.
//
// Keys are addresses only: nothing is read through them, and the null address is never held.
// Holds no object. Not thread-safe.

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace plx {

template <class Key, class Value>
class AddressTable {
public:
    // The key's value; nullptr when the key is not held.
    Value const* Find(Key const* key) const {
        if (slots_.empty() || !key) return nullptr;
        std::size_t const mask = slots_.size() - 1;
        for (std::size_t i = Home(key);; i = (i + 1) & mask) {
            Slot const& slot = slots_[i];
            if (slot.key == key) return &slot.value;
            if (!slot.key) return nullptr;
        }
    }
    Value* Find(Key const* key) {
        return const_cast<Value*>(std::as_const(*this).Find(key));
    }

    // Adds the key with the value, or gives a key held the value.
    void Insert(Key const* key, Value value) {
        if (!key) return;
        if (2 * (count_ + 1) > slots_.size()) Grow();
        std::size_t const mask = slots_.size() - 1;
        for (std::size_t i = Home(key);; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.key == key) {
                slot.value = std::move(value);
                return;
            }
            if (!slot.key) {
                slot.key = key;
                slot.value = std::move(value);
                ++count_;
                return;
            }
        }
    }

    // False when the key was not held.
    bool Erase(Key const* key) {
        if (slots_.empty() || !key) return false;
        std::size_t const mask = slots_.size() - 1;
        std::size_t hole = Home(key);
        while (slots_[hole].key != key) {
            if (!slots_[hole].key) return false;
            hole = (hole + 1) & mask;
        }
        // Backward shift: every later slot of the run that may sit in the hole moves into it, so
        // no look-up meets an empty slot before its key.
        for (std::size_t i = (hole + 1) & mask; slots_[i].key; i = (i + 1) & mask) {
            std::size_t const home = Home(slots_[i].key);
            // The slot may move back when the hole lies on its way from home (cyclically).
            bool const reachable =
                hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
            if (reachable) {
                slots_[hole] = std::move(slots_[i]);
                hole = i;
            }
        }
        slots_[hole] = Slot{};
        --count_;
        return true;
    }

    void Clear() {
        slots_.clear();
        count_ = 0;
    }

    // Asks the cache for the slot where the key's look-up starts.
    void Prefetch(Key const* key) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[Home(key)]);
    }

    // Ahead of a walk that looks up each of the keys: asks the cache for all their slots at
    // once, so that the misses overlap rather than wait one for another, then hands each value
    // found to `then`, which asks for what the value leads to. Changes nothing.
    template <class Then>
    void Prefetch(std::span<Key const* const> keys, Then&& then) const {
        for (Key const* key : keys) Prefetch(key);
        for (Key const* key : keys) {
            if (Value const* value = Find(key)) then(*value);
        }
    }

    std::size_t size() const { return count_; }

    // Calls visit(key, value) for every key held, in the table's own order, which follows
    // neither the keys nor their insertion: a sweep of one flat array. visit must not change the
    // table.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (Slot const& slot : slots_) {
            if (slot.key) visit(slot.key, slot.value);
        }
    }

private:
    struct Slot {
        Key const* key = nullptr;
        Value value{};
    };

    static constexpr std::size_t kFirstSize = 64;

    std::size_t Home(Key const* key) const {
        // Fibonacci hashing of the address: its low bits are alignment, the high bits of the
        // product mix in all the others.
        auto const bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        std::uint64_t const mixed = bits * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> 32) & (slots_.size() - 1);
    }

    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.clear();
        slots_.resize(old.empty() ? kFirstSize : 2 * old.size());
        count_ = 0;
        for (Slot& slot : old) {
            if (slot.key) Insert(slot.key, std::move(slot.value));
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace plx
