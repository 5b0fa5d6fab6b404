#include "model/PropertyList.h"

#include "attributes/Attribute.h"
#include "attributes/Value.h"
#include "document/XMLWriter.h"
#include "model/Node.h"
#include "model/NodeFacade.h"

namespace plx {

bool AttributeComparator::operator()(Attribute const* a, Attribute const* b) const {
    if (a == b) return false;
    // Names are short and mostly differ in their first bytes: a plain loop beats a call to
    // memcmp on every step of every look-up.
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

struct PropertyNodePool::Slab {
    Slab* next;
    alignas(std::max_align_t) unsigned char bytes[kSlabBlocks * kBlockSize];
};

PropertyNodePool::PropertyNodePool() { AddBlocks(inline_, kInlineBlocks); }

PropertyNodePool::~PropertyNodePool() {
    while (slabs_) {
        Slab* next = slabs_->next;
        delete slabs_;
        slabs_ = next;
    }
}

void PropertyNodePool::AddBlocks(unsigned char* bytes, std::size_t count) {
    // Pushed last to first, so blocks are handed out in address order.
    for (std::size_t i = count; i-- > 0;) Give(bytes + i * kBlockSize);
}

void* PropertyNodePool::Take() {
    if (!free_) {
        Slab* slab = new Slab;
        slab->next = slabs_;
        slabs_ = slab;
        AddBlocks(slab->bytes, kSlabBlocks);
    }
    Free* block = free_;
    free_ = block->next;
    return block;
}

void PropertyNodePool::Give(void* block) {
    Free* freed = static_cast<Free*>(block);
    freed->next = free_;
    free_ = freed;
}

PropertyList::PropertyList()
    : PropertyNodePoolHolder(), PropertyMap(PropertyAllocator<value_type>(&nodePool)) {}

PropertyList::~PropertyList() = default;

void PropertyList::Write(XMLWriter* writer, Node const* note) const {
    if (!writer) return;
    for (auto it = begin(); it != end(); ++it) {
        if (!it->second || !it->first->NeedToWrite(note, it->first, it->second)) continue;
        writer->Open("attribute");
        writer->Put("name", it->first->Name());
        writer->EndTag(true);
        writer->OutputStream() << XMLWriter::ToXML(PropertyValueAsXML(it), false);
        writer->Close("attribute");
    }
}

void PropertyList::Remove(Attribute const* attribute) {
    auto it = find(attribute);
    if (it == end()) return;
    if (it->second) it->second->Delete();
    erase(it);
}

void PropertyList::DeleteValues() {
    for (auto& entry : *this) {
        if (entry.second) entry.second->Delete();
        entry.second = nullptr;
    }
    clear();
}

Value const* PropertyList::Get(Attribute const* attribute) const {
    auto it = find(attribute);
    return it == end() ? nullptr : it->second;
}

void PropertyList::CloneFrom(PropertyList const& other) {
    for (auto const& [attribute, value] : other) {
        if (!value) continue;
        Value const*& slot = (*this)[attribute];
        if (slot) slot->Delete();
        slot = value->Clone();
    }
}

void PropertyList::CopyAttributesTo(Node* target) const {
    if (!target) return;
    for (auto const& [attribute, value] : *this) {
        if (!value || attribute->IsHidden() || attribute->CanInherit() || attribute->Name() == "ID")
            continue;
        // Through the facade, so that the target's change handling runs for each value.
        NodeFacade(target).Set(attribute, Value::Create(attribute->GetType(), value->AsXML()));
    }
}

std::string PropertyList::PropertyValueAsXML(const_iterator entry) const {
    return entry->second ? entry->second->AsXML() : std::string();
}

}  // namespace plx
