#pragma once

// Clean-ups rearrange the notes of one container on its map: a grid, a row, a column, the edges
// of a box, or positions scaled by a factor. The new positions are computed once, by the first
// Redo (Prepare), and every later Redo of the action or its copies uses them; Undo puts every
// note back at its old position.
//
// Which notes move: the container's children that are neither locked, adornments, separators,
// nor on an adornment with an agent query; when two or more of them are selected, only those.

#include <string>
#include <vector>

#include "editing/LAction.h"
#include "model/NodeVector.h"

namespace plx {

class NodeCleanupAction : public NodeAction {
public:
    // The grid.
    NodeCleanupAction(Node* container, double spacing, bool stagger);

    std::unique_ptr<LAction> Clone() const override;

    // An agent's clean-up after its update, done in place without undo: "grid" or "box" with a
    // spacing of 0.5; any other word does nothing.
    static void RunInPlace(Node* container, std::string const& cleanupAction);

    virtual void Prepare();
    virtual NodeVector MovedNodes(NodeVector const& adornments) const;
    virtual bool OnSmartAdornment(Node* note, NodeVector const& adornments) const;
    // Fewer notes move than the container has children.
    virtual bool OnlySelectedNotes(NodeVector const& notes) const;

protected:
    void RedoSelf() override;
    void UndoSelf() override;

    // The moving notes, their old positions recorded (new ones start there); empty when fewer
    // than `fewest` move.
    NodeVector TakeMovingNotes(std::size_t fewest = 1);
    // The new position of the i-th moving note.
    void Place(std::size_t i, double x, double y);
    double Spacing() const { return spacing_; }
    Node* Container() const { return container_; }
    void SetPrepared() { prepared_ = !notes_.empty(); }
    enum class Line { kRow, kColumn };
    void LineUp(Line line);

private:
    bool prepared_ = false;
    bool stagger_;
    double spacing_;
    Node* container_;
    std::vector<Node*> notes_;
    std::vector<double> newX_, newY_, oldX_, oldY_;
};

class NodeCleanupRowAction : public NodeCleanupAction {
public:
    NodeCleanupRowAction(Node* container, double spacing)
        : NodeCleanupAction(container, spacing, false) {}
    std::unique_ptr<LAction> Clone() const override;
    void Prepare() override;
};

class NodeCleanupColumnAction : public NodeCleanupAction {
public:
    NodeCleanupColumnAction(Node* container, double spacing)
        : NodeCleanupAction(container, spacing, false) {}
    std::unique_ptr<LAction> Clone() const override;
    void Prepare() override;
};

class NodeCleanupBoxAction : public NodeCleanupAction {
public:
    NodeCleanupBoxAction(Node* container, double spacing)
        : NodeCleanupAction(container, spacing, false) {}
    std::unique_ptr<LAction> Clone() const override;
    void Prepare() override;
};

class NodeNudgeAction : public NodeCleanupAction {
public:
    NodeNudgeAction(Node* container, double factor)
        : NodeCleanupAction(container, 0.5, false), factor_(factor) {}
    std::unique_ptr<LAction> Clone() const override;
    void Prepare() override;

private:
    double factor_;
};

}  // namespace plx
