#pragma once

// The null document's selection: nothing is ever selected.

#include "model/SelectionPolicy.h"

namespace plx {

class NoSelectionPolicy : public SelectionPolicy {
public:
    NoSelectionPolicy() : SelectionPolicy(nullptr) {}

    Node* GetSelectedCell() const override { return nullptr; }
    void ClearSelection() override {}
    void Deselect(Node const*) override {}
    bool IsSelected(Node const*) const override { return false; }
};

}  // namespace plx
