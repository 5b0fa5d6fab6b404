#pragma once

// A hash table of small keys and values held in one array (open addressing, linear probing):
// adding an entry allocates nothing once the table is large enough, where a node-based map makes
// one block per entry. The document's register of notes holds one entry per note, and a large
// file makes a hundred thousand of them in a row.
//
// One side of each entry (Pointer: the key or the value) is a pointer that is never null: null
// marks an empty slot and kRemoved a slot whose entry was taken out, so a slot is no larger than
// its entry. Keys are unique; Hash answers a well-mixed number for a key. Not thread-safe: its
// owner locks.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plx {

enum class PointerSide : std::uint8_t { kKey, kValue };

template <class Key, class Value, class Hash, PointerSide Pointer>
class OpenHashTable {
public:
    // The entry's value, or null.
    Value* Find(Key const& key) {
        std::size_t const at = Locate(key);
        return at == kMissing ? nullptr : &slots_[at].value;
    }
    Value const* Find(Key const& key) const { return const_cast<OpenHashTable*>(this)->Find(key); }
    // Adds the entry unless the key is there; whether it was added.
    bool Add(Key const& key, Value const& value) {
        if (Locate(key) != kMissing) return false;
        if ((used_ + 1) * 8 > slots_.size() * 7) Grow(2 * (size_ + 1));
        std::size_t at = Start(key);
        while (IsFull(slots_[at])) at = (at + 1) & (slots_.size() - 1);
        if (IsEmpty(slots_[at])) ++used_;
        slots_[at] = {key, value};
        ++size_;
        return true;
    }
    // Takes the entry out; whether there was one.
    bool Remove(Key const& key) {
        std::size_t const at = Locate(key);
        if (at == kMissing) return false;
        MarkRemoved(slots_[at]);
        --size_;
        return true;
    }
    // Asks for the memory of the slot where a look-up of the key starts (a hint: nothing is
    // read), for an Add or Find that comes a while later.
    void Prefetch(Key const& key) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[Start(key)], 1);
    }
    // Room for this many entries in all without growing again.
    void Reserve(std::size_t count) {
        if (count * 8 > slots_.size() * 7) Grow(count);
    }
    void Clear() {
        slots_.clear();
        size_ = used_ = 0;
    }
    std::size_t Size() const { return size_; }

private:
    struct Slot {
        Key key{};
        Value value{};
    };
    static constexpr std::size_t kMissing = ~std::size_t(0);
    static constexpr std::uintptr_t kRemoved = 1;

    static std::uintptr_t Mark(Slot const& slot) {
        if constexpr (Pointer == PointerSide::kKey)
            return reinterpret_cast<std::uintptr_t>(slot.key);
        else
            return reinterpret_cast<std::uintptr_t>(slot.value);
    }
    static bool IsEmpty(Slot const& slot) { return Mark(slot) == 0; }
    static bool IsFull(Slot const& slot) { return Mark(slot) > kRemoved; }
    static void MarkRemoved(Slot& slot) {
        if constexpr (Pointer == PointerSide::kKey)
            slot.key = reinterpret_cast<Key>(kRemoved);
        else
            slot.value = reinterpret_cast<Value>(kRemoved);
    }

    std::size_t Start(Key const& key) const { return Hash()(key) & (slots_.size() - 1); }

    std::size_t Locate(Key const& key) const {
        if (slots_.empty()) return kMissing;
        for (std::size_t at = Start(key);; at = (at + 1) & (slots_.size() - 1)) {
            Slot const& slot = slots_[at];
            if (IsEmpty(slot)) return kMissing;
            if (IsFull(slot) && slot.key == key) return at;
        }
    }

    // Room for `count` entries (removed ones are dropped): a power of two of slots, at least 16,
    // at most seven in eight of them used.
    void Grow(std::size_t count) {
        std::size_t capacity = 16;
        while (capacity * 7 < count * 8) capacity *= 2;
        std::vector<Slot> old(capacity);
        old.swap(slots_);
        used_ = size_ = 0;
        for (Slot const& slot : old)
            if (IsFull(slot)) Add(slot.key, slot.value);
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    // Slots full or removed: an empty slot ends a search, so both count towards growing.
    std::size_t used_ = 0;
};

}  // namespace plx
