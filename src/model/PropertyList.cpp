#include "model/PropertyList.h"

#include <algorithm>
#include <new>
#include <utility>

#include "attributes/Value.h"
#include "document/XMLWriter.h"
#include "model/Node.h"
#include "model/NodeFacade.h"

namespace plx {

namespace {

std::size_t BlockBytes(uint32_t overflow) {
    return (sizeof(ValueRef) + sizeof(Attribute const*) + sizeof(uint32_t)) * overflow;
}

}  // namespace

bool AttributeComparator::operator()(Attribute const* a, Attribute const* b) const {
    if (a == b) return false;
    // Names are short and mostly differ in their first bytes: a plain loop beats a call to
    // memcmp on every step.
    std::string const& x = a->Name();
    std::string const& y = b->Name();
    std::size_t const n = x.size() < y.size() ? x.size() : y.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto const cx = static_cast<unsigned char>(x[i]);
        auto const cy = static_cast<unsigned char>(y[i]);
        if (cx != cy) return cx < cy;
    }
    return x.size() < y.size();
}

PropertyList::PropertyList() : generation_(Attribute::KeyGeneration()) {}

PropertyList::~PropertyList() { Free(); }

void PropertyList::Free() {
    DeleteValues();
    if (!block_) return;
    for (uint32_t i = 0; i < overflow_; ++i) MoreValues()[i].~ValueRef();
    ::operator delete(block_);
    block_ = nullptr;
    overflow_ = 0;
}

// One raw block holds the overflow's handles and keys side by side (PropertyList.h): the handles
// are placement-made in it and destroyed by hand before the block goes.
void PropertyList::Grow() {
    uint32_t const overflow = block_ ? 2 * overflow_ : kInline;
    auto* block = static_cast<unsigned char*>(::operator new(BlockBytes(overflow)));
    auto* values = reinterpret_cast<ValueRef*>(block);
    auto* attributes = reinterpret_cast<Attribute const**>(block + sizeof(ValueRef) * overflow);
    auto* keys = reinterpret_cast<uint32_t*>(block + (sizeof(ValueRef) + sizeof(Attribute const*)) *
                                                         overflow);
    for (uint32_t i = 0; i < overflow; ++i) new (values + i) ValueRef();
    if (block_) {
        for (uint32_t i = 0; i < overflow_; ++i) {
            values[i] = std::move(MoreValues()[i]);
            MoreValues()[i].~ValueRef();
            attributes[i] = MoreAttributes()[i];
            keys[i] = MoreKeys()[i];
        }
        ::operator delete(block_);
    }
    block_ = block;
    overflow_ = overflow;
}

void PropertyList::Insert(uint32_t index, Attribute const* attribute, ValueRef value) {
    if (size_ == kInline + overflow_) Grow();
    uint32_t i = size_;
    if (i > kInline) {
        // The block's entries from the insertion point on move up as three runs, so that a wide
        // note's insertions shift memory instead of stepping entry by entry.
        uint32_t const first = (index > kInline ? index : kInline) - kInline;
        uint32_t const last = size_ - kInline;
        std::move_backward(MoreKeys() + first, MoreKeys() + last, MoreKeys() + last + 1);
        std::move_backward(MoreValues() + first, MoreValues() + last, MoreValues() + last + 1);
        std::move_backward(MoreAttributes() + first, MoreAttributes() + last,
                           MoreAttributes() + last + 1);
        i = first + kInline;
    }
    // What is left: the entry that crosses from the list into the block, and those in the list.
    for (; i > index; --i) {
        KeyAt(i) = KeyAt(i - 1);
        ValueAt(i) = std::move(ValueAt(i - 1));
        AttributeAt(i) = AttributeAt(i - 1);
    }
    KeyAt(index) = attribute->Key();
    ValueAt(index) = std::move(value);
    AttributeAt(index) = attribute;
    ++size_;
    summary_ |= Bit(attribute->Key());
}

void PropertyList::Erase(uint32_t index) {
    for (uint32_t i = index; i + 1 < size_; ++i) {
        KeyAt(i) = KeyAt(i + 1);
        ValueAt(i) = std::move(ValueAt(i + 1));
        AttributeAt(i) = AttributeAt(i + 1);
    }
    --size_;
    ValueAt(size_).Reset();
    AttributeAt(size_) = nullptr;
    Resummarise();
}

void PropertyList::Resummarise() const {
    uint64_t summary = 0;
    for (uint32_t i = 0; i < size_; ++i) summary |= Bit(KeyAt(i));
    summary_ = summary;
}

void PropertyList::Rekey() const {
    generation_ = Attribute::KeyGeneration();
    if (size_ == 0) return;
    // A rename may also have moved the declaration in name order: insertion sort, stable, on
    // what is nearly sorted and short.
    AttributeComparator before;
    for (uint32_t i = 0; i < size_; ++i) {
        for (uint32_t j = i; j > 0 && before(AttributeAt(j), AttributeAt(j - 1)); --j) {
            std::swap(AttributeAt(j), AttributeAt(j - 1));
            ValueAt(j).Swap(ValueAt(j - 1));
        }
    }
    for (uint32_t i = 0; i < size_; ++i) KeyAt(i) = AttributeAt(i)->Key();
    Resummarise();
}

