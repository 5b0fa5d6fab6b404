#include "attributes/BasicAttribute.h"

#include "attributes/Value.h"
#include "model/Node.h"

namespace plx {
namespace {

ValueRef DefaultForType(AttributeType::Type type) {
    switch (type) {
        case AttributeType::kNumber:
            return Value::ForInt(0);
        case AttributeType::kBoolean:
            return Value::ForBoolean(false);
        case AttributeType::kDate:
            return Value::ForDate(0u);
        case AttributeType::kInterval:
            return Value::ForInterval(std::string());
        default:
            return Value::Create(type, std::string());
    }
}

}  // namespace

BasicAttribute::BasicAttribute(std::string const& name, Attribute* parent, bool editable,
                               AttributeType::Type type)
    : Attribute(name, parent, type), default_(DefaultForType(type)) {
    SetEditable(editable);
}

Value const* BasicAttribute::ValueFor(Node const* note) const {
    Value const* value = ImmediateValue(note);
    return value ? value : GetDefaultValue(note);
}

Value const* BasicAttribute::ImmediateValue(Node const* note) const {
    return note ? note->DoGet(this) : nullptr;
}

void BasicAttribute::Set(Node* note, ValueRef value) const {
    // Without a note the handle gives the value up.
    if (note) note->DoSet(this, std::move(value));
}

void BasicAttribute::Remove(Node* note) const {
    if (note) note->DoRemove(this);
}

void BasicAttribute::SetDefault(ValueRef value) {
    // The default it holds made again: the surplus reference goes with the handle.
    if (!value || value == default_) return;
    // Readers borrow the default under the model lock, which the caller holds (Attribute.h).
    default_ = std::move(value);
    DefaultChanged();
}

Value const* BasicAttribute::GetDefaultValue(Node const*) const { return default_.Get(); }

Value const* BasicAttribute::GetTheDefaultValue() const { return default_.Get(); }

void BasicAttribute::NewlyCreated(Node* note) {
    // Asked of every declaration for every new note: most have nothing to do.
    if (!IsDate() && !IsSequential()) return;
    if (!note || note->IsAlias()) return;
    if (IsDate()) {
        if (ImmediateValue(note)) return;
        Value const* date = GetDefaultValue(note);
        // Most date defaults are never: known without asking the calendar.
        if (!date || date->AsTime().IsNever() || date->equal(Value::Never())) return;
        Set(note, Value::ForDate(date->AsTime()));
    } else if (IsSequential()) {
        InitializeSequentialValue(note);
    }
}

}  // namespace plx
