#pragma once

// Snapshots of attribute values of notes, for edits made directly on the notes. For each note and
// attribute the record keeps the value as text and whether the note held it as its own: restoring
// writes own values back and removes the own value where the note had inherited it, so what the
// note shows is the same and its inheritance survives. "Prototype" is kept as the prototype itself
// with what giving one changes beside the name (KeptPrototype).
//
// The factories below record fixed lists of attributes.

#include <map>
#include <string>
#include <vector>

#include "editing/KeptPrototype.h"
#include "editing/KeptValue.h"
#include "editing/PlxSnapshot.h"

namespace plx {

class UndoableAttributeBundle : public PlxSnapshot<UndoableAttributeBundle> {
public:
    static std::shared_ptr<UndoableAttributeBundle> UndoFor(
        NodeVector const& notes, platform::UndoManager* manager,
        std::vector<std::string> const& attributes, std::string const& name);

    UndoableAttributeBundle(NodeVector const& notes, platform::UndoManager* manager,
                            std::vector<std::string> const& attributes);

    std::vector<std::string> const& Attributes() const { return attributes_; }
    std::shared_ptr<UndoableAttributeBundle> Again() const;
    void Perform() override;

private:
    std::vector<std::string> attributes_;
    std::map<Node*, std::vector<KeptValue>> values_;
    std::map<Node*, KeptPrototype> prototypes_;
    // A record filed by the factory holds the state before the change; the record each restore
    // files holds the other state.
    KeptPrototype::Direction direction_ = KeptPrototype::Direction::kUndo;
};

// One attribute.
class UndoableAttribute {
public:
    static std::shared_ptr<UndoableAttributeBundle> UndoFor(NodeVector const& notes,
                                                            platform::UndoManager* manager,
                                                            std::string const& attribute,
                                                            std::string const& name);
};

// "NameFont", "NameBold", then the attribute given.
class UndoableFontChange {
public:
    static std::shared_ptr<UndoableAttributeBundle> UndoFor(NodeVector const& notes,
                                                            platform::UndoManager* manager,
                                                            std::string const& attribute,
                                                            std::string const& name);
};

// "Base", "Tip".
class UndoableLeafShape {
public:
    static std::shared_ptr<UndoableAttributeBundle> UndoFor(NodeVector const& notes,
                                                            platform::UndoManager* manager,
                                                            std::string const& name);
};

// "TableHeading", "TableExpression".
class UndoableSummaryTable {
public:
    static std::shared_ptr<UndoableAttributeBundle> UndoFor(NodeVector const& notes,
                                                            platform::UndoManager* manager,
                                                            std::string const& name);
};

}  // namespace plx
