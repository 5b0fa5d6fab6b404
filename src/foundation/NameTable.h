#pragma once

// Entries found by name: declarations by their names, names by their places in a list. The
// table holds small slots (the name's hash and the entry) side by side and reads a name from its
// entry (NameOf) only when the hashes agree, so a table of a hundred thousand names makes no node
// per name and a look-up reads one slot where a table of nodes walks a bucket of them.
//
// An entry's name is its key: it must not change while the entry is in the table (take it out,
// rename, enter it again). kFree is the entry no name has. Not thread-safe: const look-ups may
// run beside each other, nothing else.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace plx {

namespace name_table {

// Odd constants with well-spread bits (the golden ratio's and splitmix64's).
inline constexpr std::uint64_t kMixA = 0x9e3779b97f4a7c15ULL;
inline constexpr std::uint64_t kMixB = 0xbf58476d1ce4e5b9ULL;
inline constexpr std::uint64_t kMixC = 0x94d049bb133111ebULL;

// The 128-bit product's halves folded together.
inline std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
    unsigned __int128 const product = static_cast<unsigned __int128>(a) * b;
    return std::uint64_t(product) ^ std::uint64_t(product >> 64);
}

inline std::uint64_t Load64(char const* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

inline std::uint64_t Load32(char const* p) {
    std::uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The table's hash of a name. Inline, and cheap for the short names most look-ups ask for (a
// few loads and two multiplies up to 16 bytes), where std::hash is a call into the library. Each
// 128-bit product folded to 64 bits spreads every input bit over the low bits a slot is chosen by,
// which linear probing needs.
inline std::uint64_t Hash(std::string_view name) {
    char const* p = name.data();
    std::size_t const n = name.size();
    std::uint64_t seed = kMixA ^ n;
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    if (n <= 16) {
        // The first and last word (they overlap below 16 bytes) hold every byte: two names of
        // one length read the same pair only when they are the same.
        if (n >= 8) {
            a = Load64(p);
            b = Load64(p + n - 8);
        } else if (n >= 4) {
            a = Load32(p);
            b = Load32(p + n - 4);
        } else if (n > 0) {
            a = (std::uint64_t(std::uint8_t(p[0])) << 16) |
                (std::uint64_t(std::uint8_t(p[n >> 1])) << 8) | std::uint8_t(p[n - 1]);
        }
    } else {
        std::size_t left = n;
        for (; left > 16; left -= 16, p += 16) seed = Mix(Load64(p) ^ kMixB, Load64(p + 8) ^ seed);
        // The last 16 bytes, overlapping the last round when the length is no multiple of 16.
        a = Load64(p + left - 16);
        b = Load64(p + left - 8);
    }
    unsigned __int128 const product = static_cast<unsigned __int128>(a ^ kMixB) * (b ^ seed);
    return Mix(std::uint64_t(product) ^ kMixC, std::uint64_t(product >> 64) ^ kMixB ^ n);
}

// Whether two names are the same, inline up to 16 bytes (the first and last word hold every
// byte, as in Hash): a look-up whose hash matched mostly compares a short name with itself, and
// memcmp is a call through the PLT.
inline bool SameName(std::string_view x, std::string_view y) {
    std::size_t const n = x.size();
    if (n != y.size()) return false;
    char const* p = x.data();
    char const* q = y.data();
    if (n > 16) return std::memcmp(p, q, n) == 0;
    if (n >= 8) return ((Load64(p) ^ Load64(q)) | (Load64(p + n - 8) ^ Load64(q + n - 8))) == 0;
    if (n >= 4) return ((Load32(p) ^ Load32(q)) | (Load32(p + n - 4) ^ Load32(q + n - 4))) == 0;
    return n == 0 || (p[0] == q[0] && p[n >> 1] == q[n >> 1] && p[n - 1] == q[n - 1]);
}

}  // namespace name_table

template <class Entry, Entry kFree, class NameOf>
class NameTable {
public:
    explicit NameTable(NameOf nameOf = NameOf()) : nameOf_(std::move(nameOf)) {}

    // The entry under the name, or kFree.
    Entry Find(std::string_view name) const {
        if (slots_.empty()) return kFree;
        return slots_[Locate(name, Hash(name))].entry;
    }

    // Asks for the memory of the slot where a look-up of the name starts (a hint, nothing is
    // read): look-ups of many names spread through a large table wait for memory one after
    // another, and asking for several ahead lets those waits overlap.
    void Prefetch(std::string_view name) const {
        if (slots_.empty()) return;
        Slot const* const slot = &slots_[Hash(name) & (slots_.size() - 1)];
        __builtin_prefetch(slot);
        // With the hash inline, a loop of nothing but these hints does nothing the compiler must
        // keep, and GCC drops it whole; the empty asm, which it must keep, holds the hint in place.
        asm volatile("" : : "r"(slot));
    }

    // Enters the entry under its name; false (nothing entered) when the name is taken.
    bool Insert(Entry entry) { return FindOrInsert(nameOf_(entry), entry).second; }

    // The entry under the name and false; or, when the name is free, the entry given, entered
    // under the name (which must be its name; it is not read here), and true.
    std::pair<Entry, bool> FindOrInsert(std::string_view name, Entry entry) {
        if (2 * (size_ + 1) > slots_.size()) Rehash(size_ + 1);
        Hashed const hash = Hash(name);
        Slot& slot = slots_[Locate(name, hash)];
        if (slot.entry != kFree) return {slot.entry, false};
        slot = {hash, entry};
        ++size_;
        return {entry, true};
    }

    // Takes out the entry's name when the entry holds it; false otherwise.
    bool Erase(Entry entry) {
        if (slots_.empty()) return false;
        std::string_view const name = nameOf_(entry);
        std::size_t i = Locate(name, Hash(name));
        if (slots_[i].entry != entry) return false;
        // Later entries of the run move back into the gap when their home lies at or before
        // it: every entry stays reachable from its home, with no marker left for the erased.
        std::size_t const mask = slots_.size() - 1;
        for (std::size_t j = (i + 1) & mask; slots_[j].entry != kFree; j = (j + 1) & mask) {
            std::size_t const home = slots_[j].hash & mask;
            if (((j - home) & mask) >= ((j - i) & mask)) {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i] = Slot();
        --size_;
        return true;
    }

    // Room for this many names in all, without growing on the way.
    void Reserve(std::size_t names) {
        if (2 * names > slots_.size()) Rehash(names);
    }

    void Clear() {
        slots_.clear();
        size_ = 0;
    }

    std::size_t Size() const { return size_; }

private:
    // The hash's low 32 bits: below 2^32 slots (two billion names) they place a name as the whole
    // hash would, and a slot of a 32-bit entry takes 8 bytes instead of 16 (an import of a
    // hundred thousand names reads its tables at random). Equal hashes still have their names
    // compared.
    using Hashed = std::uint32_t;
    struct Slot {
        Hashed hash = 0;
        Entry entry = kFree;
    };

    static Hashed Hash(std::string_view name) {
        return static_cast<Hashed>(name_table::Hash(name));
    }

    // The slot holding the name, or the free slot where it would go (the table is at most half
    // full, so there is one).
    std::size_t Locate(std::string_view name, Hashed hash) const {
        std::size_t const mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot const& slot = slots_[i];
            if (slot.entry == kFree ||
                (slot.hash == hash && name_table::SameName(nameOf_(slot.entry), name)))
                return i;
        }
    }

    // Room for this many names at most half full, a power of two; every entry entered again by
    // the hash it kept.
    void Rehash(std::size_t names) {
        std::size_t size = 64;
        while (size < 2 * names) size *= 2;
        std::vector<Slot> grown(size);
        std::size_t const mask = size - 1;
        for (Slot const& old : slots_) {
            if (old.entry == kFree) continue;
            std::size_t i = old.hash & mask;
            while (grown[i].entry != kFree) i = (i + 1) & mask;
            grown[i] = old;
        }
        slots_.swap(grown);
    }

    NameOf nameOf_;
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

}  // namespace plx
