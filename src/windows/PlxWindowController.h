#pragma once

// The controller of one document window, and the window itself: the tab bar above the breadcrumbs,
// a split view with the view pane (the map view in its scroll area over the backdrop) and the text
// pane, whose error button opens the document's error popover, and the progress bar below. It
// connects the document to the window's coordinator when the window loads, chooses the container
// the window first shows, passes the window's commands to the coordinator part that serves each,
// validates them, and keeps the document informed as the window becomes main and as it closes.
//
// The window is made unloaded; LoadWindow (or anything that needs the views) loads it once: the
// coordinator gets the document and the window's number, which finds this window's saved frame
// and tabs; the root is shown unless saved tabs chose their own containers. A window made for a
// view state (UseViewState) loads first and then opens on that state alone.
//
// Above the tab bar, the window's toolbar holds the view-type control ("Views"): the type shown
// checked, one not built yet disabled; choosing a segment switches the view ("selectViewType:").
//
// The window's title is the document's name with Qt's edited mark ("[*]"), shown while the
// document has unsaved changes (UpdateEditedMark).
//
// The window ends its views' responder chain: commands that no view or controller answers reach
// the window's own (the tab and pane commands, Save, Undo, Redo), then the application's
// responder. Every registered map command is a window action named after its selector, and
// Save, Undo and Redo have their shortcuts; each is validated along the chain before it runs.
// The window's menu bar (File, Edit, Note, Arrange, View, Stamps, Window, Help) holds every map
// command a user chooses, each menu validated as it opens; Help's commands are the application's,
// answered at the end of the chain. Its Stamps menu lists the stamps of
// the window's own document: each window has a bar of its own, so each keeps its own menu.
//
// The window holds its document; the document knows its windows only as DocumentWindow. The map
// view goes before the document drains its pool of item views, so the window takes its views
// down first.
//
// Main thread only.

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "document/DocumentWindow.h"
#include "platform/qt/Responder.h"
#include "windows/VaskelView.h"

class QAction;
class QMenu;
class QScrollArea;
class QPrinter;
class QSplitter;
class QToolBar;
class QToolButton;

