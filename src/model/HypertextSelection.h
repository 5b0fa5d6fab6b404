#pragma once

// The document facade's view of the document's selection. Answers neutrally (null, 0, false, an
// empty vector) and does nothing when the facade is Invalid or the document has no policy.

#include <cstdint>
#include <memory>

#include "model/HypertextFacade.h"

namespace plx {

class SelectionPolicy;

class HypertextSelection : public HypertextFacade {
public:
    explicit HypertextSelection(Hypertext const* document) : HypertextFacade(document) {}
    explicit HypertextSelection(Node const* note) : HypertextFacade(note) {}

    // The selected notes in selection order.
    NodeVector SelectedNodes() const override;
    // The first selected note that is not hidden.
    Node* SelectedNode() const override;

    virtual void Clear() const;
    // The note when exactly one (visible) note is selected.
    virtual Node* OnlySelectedNode() const;
    virtual Node* AnchorNode() const;
    virtual void SetAnchorNode(Node* note) const;
    virtual uint32_t SelectionCount() const;
    virtual bool empty() const { return SelectionCount() == 0; }
    virtual signed char IsSelectingUp() const;
    virtual signed char IsSelectingDown() const;
    virtual void IsSelectingUp(signed char flag) const;
    virtual void IsSelectingDown(signed char flag) const;
    // The notes replace the selection.
    virtual void Select(NodeVector const& notes) const;
    // The document's policy; null when Invalid.
    virtual SelectionPolicy* Policy() const;
};

}  // namespace plx
