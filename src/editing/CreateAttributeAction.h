#pragma once

// Declares a user attribute; undo takes the declaration out of the registry and hides it, and a
// later redo gives the same declaration back rather than making another. A name that is declared
// already when the action is made is left alone both ways: undoing must not take away a
// declaration the action did not make.

#include <string>

#include "attributes/AttributeType.h"
#include "editing/LAction.h"

namespace plx {

class Attribute;
class Hypertext;

class CreateAttributeAction : public NodeAction {
public:
    // A string attribute without a default, in the note's document.
    CreateAttributeAction(Node* note, std::string const& name);
    CreateAttributeAction(Hypertext* document, std::string const& name, AttributeType::Type type,
                          bool sequential, std::string const& defaultValue);

    Attribute* GetAttribute() const { return attribute_; }

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void FindExisting();

    std::string name_;
    std::string defaultValue_;
    bool sequential_ = false;
    AttributeType::Type type_ = AttributeType::kString;
    Hypertext* hypertext_ = nullptr;
    Attribute* attribute_ = nullptr;
    bool existed_ = false;
};

}  // namespace plx
