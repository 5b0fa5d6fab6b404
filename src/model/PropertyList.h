#pragma once

// A note's own values, keyed by attribute declaration and kept in byte order of the declarations'
// names (two declarations with equal names are one key). The list owns its values and gives them
// up with Value::Delete; entries whose value is null are skipped by every walk.
//
// No lock: the owning note serialises access under its model lock (Node::Lock).

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace plx {

class Attribute;
class Node;
class Value;
class XMLWriter;

// True when a's name orders before b's (unsigned bytes, a prefix first).
struct AttributeComparator {
    bool operator()(Attribute const* a, Attribute const* b) const;
};

// Where a list keeps its map nodes: the first few inside the list itself, more in small blocks,
// all reused after erasure. A note's look-up then walks memory that lies together instead of
// nodes strewn over the heap, which is what an effective-value read over many notes waits for.
class PropertyNodePool {
public:
    static constexpr std::size_t kBlockSize = 48;
    static constexpr std::size_t kInlineBlocks = 8;
    static constexpr std::size_t kSlabBlocks = 8;

    PropertyNodePool();
    PropertyNodePool(PropertyNodePool const&) = delete;
    PropertyNodePool& operator=(PropertyNodePool const&) = delete;
    ~PropertyNodePool();

    void* Take();
    void Give(void* block);

private:
    struct Free {
        Free* next;
    };
    struct Slab;
    void AddBlocks(unsigned char* bytes, std::size_t count);

    alignas(std::max_align_t) unsigned char inline_[kInlineBlocks * kBlockSize];
    Free* free_ = nullptr;
    Slab* slabs_ = nullptr;
};

// The map's allocator: nodes of up to a block from the list's pool, anything else from the heap.
template <class T>
class PropertyAllocator {
public:
    using value_type = T;
    explicit PropertyAllocator(PropertyNodePool* pool) : pool_(pool) {}
    template <class U>
    PropertyAllocator(PropertyAllocator<U> const& other) : pool_(other.Pool()) {}

    T* allocate(std::size_t n) {
        if (n == 1 && sizeof(T) <= PropertyNodePool::kBlockSize &&
            alignof(T) <= alignof(std::max_align_t))
            return static_cast<T*>(pool_->Take());
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) {
        if (n == 1 && sizeof(T) <= PropertyNodePool::kBlockSize &&
            alignof(T) <= alignof(std::max_align_t))
            pool_->Give(p);
        else
            std::allocator<T>().deallocate(p, n);
    }
    PropertyNodePool* Pool() const { return pool_; }
    template <class U>
    bool operator==(PropertyAllocator<U> const& other) const {
        return pool_ == other.Pool();
    }

private:
    PropertyNodePool* pool_;
};

// Holds the pool before the map is made (a base made before the map base).
struct PropertyNodePoolHolder {
    PropertyNodePool nodePool;
};

using PropertyMap = std::map<Attribute const*, Value const*, AttributeComparator,
                             PropertyAllocator<std::pair<Attribute const* const, Value const*>>>;

class PropertyList : private PropertyNodePoolHolder, public PropertyMap {
public:
    PropertyList();
    // A list's nodes live in its own pool: lists are cloned (CloneFrom), never copied.
    PropertyList(PropertyList const&) = delete;
    PropertyList& operator=(PropertyList const&) = delete;
    // Frees the map only; the owner calls DeleteValues first.
    virtual ~PropertyList();

    // One "attribute" element per entry that the attribute says must be written.
    virtual void Write(XMLWriter* writer, Node const* note) const;
    // Gives the entry's value up (Delete) and erases the entry; nothing without an entry.
    virtual void Remove(Attribute const* attribute);
    // Gives every value up and empties the list.
    virtual void DeleteValues();
    // The held value, or null.
    virtual Value const* Get(Attribute const* attribute) const;
    // Puts clones of the other list's values into this one; a value held here before for the
    // same attribute is given up.
    virtual void CloneFrom(PropertyList const& other);
    // Sets, on the target, values remade from the XML text of every own value except hidden
    // attributes, attributes that can inherit, and "ID".
    virtual void CopyAttributesTo(Node* target) const;
    virtual std::string PropertyValueAsXML(const_iterator entry) const;
};

}  // namespace plx