namespace plx {

namespace platform {
class DocumentQuestions;
}

class BackdropView;
class PlxHintView;
class PlxOverlayView;
class PlxParkingSpaceView;
class TextPaneController;
class BreadcrumbView;
class ColumnHeaderView;
class PlxDocument;
class PlxMap;
class PlxMapCoordinator;
class PlxMapCoordinatorTabs;
class PlxMapCoordinatorViewState;
class PlxMapViewController;
class PlxProgressBarView;
class PlxViewManager;
class StampMenuValet;
class VaskelBarView;
class ViewsControl;

// The menus others look for, by the tag their item carries (QAction property kMenuTagProperty).
enum class MenuTag : int {
    kStamps = 4,
    kFavorites = 42,
    kTemplates = 43,
};

class PlxWindowController : public QMainWindow,
                            public DocumentWindow,
                            public TabBarHost,
                            public platform::Responder {
    Q_OBJECT
public:
    // Made with its view manager's services (WindowServices): with them come the application's
    // parts, who answers its questions, the responder after it and who fills its favourites and
    // templates menus; without a manager, or with services that have none, the window has none.
    PlxWindowController(std::shared_ptr<PlxDocument> document, PlxViewManager* manager);
    ~PlxWindowController() override;

    PlxDocument* Document() const { return document_.get(); }
    int64_t WindowID() const { return windowId_; }
    void SetWindowID(int64_t id) override { windowId_ = id; }

    bool IsWindowLoaded() const { return loaded_; }
    void LoadWindow();
    // Loads the window and opens it on a copy of the state alone.
    void UseViewState(ViewState const& state);

    // --- The window's pieces; null before the window has loaded. ---
    PlxMap* Map() const { return map_; }
    PlxMapViewController* MapController() const { return controller_.get(); }
    PlxMapCoordinator* Coordinator() const;
    VaskelView* TabBar() const { return tabs_.get(); }
    VaskelBarView* TabBarView() const { return tabBarView_; }
    QSplitter* SplitView() const { return split_; }
    QWidget* TextPane() const { return textPane_; }
    // An edit in the text pane not stored yet goes into its note now.
    void CommitTextEditing();
    QScrollArea* ScrollArea() const { return scrollArea_; }
    ColumnHeaderView* ColumnHeader() const { return columnHeader_; }
    BackdropView* Backdrop() const { return backdrop_; }
    BreadcrumbView* Breadcrumbs() const { return breadcrumbs_; }
    PlxProgressBarView* ProgressBar() const { return progressBar_; }
    PlxHintView* HintView() const { return hintView_; }
    PlxParkingSpaceView* ParkingSpace() const { return parkingSpace_; }
    PlxOverlayView* Overlay() const { return overlay_; }
    // Shows the document's errors (showErrors:); enabled while there are some.
    QToolButton* ErrorButton() const { return errorButton_; }
    QToolBar* Toolbar() const { return toolbar_; }
    ViewsControl* Views() const { return views_; }

    // --- What the document asks of its window. ---
    // The shown container: the window's saved tabs when they were restored for this note's
    // document, else the note itself.
    void SetParent(Node* note) override;
    Node* Parent() const;
    void ResetLayout() override;
    void UpdateTabs() override;
    void ScrollTo(Node* note) override;
    void OpenTab(std::string const& view, Node* note) override;
    // The map keeps where it is in its container, so that the file opens there.
    void RecordShownPlaces() override;
    // Writes nothing to a stream whose fail or bad flag is set.
    void ExportTabs(std::ostream& out) const override;
    bool RulerIsVisible() const override;
    bool Record(WindowRecord& record) const override;
    void PerformClose() override { close(); }
    void WillClose() override;
    void Closing() override;
    void ShowWindow() override;
    // The document's name and its edited mark.
    void UpdateEditedMark() override;
    bool EditedMark() const override { return isWindowModified(); }
    void ShowSaveFailure(std::string const& message) override;
    void SetEditedMark(bool edited) override { setWindowModified(edited); }

    // --- Commands (menu actions by name, "becomeOutline:"). ---
    // Passed to the part that serves each, with the sender; false for one the window does not
    // know.
    bool PerformCommand(std::string const& action, QObject* sender);
    bool ForwardCommand(std::string const& action) override {
        return PerformCommand(action, nullptr);
    }
    // Validates the item whose action name it carries, naming the tab bar's toggle.
    bool ValidateMenuItem(QAction& item) override;
    // A window action: validated along the responder chain from the first responder (the map
    // when there is none), then performed; false when refused or unanswered.
    bool PerformCommand(QAction& item);
    // The font panel over this window; a font chosen goes as "changeFont:" (the panel its
    // sender) along the chain from the first responder, as a menu command would.
    void ShowFontPanel();
    // Print… and Page Setup…: the dialog asked about the window's printer, which keeps its
    // page setup; printing draws the window's focused text, else its whole map (the
    // coordinator's printing part). A print that fails shows its error; false then, and when
    // the dialog was cancelled.
    bool Print();
    bool PageSetup();
    enum class PrintStep { kPageSetup, kPrint };
    // Who shows the print and page setup dialogs for the printer: true when the user went on.
    // The window's services may give one (tests answer in its place); without, Qt's dialogs,
    // modal to the window.
    using PrintDialog = std::function<bool(PrintStep step, QPrinter& printer, QWidget* window)>;
    // The window's commands, and the document's that it serves.
    ActionHandler ActionFor(std::string_view name) const override;
    // What Ctrl+S, Ctrl+Z and Shift+Ctrl+Z do. Saving an untitled document asks where; a save
    // that fails shows its error and answers false.
    bool Save();
    // Asks where (window-modal) and saves there; the document's windows then show its new name.
    // False when the question was cancelled or the save failed (its error is shown).
    bool SaveAs();
    void Undo();
    void Redo();
    // The window's action for a command (its selector, "saveDocument:", "undo:", "redo:").
    QAction* ActionNamed(std::string_view name) const;

    // --- Menus. ---
    static constexpr char kMenuTagProperty[] = "plxTag";
    // The submenu whose item carries the tag; null for none.
    QMenu* MenuTagged(MenuTag tag) const;
    // Who fills a window's favourites and templates menus as they are about to show (the
    // application's, through the window's services).
    using MenuFiller = std::function<void(MenuTag tag, QMenu& menu)>;
    // Every window showing the hypertext (all windows for null) refills its Stamps menu from its
    // own document's stamps.
    static void UpdateStampMenus(Hypertext* hypertext);
    void UpdateStampMenu();

    // --- TabBarHost. ---
    Hypertext* TabDocument() const override;
    void ShowViewState(ViewState const& state) override;
    void OpenWindowFor(ViewState const& state) override;
    platform::UndoManager* TabUndoManager() const override;
    void SetHiddenTabBar(bool hidden) override;
    void TabsChanged() override;
    // The tab's view opens its settings (its drawing policy's EditSettings, with the map).
    void OpenSettings(VaskelTab& tab) override;
    // The tab's URL, as plain text, is all the clipboard holds.
    void CopyURL(ViewState const& state) override;
    std::shared_ptr<ViewState::PolicyTable const> TabPolicies() const override;

protected:
    // Closing the window tells the document (Closing), closes the coordinator, and takes the
    // views down.
    void closeEvent(QCloseEvent* event) override;
    // Becoming the active window makes this the document's current window.
    void changeEvent(QEvent* event) override;

private:
    // The text pane while it shows a note: the text commands chosen with the map in front go
    // there. Null otherwise.
    TextPaneController* TextPaneShowingANote() const;
    // Who answers the window's questions now (its services'); null for none.
    platform::DocumentQuestions* Questions() const;
    // The services' print dialog for the window's printer, else Qt's.
    bool AskPrintDialog(PrintStep step);
    void BuildChrome();
    // The window's actions: Save, Undo, Redo and one per registered map command.
    void MakeActions();
    // A window action sending the command, named after it.
    QAction* MakeWindowAction(QString const& title, std::string const& action);
    // The window's menus, each validated as it opens; a command the menus name that has no
    // action yet (one the window or the map's controller serves itself) gets one.
    void MakeMenus();
    void FillRecentMenu(QMenu& menu);
    void FillWindowMenu(QMenu& menu);
    // Validated as it opens; items with a key are on again once it has gone (a disabled action
    // hears no key).
    void ValidateAsItOpens(QMenu& menu);
    void ValidateMenu(QMenu& menu);
    // Where a command's chain starts: the first responder, else the map, else the window.
    platform::Responder* ChainStartFor(std::string_view name);
    void WindowDidBecomeMain();
    void TakeDown();
    PlxMapCoordinatorTabs* TabsPart() const;
    PlxMapCoordinatorViewState* ViewStatePart() const;

    std::shared_ptr<PlxDocument> document_;
    PlxViewManager* manager_;
    int64_t windowId_ = 0;
    bool loaded_ = false;
    bool closed_ = false;
    std::unique_ptr<PlxMapViewController> controller_;
    PlxMapCoordinator* coordinator_ = nullptr;  // made here, owned by controller_
    std::unique_ptr<StampMenuValet> stampValet_;
    std::shared_ptr<VaskelView> tabs_;
    // Owned by the central widget.
    VaskelBarView* tabBarView_ = nullptr;
    BreadcrumbView* breadcrumbs_ = nullptr;
    QSplitter* split_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    ColumnHeaderView* columnHeader_ = nullptr;
    BackdropView* backdrop_ = nullptr;
    PlxMap* map_ = nullptr;
    QWidget* textPane_ = nullptr;
    PlxProgressBarView* progressBar_ = nullptr;
    PlxHintView* hintView_ = nullptr;              // owned by the view pane
    PlxParkingSpaceView* parkingSpace_ = nullptr;  // owned by the view pane
    PlxOverlayView* overlay_ = nullptr;            // owned by the view pane
    QToolButton* errorButton_ = nullptr;           // owned by the text pane's view
    QToolBar* toolbar_ = nullptr;                  // owned by the window
    ViewsControl* views_ = nullptr;                // owned by the toolbar
    // Made when first asked for; keeps the page setup between prints.
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace plx
