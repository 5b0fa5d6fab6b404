#pragma once

// Edits a declaration's name, type, default and sequential flag at once. A type change converts
// the values that notes hold themselves; notes that inherit keep inheriting, now the converted
// value of whoever they inherit from. Undo gives every note that held its own value that own text
// back, as it was before the first change, so a text that the new type could not hold ("abc" as a
// number) survives a change of type and back, and the declarations their order; redo gives the
// order the change first made.

#include <string>
#include <unordered_map>

#include "attributes/AttributeType.h"
#include "editing/LAction.h"

namespace plx {

class Attribute;
class Hypertext;
class Tree;

class EditAttributeAction : public NodeAction {
public:
    EditAttributeAction(Hypertext* document, Attribute* attribute, std::string const& newName,
                        AttributeType::Type newType, bool newSequential,
                        std::string const& newDefault);

    // Converts to the type the own values of the note and of every note after it in its subtree
    // walk (from the root: the whole document).
    virtual void UpdateAttributeValues(Node* note, Attribute* attribute, int type);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void Apply(std::string const& name, std::string const& defaultValue, bool sequential,
               AttributeType::Type type, AttributeType::Type otherType);
    // The own texts of the attribute, note by note, before the action first changed them.
    void KeepOwnTexts();
    void RestoreOwnTexts();

    std::string oldName_;
    std::string newName_;
    std::string oldDefault_;
    std::string newDefault_;
    AttributeType::Type oldType_ = AttributeType::kString;
    AttributeType::Type newType_ = AttributeType::kString;
    bool oldSequential_ = false;
    bool newSequential_ = false;
    Attribute* attribute_;
    Hypertext* hypertext_;
    std::unordered_map<Node*, std::string> ownTexts_;
    // A change of type sorts the declarations by name: their places before it, for undo to give
    // them back, and after it, for redo to give that order back. A later redo cannot sort by name
    // again: declarations made after this change, and undone since, are still in the tree.
    std::unordered_map<Tree const*, std::size_t> placesBefore_;
    std::unordered_map<Tree const*, std::size_t> placesAfter_;
};

}  // namespace plx
