#include "platform/core/UndoManager.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "platform/core/MainQueue.h"
#include "platform/core/UndoRegistrations.h"

namespace plx::platform {

namespace {

// Every live undo manager, for the end of a user event. A document object, and its manager with
// it, may be made or released on any thread; the manager's work is main-thread work.
struct LiveManagers {
    std::mutex mutex;
    std::vector<UndoManager*> managers;
};

LiveManagers& Live() {
    static auto* live = new LiveManagers;  // never destroyed: managers may outlive statics
    return *live;
}

// Registrations happen on the main thread only.
std::uint64_t registrations = 0;

}  // namespace

std::uint64_t UndoRegistrationCount() {
    AssertMainThread();
    return registrations;
}

UndoManager::UndoManager() : self_(this, [](UndoManager*) {}) {
    std::lock_guard<std::mutex> hold(Live().mutex);
    Live().managers.push_back(this);
}

UndoManager::~UndoManager() {
    {
        std::lock_guard<std::mutex> hold(Live().mutex);
        auto& managers = Live().managers;
        managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
    }
    self_.reset();
    Clear();
}

void UndoManager::RegisterUndo(Operation operation, Argument argument) {
    AssertMainThread();
    Entry entry{std::move(operation), std::move(argument)};
    if (collecting_) {
        collecting_->entries.push_back(std::move(entry));
        return;
    }
    if (!open_) open_ = std::make_unique<Group>();
    open_->entries.push_back(std::move(entry));
    ++registrations;
    // Released outside the member, so that what the entries keep alive may touch the manager.
    std::vector<Group> dropped = std::move(redo_);
    redo_.clear();
}

void UndoManager::SetActionName(std::string const& name) {
    AssertMainThread();
    if (collecting_)
        collecting_->name = name;
    else if (open_)
        open_->name = name;
    else if (!undo_.empty())
        undo_.back().name = name;
}

void UndoManager::CloseGroup() {
    AssertMainThread();
    if (!open_) return;
    std::unique_ptr<Group> group = std::move(open_);
    if (!group->entries.empty()) undo_.push_back(std::move(*group));
}

void UndoManager::EndEventGroups() {
    AssertMainThread();
    std::lock_guard<std::mutex> hold(Live().mutex);
    for (UndoManager* manager : Live().managers) manager->CloseGroup();
}

void UndoManager::Run(std::vector<Group>& from, std::vector<Group>& to, State state) {
    AssertMainThread();
    if (state_ != State::kIdle) return;
    CloseGroup();
    if (from.empty()) return;
    Group group = std::move(from.back());
    from.pop_back();
    Group reverse{group.name, {}};
    state_ = state;
    collecting_ = &reverse;
    for (auto it = group.entries.rbegin(); it != group.entries.rend(); ++it)
        it->operation(it->argument);
    collecting_ = nullptr;
    state_ = State::kIdle;
    if (!reverse.entries.empty()) to.push_back(std::move(reverse));
    // `group` goes here: the entries just run release their arguments.
}

void UndoManager::Undo() { Run(undo_, redo_, State::kUndoing); }

void UndoManager::Redo() { Run(redo_, undo_, State::kRedoing); }

bool UndoManager::CanUndo() const { return !undo_.empty() || (open_ && !open_->entries.empty()); }

bool UndoManager::CanRedo() const { return !redo_.empty(); }

UndoManager::Group const* UndoManager::Top(std::vector<Group> const& stack) const {
    return stack.empty() ? nullptr : &stack.back();
}

std::string UndoManager::UndoActionName() const {
    if (open_ && !open_->entries.empty()) return open_->name;
    Group const* top = Top(undo_);
    return top ? top->name : std::string();
}

std::string UndoManager::RedoActionName() const {
    Group const* top = Top(redo_);
    return top ? top->name : std::string();
}

namespace {
std::string MenuTitle(char const* verb, std::string const& name) {
    return name.empty() ? std::string(verb) : std::string(verb) + " " + name;
}
}  // namespace

std::string UndoManager::UndoMenuItemTitle() const { return MenuTitle("Undo", UndoActionName()); }

std::string UndoManager::RedoMenuItemTitle() const { return MenuTitle("Redo", RedoActionName()); }

void UndoManager::RemoveAllActions() { Clear(); }

void UndoManager::Clear() {
    // Moved out first: releasing an argument may run code that reaches this manager.
    std::vector<Group> undo = std::move(undo_);
    std::vector<Group> redo = std::move(redo_);
    std::unique_ptr<Group> open = std::move(open_);
    undo_.clear();
    redo_.clear();
}

}  // namespace plx::platform
