#pragma once

// Snapshot records of views: expansion (each undo and redo toggles the same notes), tabs (close
// or re-insert the same tab), a view's state (restored, then laid out) and a note's text (put
// back, then the text-changed notice posted with the document object as its sender). A view that
// has gone reads as none and the record does nothing.

#include <memory>
#include <optional>
#include <string>

#include "editing/PlxSnapshot.h"
#include "editing/UndoViews.h"
#include "model/Content.h"

namespace plx {

class UndoableExpand : public PlxSnapshot<UndoableExpand> {
public:
    static std::shared_ptr<UndoableExpand> UndoFor(NodeVector const& notes,
                                                   std::weak_ptr<UndoExpandTarget> target,
                                                   platform::UndoManager* manager,
                                                   std::string const& name);
    UndoableExpand(NodeVector const& notes, std::weak_ptr<UndoExpandTarget> target,
                   platform::UndoManager* manager);
    std::shared_ptr<UndoableExpand> Again() const;
    void Perform() override;

private:
    std::weak_ptr<UndoExpandTarget> target_;
};

// Also for a new tab: undoing it closes the tab.
class UndoableCloseTab : public PlxSnapshot<UndoableCloseTab> {
public:
    static std::shared_ptr<UndoableCloseTab> UndoFor(std::shared_ptr<UndoTab> tab,
                                                     std::weak_ptr<UndoTabBar> tabView,
                                                     platform::UndoManager* manager,
                                                     std::string const& name);
    UndoableCloseTab(std::shared_ptr<UndoTab> tab, std::weak_ptr<UndoTabBar> tabView,
                     platform::UndoManager* manager);
    std::shared_ptr<UndoableCloseTab> Again() const;
    void Perform() override;

private:
    std::shared_ptr<UndoTab> tab_;
    std::weak_ptr<UndoTabBar> tabView_;
};

// Asking it for a record yields an UndoableCloseTab record.
class UndoableNewTab : public UndoableCloseTab {
public:
    using UndoableCloseTab::UndoableCloseTab;
};

class UndoableViewState : public PlxSnapshot<UndoableViewState> {
public:
    static std::shared_ptr<UndoableViewState> UndoFor(std::weak_ptr<UndoViewStateView> view,
                                                      platform::UndoManager* manager,
                                                      std::string const& name);
    UndoableViewState(std::weak_ptr<UndoViewStateView> view, platform::UndoManager* manager);
    std::shared_ptr<UndoableViewState> Again() const;
    void Perform() override;

private:
    std::unique_ptr<SavedViewState> viewState_;
    std::weak_ptr<UndoViewStateView> view_;
};

class UndoableTextChange : public PlxSnapshot<UndoableTextChange> {
public:
    // The notice posted when an undo or redo replaces a note's text.
    static constexpr char const* kTextHasChanged = "com.morlenby.plenthorn.textHasChanged";

    static std::shared_ptr<UndoableTextChange> UndoFor(Node* note, platform::UndoManager* manager,
                                                       std::string const& name);
    UndoableTextChange(Node* note, platform::UndoManager* manager);
    std::shared_ptr<UndoableTextChange> Again() const;
    void Perform() override;

private:
    Node* node_;
    std::optional<Content> text_;
};

}  // namespace plx
