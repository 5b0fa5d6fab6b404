#pragma once

// Sets one note's value of one attribute from a text ("#default": removes the note's own value).
// Undo gives the note back its value from when the action was made: an own value is written back,
// and an inherited or default one is inherited again. Read-only attributes are left alone.

#include <string>

#include "editing/KeptValue.h"
#include "editing/LAction.h"

namespace plx {

class ChangeAttributeAction : public NodeAction {
public:
    // Acts on the very note given.
    ChangeAttributeAction(Node* note, std::string const& attribute, std::string const& value);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    std::string value_;
    KeptValue oldValue_;
    std::string attribute_;
};

}  // namespace plx
