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

constexpr std::align_val_t kBlockAlignment{16};

std::size_t BlockBytes(uint32_t capacity) {
    return (sizeof(uint32_t) + sizeof(ValueRef) + sizeof(Attribute const*)) * capacity;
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
    if (!block_) return;
    DeleteValues();
    ::operator delete(block_, kBlockAlignment);
    block_ = nullptr;
    capacity_ = 0;
}

void PropertyList::Grow() {
    uint32_t const capacity = capacity_ ? 2 * capacity_ : kFirstCapacity;
    auto* block = static_cast<unsigned char*>(::operator new(BlockBytes(capacity), kBlockAlignment));
    auto* keys = reinterpret_cast<uint32_t*>(block);
    auto* values = reinterpret_cast<ValueRef*>(block + 4 * capacity);
    auto* attributes =
        reinterpret_cast<Attribute const**>(block + 4 * capacity + sizeof(ValueRef) * capacity);
    for (uint32_t i = 0; i < size_; ++i) {
        keys[i] = Keys()[i];
        new (values + i) ValueRef(std::move(Values()[i]));
        Values()[i].~ValueRef();
        attributes[i] = Attributes()[i];
    }
    if (block_) ::operator delete(block_, kBlockAlignment);
    block_ = block;
    capacity_ = capacity;
}

void PropertyList::Insert(uint32_t index, Attribute const* attribute, ValueRef value) {
    if (size_ == capacity_) Grow();
    uint32_t* keys = Keys();
    ValueRef* values = Values();
    Attribute const** attributes = Attributes();
    new (values + size_) ValueRef();
    for (uint32_t i = size_; i > index; --i) {
        keys[i] = keys[i - 1];
        values[i] = std::move(values[i - 1]);
        attributes[i] = attributes[i - 1];
    }
    keys[index] = attribute->Key();
    values[index] = std::move(value);
    attributes[index] = attribute;
    ++size_;
    summary_ |= Bit(attribute->Key());
}

void PropertyList::Erase(uint32_t index) {
    uint32_t* keys = Keys();
    ValueRef* values = Values();
    Attribute const** attributes = Attributes();
    for (uint32_t i = index; i + 1 < size_; ++i) {
        keys[i] = keys[i + 1];
        values[i] = std::move(values[i + 1]);
        attributes[i] = attributes[i + 1];
    }
    --size_;
    values[size_].~ValueRef();
    Resummarise();
}

void PropertyList::Resummarise() const {
    uint64_t summary = 0;
    for (uint32_t i = 0; i < size_; ++i) summary |= Bit(Keys()[i]);
    summary_ = summary;
}

void PropertyList::Rekey() const {
    generation_ = Attribute::KeyGeneration();
    uint32_t* keys = Keys();
    ValueRef* values = Values();
    Attribute const** attributes = Attributes();
    // A rename may also have moved the declaration in name order: insertion sort, stable, on
    // what is nearly sorted and short.
    AttributeComparator before;
    for (uint32_t i = 0; i < size_; ++i) {
        for (uint32_t j = i; j > 0 && before(attributes[j], attributes[j - 1]); --j) {
            std::swap(attributes[j], attributes[j - 1]);
            values[j].Swap(values[j - 1]);
        }
    }
    for (uint32_t i = 0; i < size_; ++i) keys[i] = attributes[i]->Key();
    Resummarise();
}

ValueRef PropertyList::Put(Attribute const* attribute, ValueRef value) {
    if (!attribute) return value;
    if (int const index = IndexOf(attribute); index >= 0) {
        Values()[index].Swap(value);
        return value;
    }
    Attribute const** attributes = Attributes();
    uint32_t const at = static_cast<uint32_t>(
        std::upper_bound(attributes, attributes + size_, attribute, AttributeComparator()) -
        attributes);
    Insert(at, attribute, std::move(value));
    return ValueRef();
}

ValueRef PropertyList::Take(Attribute const* attribute) {
    int const index = IndexOf(attribute);
    if (index < 0) return ValueRef();
    ValueRef value = std::move(Values()[index]);
    Erase(static_cast<uint32_t>(index));
    return value;
}

std::vector<ValueRef> PropertyList::TakeValues() {
    std::vector<ValueRef> taken;
    taken.reserve(size_);
    for (uint32_t i = 0; i < size_; ++i) {
        if (Values()[i]) taken.push_back(std::move(Values()[i]));
        Values()[i].~ValueRef();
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
    for (uint32_t i = 0; i < size_; ++i) Values()[i].~ValueRef();
    size_ = 0;
    summary_ = 0;
}

void PropertyList::CloneFrom(PropertyList const& other) {
    if (&other == this) return;
    for (Entry entry : other) {
        if (entry.value) Put(entry.attribute, ValueRef::Adopt(entry.value->Clone()));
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
