#pragma once

// Renames a declaration; undo gives it its old name. The registry is keyed by name, so the
// declaration leaves it and comes back under the new name. A name that another declaration holds
// is refused (the declaration keeps its name): two declarations under one name would leave one
// unreachable.

#include <string>

#include "editing/LAction.h"

namespace plx {

class Attribute;

class RenameAttributeAction : public NodeAction {
public:
    RenameAttributeAction(Node* note, std::string const& oldName, std::string const& newName);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void Rename(std::string const& name);

    std::string oldName_;
    std::string newName_;
    Attribute* attribute_ = nullptr;
};

}  // namespace plx
