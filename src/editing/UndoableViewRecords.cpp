/*
 * Holds four kinds of record that share one shape: UndoFor builds and files, Again builds a record
 * for the same target, and Perform applies. Expansion and tab records save no state and simply
 * repeat their call on the target. View state and text records copy what they find when built, so
 * Again must run before Perform to catch what is about to be replaced. Views are held weakly and
 * locked for each use.
 */
#include "editing/UndoableViewRecords.h"

#include "document/PlxDocument.h"
#include "model/ChangeFacet.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "platform/core/NotificationCenter.h"

namespace plx {

std::shared_ptr<UndoableExpand> UndoableExpand::UndoFor(NodeVector const& notes,
                                                        std::weak_ptr<UndoExpandTarget> target,
                                                        platform::UndoManager* manager,
                                                        std::string const& name) {
    return File(std::make_shared<UndoableExpand>(notes, std::move(target), manager), name);
}

UndoableExpand::UndoableExpand(NodeVector const& notes, std::weak_ptr<UndoExpandTarget> target,
                               platform::UndoManager* manager)
    : PlxSnapshot(notes, manager), target_(std::move(target)) {}

std::shared_ptr<UndoableExpand> UndoableExpand::Again() const {
    return std::make_shared<UndoableExpand>(Nodes(), target_, UndoManager());
}

// Undo and redo make the same call with the same notes; which way each note goes is left to the
// target.
void UndoableExpand::Perform() {
    if (Nodes().empty()) return;
    if (auto target = target_.lock()) target->DoExpand(Nodes());
}

std::shared_ptr<UndoableCloseTab> UndoableCloseTab::UndoFor(std::shared_ptr<UndoTab> tab,
                                                            std::weak_ptr<UndoTabBar> tabView,
                                                            platform::UndoManager* manager,
                                                            std::string const& name) {
    return File(std::make_shared<UndoableCloseTab>(std::move(tab), std::move(tabView), manager),
                name);
}

UndoableCloseTab::UndoableCloseTab(std::shared_ptr<UndoTab> tab, std::weak_ptr<UndoTabBar> tabView,
                                   platform::UndoManager* manager)
    : PlxSnapshot(NodeVector(), manager), tab_(std::move(tab)), tabView_(std::move(tabView)) {}

std::shared_ptr<UndoableCloseTab> UndoableCloseTab::Again() const {
    // The tab is shared between records, so a closed tab stays alive as long as one of them holds
    // it, while the tab bar is not kept alive.
    return std::make_shared<UndoableCloseTab>(tab_, tabView_, UndoManager());
}

void UndoableCloseTab::Perform() {
    if (!tab_) return;
    if (auto bar = tabView_.lock()) bar->InsertTab(tab_);
}

std::shared_ptr<UndoableViewState> UndoableViewState::UndoFor(std::weak_ptr<UndoViewStateView> view,
                                                              platform::UndoManager* manager,
                                                              std::string const& name) {
    return File(std::make_shared<UndoableViewState>(std::move(view), manager), name);
}

UndoableViewState::UndoableViewState(std::weak_ptr<UndoViewStateView> view,
                                     platform::UndoManager* manager)
    : PlxSnapshot(NodeVector(), manager), view_(std::move(view)) {
    // If the view is already gone, no state is saved and Perform has nothing to restore.
    if (auto shown = view_.lock()) viewState_ = shown->CopyViewState();
}

std::shared_ptr<UndoableViewState> UndoableViewState::Again() const {
    // The saved state is not passed on: the new record copies the view's present state, which is
    // what the opposite step needs.
    return std::make_shared<UndoableViewState>(view_, UndoManager());
}

void UndoableViewState::Perform() {
    auto view = view_.lock();
    if (!view || !viewState_) return;
    view->RestoreSavedViewState(*viewState_);
    // Layout follows the restore so that it works from the restored state.
    view->DoLayout();
}

std::shared_ptr<UndoableTextChange> UndoableTextChange::UndoFor(Node* note,
                                                                platform::UndoManager* manager,
                                                                std::string const& name) {
    return File(std::make_shared<UndoableTextChange>(note, manager), name);
}

UndoableTextChange::UndoableTextChange(Node* note, platform::UndoManager* manager)
    : PlxSnapshot(NodeVector(), manager), node_(note) {
    // A note without content leaves text_ unset. Should it have content by the time of Perform,
    // that content is replaced by an empty one.
    if (Content const* content = note ? note->GetContent() : nullptr) text_.emplace(*content);
}

std::shared_ptr<UndoableTextChange> UndoableTextChange::Again() const {
    return std::make_shared<UndoableTextChange>(node_, UndoManager());
}

void UndoableTextChange::Perform() {
    Content* content = node_ ? node_->GetContent() : nullptr;
    // With no content to write into, the record stops before any change is announced or notice
    // posted.
    if (!content) return;
    *content = text_ ? *text_ : Content();
    node_->Changed(kChangedContent);
    // This local pointer keeps the document alive while the notice, which is given only its plain
    // address, is being posted. Without a document the sender is null.
    std::shared_ptr<PlxDocument> document = NodeFacade(node_).GetDocument();
    platform::Notification notice;
    notice.name = kTextHasChanged;
    notice.object = document.get();
    platform::NotificationCenter::Default().Post(notice);
}

}  // namespace plx
