#pragma once

// The base of the text pane controller's helpers: each reaches the controller, its text view,
// its map view and the viewed note through it. The controller owns its helpers, so the back
// reference never outlives it; SetController(nullptr) cuts it early.
//
// Main thread only.

class QWidget;

namespace plx {

class Node;
class PlxMap;
class PlxTextView;
class TextPaneController;

namespace platform {
class UndoManager;
}

class PlxTextPaneHelper {
public:
    explicit PlxTextPaneHelper(TextPaneController& controller) : controller_(&controller) {}
    virtual ~PlxTextPaneHelper() = default;
    PlxTextPaneHelper(PlxTextPaneHelper const&) = delete;
    PlxTextPaneHelper& operator=(PlxTextPaneHelper const&) = delete;

    TextPaneController* Controller() const { return controller_; }
    void SetController(TextPaneController* controller) { controller_ = controller; }

    // Each null without a controller.
    PlxTextView* TextView() const;
    PlxMap* MapView() const;
    Node* Viewing() const;
    // The pane (popovers are shown beside it).
    QWidget* NearbyView() const;
    // The window's undo manager.
    platform::UndoManager* UndoManager() const;
    // The controller reloads the viewed note's text.
    void UpdateText() const;

private:
    TextPaneController* controller_;
};

}  // namespace plx
