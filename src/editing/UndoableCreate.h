#pragma once

// Made right after notes were created: each undo or redo toggles them, hiding a shown note and
// showing a hidden one back under its remembered parent, after its remembered elder, at its
// remembered position (re-entering without the container's actions running again). One record moves
// between the stacks: its restore message files the record itself again.

#include <map>

#include "editing/PlxUndoable.h"

namespace plx {

class UndoableCreate : public PlxUndoable {
public:
    static std::shared_ptr<UndoableCreate> UndoFor(NodeVector const& notes,
                                                   platform::UndoManager* manager,
                                                   std::string const& name);
    UndoableCreate(NodeVector const& notes, platform::UndoManager* manager);

    // The restore message.
    void UndoCreate();
    void Perform() override;

private:
    struct Place {
        Node* parent = nullptr;
        Node* elder = nullptr;
        double x = 0;
        double y = 0;
    };
    std::map<Node*, Place> places_;
};

}  // namespace plx
