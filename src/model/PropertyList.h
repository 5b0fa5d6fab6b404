#pragma once

// A note's own values, keyed by attribute declaration and kept in byte order of the declarations'
// names (two declarations with equal names are one key). The list owns its values (ValueRef) and
// gives them up with the handles; entries whose value is null are skipped by every walk.
//
// Layout. Effective-value reads over many notes wait for memory, so what a look-up needs lies in
// the list itself, inside the note: the declarations' keys of the first kInline entries side by
// side (Attribute::Key, one small number per name) and their values. A look-up compares small
// numbers and never names, and for most notes reads nothing outside the note. Beside them the list
// keeps one bit per key modulo 64 of the keys it holds: a look-up for a value the note does not
// hold mostly ends there, which is what a read through a prototype chain does at every step but
// the last. The declarations of those entries follow, read by walks only; entries past kInline
// (keys, values and declarations) lie in one block on the heap, so most notes' values take no
// allocation of their own. A renamed declaration changes its key (Attribute::KeyGeneration): the
// next access re-keys.
//
// No lock: the owning note serialises access under its model lock (Node::Lock). Const look-ups
// may re-key after a rename, which is safe under that lock.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "attributes/Attribute.h"
#include "attributes/ValueRef.h"

namespace plx {

class Node;
class Value;
class XMLWriter;

// True when a's name orders before b's (unsigned bytes, a prefix first).
struct AttributeComparator {
    bool operator()(Attribute const* a, Attribute const* b) const;
};

class PropertyList {
public:
    // One entry as walks see it; the value is borrowed.
    struct Entry {
        Attribute const* attribute;
        Value const* value;
    };

    // Walks the entries in name order.
    class Iterator {
    public:
        Iterator(PropertyList const* list, uint32_t index) : list_(list), index_(index) {}
        Entry operator*() const { return list_->At(index_); }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(Iterator const& other) const { return index_ == other.index_; }

    private:
        PropertyList const* list_;
        uint32_t index_;
    };

    PropertyList();
    // A list is cloned (CloneFrom), never copied.
    PropertyList(PropertyList const&) = delete;
    PropertyList& operator=(PropertyList const&) = delete;
    // Gives up the values still held (the owner normally has taken or deleted them first).
    ~PropertyList();

    // One "attribute" element per entry that the attribute says must be written.
    void Write(XMLWriter* writer, Node const* note) const;
    // Gives the entry's value up (Delete) and erases the entry; nothing without an entry.
    void Remove(Attribute const* attribute);
    // Gives every value up and empties the list.
    void DeleteValues();
    // The held value, or null.
    Value const* Get(Attribute const* attribute) const { return Find(attribute); }
    // Puts clones of the other list's values into this one; a value held here before for the
    // same attribute is given up.
    void CloneFrom(PropertyList const& other);
    // Sets, on the target, values remade from the XML text of every own value except hidden
    // attributes, attributes that can inherit, and "ID".
    void CopyAttributesTo(Node* target) const;
    std::string PropertyValueAsXML(Entry entry) const;

    // The held value, or null: Get without the virtual call, for the note's read path.
    Value const* Find(Attribute const* attribute) const {
        int const index = IndexOf(attribute);
        return index < 0 ? nullptr : ValueAt(static_cast<uint32_t>(index)).Get();
    }
    // Whether there is an entry for the attribute, even one whose value is null.
    bool Has(Attribute const* attribute) const { return IndexOf(attribute) >= 0; }
    // Holds the value (null makes an entry without a value) and answers the one held before.
    ValueRef Put(Attribute const* attribute, ValueRef value);
    // Put for a name the list holds no entry of: answers whether it was one (the value is taken
    // then); else nothing changes and the value stays the caller's.
    bool PutNew(Attribute const* attribute, ValueRef& value);
    // Erases the entry and answers its value (null without an entry).
    ValueRef Take(Attribute const* attribute);
    // Empties the list and answers every value it held.
    std::vector<ValueRef> TakeValues();

