/*
 * Passes each request straight to the text pane controller and keeps no copy of the answer; once
 * the back reference is null the getters give nullptr and UpdateText does nothing, so callers must
 * test what they get.
 */
#include "textpane/PlxTextPaneHelper.h"

#include "textpane/TextPaneController.h"

namespace plx {

PlxTextView* PlxTextPaneHelper::TextView() const {
    return controller_ ? controller_->TextView() : nullptr;
}

PlxMap* PlxTextPaneHelper::MapView() const {
    return controller_ ? controller_->MapView() : nullptr;
}

Node* PlxTextPaneHelper::Viewing() const { return controller_ ? controller_->Viewing() : nullptr; }

QWidget* PlxTextPaneHelper::NearbyView() const {
    return controller_ ? controller_->View() : nullptr;
}

platform::UndoManager* PlxTextPaneHelper::UndoManager() const {
    return controller_ ? controller_->UndoManager() : nullptr;
}

void PlxTextPaneHelper::UpdateText() const {
    if (controller_) controller_->UpdateText();
}

}  // namespace plx
