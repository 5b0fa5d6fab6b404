#pragma once

// An old attribute name kept for old documents and actions: every value operation goes to the
// declaration that now holds the attribute under its new name. Its own default and flags are never
// used for values.

#include "attributes/BasicAttribute.h"

namespace plx {

class RenamedAndDeprecatedAttribute : public BasicAttribute {
public:
    // The replacement is not owned; it lives in the same registry.
    RenamedAndDeprecatedAttribute(std::string const& name, Attribute* parent, bool editable,
                                  AttributeType::Type type, Attribute* replacement);

    Attribute* Replacement() const { return replacement_; }

    Value const* ValueFor(Node const* note) const override;
    Value const* ImmediateValue(Node const* note) const override;
    void Set(Node* note, ValueRef value) const override;
    void Remove(Node* note) const override;
    using BasicAttribute::SetDefault;
    void SetDefault(ValueRef value) override;
    Value const* GetDefaultValue(Node const* note) const override;
    Value const* GetTheDefaultValue() const override;

private:
    Attribute* replacement_;
};

}  // namespace plx