    // Asks for the memory of the values held inside the list (a hint, nothing is read but the
    // list): for a walk over many notes that will read their values next.
    void PrefetchValues() const {
        uint32_t const inlined = size_ < kInline ? size_ : kInline;
        for (uint32_t i = 0; i < inlined; ++i) __builtin_prefetch(values_[i].Get());
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Iterator begin() const {
        if (generation_ != Attribute::KeyGeneration()) Rekey();
        return Iterator(this, 0);
    }
    Iterator end() const { return Iterator(this, size_); }

private:
    // Entries whose key and value lie inside the list.
    static constexpr uint32_t kInline = 12;
    // Lists up to this long are scanned by key; longer ones are searched by name.
    static constexpr uint32_t kScanned = 64;

    static uint64_t Bit(uint32_t key) { return uint64_t{1} << (key & 63); }

    int IndexOf(Attribute const* attribute) const {
        if (!attribute) return -1;
        if (generation_ != Attribute::KeyGeneration()) Rekey();
        uint32_t const key = attribute->Key();
        if (!(summary_ & Bit(key))) return -1;
        // A wide note (an import with thousands of columns) is searched by name, in name order,
        // so that putting one value does not cost a look at every other.
        if (size_ > kScanned) return Search(attribute, key);
        uint32_t const inlined = size_ < kInline ? size_ : kInline;
        for (uint32_t i = 0; i < inlined; ++i)
            if (keys_[i] == key) return static_cast<int>(i);
        if (size_ <= kInline) return -1;
        uint32_t const* more = MoreKeys();
        for (uint32_t i = kInline; i < size_; ++i)
            if (more[i - kInline] == key) return static_cast<int>(i);
        return -1;
    }
    Entry At(uint32_t index) const { return {AttributeAt(index), ValueAt(index).Get()}; }

    // The block: the values, the declarations and the keys of the entries past kInline.
    ValueRef* MoreValues() const { return reinterpret_cast<ValueRef*>(block_); }
    Attribute const** MoreAttributes() const {
        return reinterpret_cast<Attribute const**>(block_ + sizeof(ValueRef) * overflow_);
    }
    uint32_t* MoreKeys() const {
        return reinterpret_cast<uint32_t*>(block_ +
                                           (sizeof(ValueRef) + sizeof(Attribute*)) * overflow_);
    }
    uint32_t& KeyAt(uint32_t index) const {
        return index < kInline ? keys_[index] : MoreKeys()[index - kInline];
    }
    ValueRef& ValueAt(uint32_t index) const {
        return index < kInline ? values_[index] : MoreValues()[index - kInline];
    }
    Attribute const*& AttributeAt(uint32_t index) const {
        return index < kInline ? attributes_[index] : MoreAttributes()[index - kInline];
    }
    // Where the declaration goes in name order (after those of equal names).
    uint32_t InsertionPoint(Attribute const* attribute) const;
    // The entry of the attribute's name found by halving, or -1.
    int Search(Attribute const* attribute, uint32_t key) const;
    template <class StillBefore>
    uint32_t PartitionPoint(StillBefore const& stillBefore) const;
    void Grow();
    void Insert(uint32_t index, Attribute const* attribute, ValueRef value);
    void Erase(uint32_t index);
    void Resummarise() const;
    // Takes the declarations' current keys and restores name order (after a rename).
    void Rekey() const;
    void Free();

    // What a look-up reads first.
    mutable uint64_t summary_ = 0;
    unsigned char* block_ = nullptr;
    uint32_t size_ = 0;
    mutable uint32_t generation_;
    // Entries the block has room for.
    uint32_t overflow_ = 0;
    // Where the next look-up by name is likely to land: just after the last one (Search).
    // Only a hint, checked before it is used; it fills what would be padding.
    mutable uint32_t searchHint_ = 0;
    mutable uint32_t keys_[kInline] = {};
    mutable ValueRef values_[kInline];
    // Read by walks, not by look-ups.
    mutable Attribute const* attributes_[kInline] = {};
};

}  // namespace plx
