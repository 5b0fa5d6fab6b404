#pragma once

// The built-in attributes of every document: "System" with its 21 categories and their 330
// attributes, then "User", taken row by row from the compiled table (BuiltinAttributeTable), then
// the default colours and link types.
//
// A document calls it once, while it is constructed and before its file (if any) is read:
//
//     InitialAttributesForQelvo(document, colorful, addLinkType).Build(document->GetProps());
//
// Build empties the registry first, so running it again replaces every declaration, user
// attributes included.

#include <string>

#include "attributes/InitialAttributes.h"

namespace plx {

struct BuiltinAttributeRow;

class InitialAttributesForQelvo : public InitialAttributes {
public:
    using InitialAttributes::InitialAttributes;

    void Build(Props* props) override;

    // One per category: its category row, then its attributes in table order.
    virtual void Internal();
    virtual void Agent();
    virtual void General();
    virtual void Textual();
    virtual void Appearance();
    virtual void Iris();
    virtual void Map();
    virtual void Outline();
    virtual void Net();
    virtual void TextFormat();
    virtual void Sandbox();
    virtual void Quarnewell();
    virtual void Sorting();
    virtual void HTML();
    virtual void Events();
    virtual void People();
    virtual void References();
    virtual void Scrivener();
    virtual void Simplenote();
    virtual void Weblog();
    virtual void Grid();

    // A new computed declaration of the named class under the parent (not yet entered in the
    // registry); null for a class this program does not know.
    static Attribute* MakeComputed(std::string const& className, std::string const& name,
                                   Attribute* parent, bool editable, AttributeType::Type type);

protected:
    // Makes the rows of one category operation, in table order.
    void MakeRows(std::string const& operation);
    // Makes one row and applies its settings; the declaration is the current attribute.
    void MakeRow(BuiltinAttributeRow const& row);
    void SetRowDefault(BuiltinAttributeRow const& row);
};

}  // namespace plx
