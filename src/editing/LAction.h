#pragma once

// The base of every editing action: what one change needs to be made and taken back, and a flag
// that says which of the two was done last.
//
// An action is used in one of three ways: posted (Hypertext::PostAction performs it once and
// deletes it, no undo), handed to the undo bridge (UndoableLAction, which owns it and performs a
// fresh copy of it on every undo and redo), or used in place (Redo, then destroyed).
//
// Every action class handed to the undo bridge returns a full copy from Clone, so that a copy's
// RedoSelf runs again after a copy's UndoSelf: what UndoSelf needs is taken in the constructor or
// kept by the first RedoSelf in fields the copy carries.
//
// Ownership: an action owns its own fields only; notes are held by pointer and never freed
// (deleting hides them). One thread at a time; the interface's actions run on the main thread.

#include <memory>

namespace plx {

class Node;

class LAction {
public:
    explicit LAction(bool done) : done_(done) {}
    LAction(LAction const&) = default;
    LAction& operator=(LAction const&) = default;
    virtual ~LAction() = default;

    virtual void Finalize() {}
    // A new action of the same class and state, the done flag included; null for actions that
    // are only posted or used in place.
    virtual std::unique_ptr<LAction> Clone() const { return nullptr; }
    // Makes the change unless it is in effect; done afterwards either way.
    virtual void Redo();
    // Takes the change back when it is in effect; not done afterwards either way.
    virtual void Undo();
    virtual bool IsPostable() const { return true; }
    virtual bool CanRedo() const { return !done_; }
    virtual bool CanUndo() const { return done_; }
    bool IsDone() const { return done_; }

protected:
    virtual void RedoSelf() = 0;
    virtual void UndoSelf() = 0;
    void SetDone(bool done) { done_ = done; }

private:
    bool done_;
};

// An action centred on one note, held as the original of the note given (an alias stands for
// its original); subclasses that act on the very note given overwrite it.
class NodeAction : public LAction {
public:
    NodeAction(Node* note, bool done);

    Node* GetNode() const { return node_; }

protected:
    Node* node_;
};

}  // namespace plx
