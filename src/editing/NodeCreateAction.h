#pragma once

// Makes a new note in a container (or places notes that another piece of code made): the note is
// made, hidden, when the action is built (its container's on-add action runs then, once), shown
// and placed by Redo, hidden again by Undo. Several created notes stand in a row, 0.5 map units
// apart. The actor is asked to edit the name on the first Redo only.

#include <string>

#include "editing/LAction.h"
#include "editing/PlxActor.h"
#include "model/NodeVector.h"

namespace plx {

class NodeCreateAction : public NodeAction {
public:
    // No position: the first Redo chooses one near the elder.
    NodeCreateAction(std::string const& name, Node* parent, Node* elder, PlxActorRef actor);
    // At (x, y), after the child nearest to that point.
    NodeCreateAction(std::string const& name, Node* parent, double x, double y, PlxActorRef actor);
    // At (x, y) after the given elder (the map's form).
    NodeCreateAction(std::string const& name, Node* parent, Node* elder, double x, double y,
                     PlxActorRef actor);

    std::unique_ptr<LAction> Clone() const override;

    virtual Node* CreatedNode() const { return node_; }
    virtual void CreatedNode(Node* note);
    virtual void CreatedNodes(NodeVector const& notes) { created_ = notes; }
    // The child of the parent, adornments and separators left out, whose centre is nearest to
    // the point; the first of equally near ones. Null without one.
    virtual Node* FindNodeNear(Node const* parent, double x, double y) const;

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void Make(double x, double y);

    Node* parent_;
    Node* elder_;
    NodeVector created_;
    bool hasPosition_;
    double x_ = 0;
    double y_ = 0;
    std::string name_;
    bool editName_ = true;
    PlxActorRef actor_;
};

// Moves one note (the very note given: an alias moves itself) to another parent and place.
class NodeMoveAction : public NodeAction {
public:
    // After the new elder; the position is computed near it.
    NodeMoveAction(Node* note, Node* newParent, Node* newElder);
    // At (x, y); the elder follows from the map's reading order.
    NodeMoveAction(Node* note, Node* newParent, double x, double y);

    std::unique_ptr<LAction> Clone() const override;

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void RememberOld(Node* note, Node* newParent);

    Node* oldParent_ = nullptr;
    Node* newParent_ = nullptr;
    Node* oldElder_ = nullptr;
    Node* newElder_ = nullptr;
    double oldX_ = 0;
    double oldY_ = 0;
    double newX_ = 0;
    double newY_ = 0;
    bool wasHidden_ = false;
};

// Gives the very note given a new name.
class RenameAction : public NodeAction {
public:
    RenameAction(Node* note, std::string const& newName);

    std::unique_ptr<LAction> Clone() const override;

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    std::string oldName_;
    std::string newName_;
};

}  // namespace plx
