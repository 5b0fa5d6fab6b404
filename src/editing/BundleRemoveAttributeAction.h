#pragma once

// Removes several notes' own values of one attribute, so that they inherit again; undo writes
// back the own values they had (notes that inherited keep inheriting).

#include <string>
#include <unordered_map>

#include "editing/KeptValue.h"
#include "editing/NodeBundleAction.h"

namespace plx {

class BundleRemoveAttributeAction : public NodeBundleAction {
public:
    BundleRemoveAttributeAction(NodeVector const& notes, std::string const& attribute);

    void DoOne(Node* note) override;
    void UndoOne(Node* note) override;

private:
    // The change of the attribute's own facets, then of the note.
    void Announce(Node* note) const;

    std::string attribute_;
    std::unordered_map<Node*, KeptValue> oldValues_;
};

}  // namespace plx