template <class StillBefore>
uint32_t PropertyList::PartitionPoint(StillBefore const& stillBefore) const {
    // Halving over the entries in name order: the first index for which stillBefore is false.
    uint32_t low = 0;
    uint32_t high = size_;
    while (low < high) {
        uint32_t const middle = low + (high - low) / 2;
        if (stillBefore(middle))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

int PropertyList::Search(Attribute const* attribute, uint32_t key) const {
    // Lower bound: the first entry whose name is not before the attribute's.
    AttributeComparator before;
    // A value new to the note mostly comes after all it holds (a reader, an import, in name
    // order): the last entry answers without halving over entries spread through memory.
    if (before(AttributeAt(size_ - 1), attribute)) return -1;
    // A walk over declarations in name order (the word index, a writer, a table of columns)
    // asks for each entry in turn: where the last look-up ended answers with two comparisons
    // instead of halving over the whole list.
    uint32_t const hint = searchHint_;
    uint32_t const at =
        hint < size_ && (hint == 0 || before(AttributeAt(hint - 1), attribute)) &&
                !before(AttributeAt(hint), attribute)
            ? hint
            : PartitionPoint([&](uint32_t i) { return before(AttributeAt(i), attribute); });
    bool const found = at < size_ && KeyAt(at) == key;
    searchHint_ = found ? at + 1 : at;
    return found ? static_cast<int>(at) : -1;
}

uint32_t PropertyList::InsertionPoint(Attribute const* attribute) const {
    // Upper bound: after every entry whose name is not after the attribute's.
    AttributeComparator before;
    return PartitionPoint([&](uint32_t i) { return !before(attribute, AttributeAt(i)); });
}

ValueRef PropertyList::Put(Attribute const* attribute, ValueRef value) {
    if (!attribute) return value;
    if (generation_ != Attribute::KeyGeneration()) Rekey();
    AttributeComparator before;
    // Values mostly come in name order (a reader, an import): a name after the last entry's
    // holds no entry yet and is appended after one comparison, without a look-up or halving.
    if (size_ == 0 || before(AttributeAt(size_ - 1), attribute)) {
        Insert(size_, attribute, std::move(value));
        return ValueRef();
    }
    if (size_ > kScanned) {
        // The lower bound serves both as the entry's place and, when no entry of an equal name
        // stands there, as the insertion point.
        uint32_t const at =
            PartitionPoint([&](uint32_t i) { return before(AttributeAt(i), attribute); });
        if (at < size_ && KeyAt(at) == attribute->Key()) {
            ValueAt(at).Swap(value);
            return value;
        }
        bool const nameTaken = at < size_ && !before(attribute, AttributeAt(at));
        Insert(nameTaken ? InsertionPoint(attribute) : at, attribute, std::move(value));
        return ValueRef();
    }
    if (int const index = IndexOf(attribute); index >= 0) {
        ValueAt(static_cast<uint32_t>(index)).Swap(value);
        return value;
    }
    Insert(InsertionPoint(attribute), attribute, std::move(value));
    return ValueRef();
}

bool PropertyList::PutNew(Attribute const* attribute, ValueRef& value) {
    if (!attribute) return false;
    if (generation_ != Attribute::KeyGeneration()) Rekey();
    // As Put: after the last entry's name is the usual place, and holds no entry yet.
    if (size_ == 0 || AttributeComparator()(AttributeAt(size_ - 1), attribute)) {
        Insert(size_, attribute, std::move(value));
        return true;
    }
    if (size_ > kScanned || IndexOf(attribute) >= 0) return false;
    Insert(InsertionPoint(attribute), attribute, std::move(value));
    return true;
}

ValueRef PropertyList::Take(Attribute const* attribute) {
    int const index = IndexOf(attribute);
    if (index < 0) return ValueRef();
    ValueRef value = std::move(ValueAt(static_cast<uint32_t>(index)));
    Erase(static_cast<uint32_t>(index));
    return value;
}

std::vector<ValueRef> PropertyList::TakeValues() {
    std::vector<ValueRef> taken;
    taken.reserve(size_);
    for (uint32_t i = 0; i < size_; ++i) {
        if (ValueAt(i)) taken.push_back(std::move(ValueAt(i)));
        AttributeAt(i) = nullptr;
    }
    size_ = 0;
    summary_ = 0;
    return taken;
}

void PropertyList::Write(XMLWriter* writer, Node const* note) const {
    if (!writer) return;
    for (Entry entry : *this) {
        if (!entry.value || !entry.attribute->NeedToWrite(note, entry.attribute, entry.value))
            continue;
        writer->Open("attribute");
        writer->Put("name", entry.attribute->Name());
        writer->EndTag(true);
        writer->OutputStream() << XMLWriter::ToXML(PropertyValueAsXML(entry), false);
        writer->Close("attribute");
    }
}

void PropertyList::Remove(Attribute const* attribute) { Take(attribute); }

void PropertyList::DeleteValues() {
    for (uint32_t i = 0; i < size_; ++i) {
        ValueAt(i).Reset();
        AttributeAt(i) = nullptr;
    }
    size_ = 0;
    summary_ = 0;
}

void PropertyList::CloneFrom(PropertyList const& other) {
    if (&other == this) return;
    for (Entry entry : other) {
        if (entry.value) Put(entry.attribute, entry.value->Clone());
    }
}

void PropertyList::CopyAttributesTo(Node* target) const {
    if (!target) return;
    // Taken first: setting on the target may change this very list.
    std::vector<std::pair<Attribute const*, std::string>> copies;
    for (Entry entry : *this) {
        Attribute const* attribute = entry.attribute;
        if (!entry.value || attribute->IsHidden() || attribute->CanInherit() ||
            attribute->Name() == "ID")
            continue;
        copies.emplace_back(attribute, entry.value->AsXML());
    }
    // Through the facade, so that the target's change handling runs for each value.
    for (auto const& [attribute, text] : copies)
        NodeFacade(target).Set(attribute, Value::Create(attribute->GetType(), text));
}

std::string PropertyList::PropertyValueAsXML(Entry entry) const {
    return entry.value ? entry.value->AsXML() : std::string();
}

}  // namespace plx
