#pragma once

// The application's main window: the map of one document's top notes in a scroll area, with
// Save (Ctrl+S), Undo (Ctrl+Z), Redo (Shift+Ctrl+Z) and one action per map command, performed
// through the map's controller. Empty until a document is opened.
//
// The map comes with its chrome, wired through the window's coordinator: the breadcrumb bar
// above the view pane (no height while the root is shown), the backdrop behind the map (the
// scroll area over it lets it show through), the hover panel inside the map, and the progress
// bar below the pane (no height until an operation shows it).
//
// The window is the document's main window while it shows it: the document's work (agents,
// rules, autosave) starts when the map is shown and stops when the window goes. The map view
// recycles its item views into the document's pool, so the map goes first and the document,
// which drains the pool, after it.
//
// Main thread only.

#include <QMainWindow>

class QAction;

#include <memory>
#include <string>

#include "document/DocumentWindow.h"

namespace plx {

class BackdropView;
class BreadcrumbView;
class MapScrollArea;
class PlxMapViewController;
class PlxDocument;
class PlxMap;
class PlxMapCoordinator;
class PlxHintView;
class PlxProgressBarView;

class PlxMainWindow : public QMainWindow, public DocumentWindow {
    Q_OBJECT
public:
    explicit PlxMainWindow(QWidget* parent = nullptr);
    ~PlxMainWindow() override;

    // Reads the document file and shows its map, replacing what the window showed; false, with
    // the reader's message, when the file cannot be read (the window keeps what it had).
    bool OpenDocument(std::string const& path, std::string* error);
    PlxDocument* Document() const { return document_.get(); }
    PlxMap* Map() const { return map_; }
    MapScrollArea* ScrollArea() const { return scrollArea_; }
    // The chrome; null while no document is open.
    PlxMapCoordinator* Coordinator() const;
    BreadcrumbView* Breadcrumbs() const { return breadcrumbs_; }
    BackdropView* Backdrop() const { return backdrop_; }
    PlxProgressBarView* ProgressBar() const { return progressBar_; }

    // What Ctrl+S and Ctrl+Z do. Saving an untitled document, or one that cannot be written,
    // reports the error on standard error and answers false.
    bool Save();
    void Undo();
    void Redo();
    // A map command's action: validated along the responder chain from the first responder (the
    // map when there is none), then performed; false when refused or unanswered.
    bool PerformCommand(QAction& item);
    PlxMapViewController* MapController() const { return controller_.get(); }

    // --- What the document asks of its window. ---
    void PerformClose() override { close(); }
    // A read replaces the notes: the map lets go of the old ones while they still exist, then
    // shows the new root.
    void ResetLayout() override;
    void SetParent(Node* root) override;

private:
    // Takes the map and the document down in that order; the window is empty after.
    void CloseDocument();

    // Makes the central widget: the breadcrumbs, the view pane and the progress bar, top down.
    void BuildChrome();

    std::shared_ptr<PlxDocument> document_;
    // The map refers to it weakly; the window takes the map down before it.
    std::unique_ptr<PlxMapViewController> controller_;
    // All owned by the central widget, the map by the scroll area.
    MapScrollArea* scrollArea_ = nullptr;
    PlxMap* map_ = nullptr;
    BreadcrumbView* breadcrumbs_ = nullptr;
    BackdropView* backdrop_ = nullptr;
    PlxHintView* hintView_ = nullptr;  // owned by the view pane
    PlxProgressBarView* progressBar_ = nullptr;
};

}  // namespace plx
