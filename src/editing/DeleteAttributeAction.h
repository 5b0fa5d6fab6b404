#pragma once

// Deletes a declaration: it is hidden and leaves the registry, but stays alive, so undo gives the
// very same declaration back.

#include <string>

#include "editing/LAction.h"

namespace plx {

class Attribute;

class DeleteAttributeAction : public NodeAction {
public:
    DeleteAttributeAction(Node* note, std::string const& name);

    Attribute* GetAttribute() const { return attribute_; }

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    std::string name_;
    Attribute* attribute_ = nullptr;
};

}  // namespace plx
