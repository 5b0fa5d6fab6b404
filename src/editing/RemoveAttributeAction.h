#pragma once

// Removes a note's own value of one attribute (the note inherits again); undo writes the old
// value back as its own when it was its own, and otherwise leaves it inheriting.

#include <string>

#include "editing/KeptValue.h"
#include "editing/LAction.h"

namespace plx {

class RemoveAttributeAction : public NodeAction {
public:
    // Acts on the note's original.
    RemoveAttributeAction(Node* note, std::string const& attribute);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void Announce() const;

    KeptValue oldValue_;
    std::string attribute_;
};

}  // namespace plx
