#pragma once

// What the snapshot records of views need of the views, and nothing more, so that the records
// live below the interface. Records hold views weakly (a closed window is not kept alive) and keep
// a tab alive, so that a closed tab can come back.

#include <memory>

#include "model/NodeVector.h"

namespace plx {

// A view whose commands expand and collapse notes.
class UndoExpandTarget {
public:
    virtual ~UndoExpandTarget() = default;
    // Toggles the expansion of each note.
    virtual void DoExpand(NodeVector const& notes) = 0;
};

// One tab of a tab bar.
class UndoTab {
public:
    virtual ~UndoTab() = default;
};

class UndoTabBar {
public:
    virtual ~UndoTabBar() = default;
    // Closes the tab when the bar holds it, inserts it otherwise.
    virtual void InsertTab(std::shared_ptr<UndoTab> const& tab) = 0;
};

// A view's state, copied: opaque to the records.
class SavedViewState {
public:
    virtual ~SavedViewState() = default;
};

class UndoViewStateView {
public:
    virtual ~UndoViewStateView() = default;
    virtual std::unique_ptr<SavedViewState> CopyViewState() const = 0;
    virtual void RestoreSavedViewState(SavedViewState const& state) = 0;
    virtual void DoLayout() = 0;
};

}  // namespace plx
