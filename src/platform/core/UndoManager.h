#pragma once

// The undo manager of one document, shared by its windows: stacks of groups of entries, each
// entry an operation with one argument that the manager keeps alive until the entry is dropped.
//
// Routing. An entry registered while an undo runs goes to the redo stack, one registered while a
// redo runs goes to the undo stack; any other registration goes to the undo stack and clears the
// redo stack (its entries, and what they keep alive, are released).
//
// Groups. Everything registered while one user event is handled forms one group, undone and
// redone together (its entries in reverse order of registration). The group opens with its first
// registration and closes when the event ends: the event loop and each drain of the main queue
// call EndEventGroups (tests call it or CloseGroup). Undo and Redo close an open group first.
// SetActionName names the group being made; the name of a group that is undone names the redo
// group its undo makes, and the other way round.
//
// Records that refer back to the manager hold it weakly (Weak()): the reference reads as null
// once the manager has gone.
//
// Main thread only, every member but the constructor, the destructor and RemoveAllActions (the
// entries run the editing actions, which are main-thread work). A manager may be released on
// another thread only when nothing of its entries needs the main thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plx::platform {

class UndoManager {
public:
    using Argument = std::shared_ptr<void>;
    using Operation = std::function<void(Argument const&)>;

    UndoManager();
    ~UndoManager();
    UndoManager(UndoManager const&) = delete;
    UndoManager& operator=(UndoManager const&) = delete;

    // An entry: `operation` is called with `argument` when the entry is undone (or redone).
    void RegisterUndo(Operation operation, Argument argument);
    // The same for a message to a target that is also the argument (the usual undo record).
    template <class Target>
    void RegisterUndo(std::shared_ptr<Target> const& target, void (Target::*message)()) {
        RegisterUndo([message](Argument const& a) { (static_cast<Target*>(a.get())->*message)(); },
                     target);
    }

    // Names the group being made (while undoing or redoing: the group going to the other stack).
    void SetActionName(std::string const& name);

    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    // The closed groups on each stack.
    std::size_t UndoCount() const { return undo_.size(); }
    std::size_t RedoCount() const { return redo_.size(); }
    bool IsUndoing() const { return state_ == State::kUndoing; }
    bool IsRedoing() const { return state_ == State::kRedoing; }
    // The names of the groups the next Undo and Redo work on; "" when none.
    std::string UndoActionName() const;
    std::string RedoActionName() const;
    // The menu titles: "Undo" or "Redo", followed by a space and the name when there is one.
    std::string UndoMenuItemTitle() const;
    std::string RedoMenuItemTitle() const;

    // Closes the open group, if any, onto the stack it belongs to.
    void CloseGroup();
    // The end of a user event: closes the open group of every undo manager.
    static void EndEventGroups();

    // Drops every entry of both stacks and the open group, releasing their arguments. Also on the
    // thread that releases the document object, which empties its manager before its notes go.
    void RemoveAllActions();

    // A reference that reads as null once this manager has gone.
    std::weak_ptr<UndoManager> Weak() const { return self_; }

private:
    struct Entry {
        Operation operation;
        Argument argument;
    };
    struct Group {
        std::string name;
        std::vector<Entry> entries;
    };
    enum class State { kIdle, kUndoing, kRedoing };

    void Run(std::vector<Group>& from, std::vector<Group>& to, State state);
    Group const* Top(std::vector<Group> const& stack) const;
    void Clear();

    std::vector<Group> undo_;
    std::vector<Group> redo_;
    // The group that registrations outside undo and redo fill until the event ends.
    std::unique_ptr<Group> open_;
    // While an undo or redo runs: the group bound for the other stack.
    Group* collecting_ = nullptr;
    State state_ = State::kIdle;
    std::shared_ptr<UndoManager> self_;
};

}  // namespace plx::platform
