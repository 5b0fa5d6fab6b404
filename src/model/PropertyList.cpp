#include "model/PropertyList.h"

#include "attributes/Attribute.h"
#include "attributes/Value.h"
#include "document/XMLWriter.h"
#include "model/Node.h"

namespace plx {

bool AttributeComparator::operator()(Attribute const* a, Attribute const* b) const {
    if (a == b) return false;
    // std::string compares as unsigned bytes, a prefix first.
    return a->Name() < b->Name();
}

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
        // STAND-IN: goes straight to the note until NodeFacade is built, which adds the
        // null-note check.
        target->Set(attribute, Value::Create(attribute->GetType(), value->AsXML()));
    }
}

std::string PropertyList::PropertyValueAsXML(const_iterator entry) const {
    return entry->second ? entry->second->AsXML() : std::string();
}

}  // namespace plx
