#pragma once

// One copy of a note's container settings (name, on-add action, rule, display expression,
// colour, sort keys, separator and template flags, key attributes, prototype flag and prototype):
// read from a note, made from the document's defaults, or empty; applied to a note with Set.
//
// The colour "normal" means the note has no colour of its own; the key attributes "*default"
// mean it has no key attributes of its own. Set writes inheritance-aware (AbstractSpec.h),
// comparing against the record's prototype while the note still has its old one; the prototype
// itself changes last.

#include <string>

#include "attributes/AbstractSpec.h"

namespace plx {

class NodeSpec : public AbstractSpec {
public:
    static constexpr char const* kNormalColor = "normal";
    static constexpr char const* kDefaultKeyAttributes = "*default";

    // Every text empty but the colour ("normal") and the key attributes ("*default"); every flag
    // false; no prototype, no note.
    NodeSpec();
    // The note's settings; for an alias, the prototype of the note it stands for.
    explicit NodeSpec(Node* note);
    // The document's defaults.
    explicit NodeSpec(Hypertext* document);
    NodeSpec(NodeSpec const&) = default;
    NodeSpec& operator=(NodeSpec const&) = default;
    ~NodeSpec() override;

    // Writes the settings and the prototype into the note.
    virtual void Set(Node* note) const;
    // The given note (null: none) becomes the record's prototype.
    virtual void DoChoosePrototype(PDialog& dialog, Node* prototype);

    std::string name;
    std::string onAdd;
    std::string displayExpression;
    std::string rule;
    std::string color = kNormalColor;
    std::string sort;
    std::string sortTransform;
    std::string sortAlsoTransform;
    bool sortBackward = false;
    std::string sortAlso;
    bool sortBackwardAlso = false;
    std::string keyAttributes = kDefaultKeyAttributes;
    bool separator = false;
    bool isTemplate = false;
    // The note the record was read from; Set does not use it.
    Node* note = nullptr;
};

}  // namespace plx
