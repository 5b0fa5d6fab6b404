/*
 * Holds one open document at a time and the views that show it. OpenDocument reads the file,
 * closes the previous document, builds a new set of views and points the map at the document's
 * root; CloseDocument takes it all down in a fixed order. The views therefore live only as long as
 * their document, and methods that use the map or the document check for null first. Map commands
 * travel as actions through PerformCommand to the responder chain.
 */
#include "app/PlxMainWindow.h"

#include <QAction>
#include <QGridLayout>
#include <QKeySequence>
#include <QVBoxLayout>

#include <cstdio>
#include <optional>
#include <string>

#include "PlxBuildConfig.h"
#include "app/MapScrollArea.h"
#include "document/PlxDocument.h"
#include "mapdraw/PlxHintView.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapinteraction/PlxMapViewControllerAction.h"
#include "mapview/BackdropView.h"
#include "mapview/BreadcrumbView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapCoordinator.h"
#include "mapview/PlxMapCoordinatorHover.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/PlxProgressBarView.h"
#include "mapview/RecyclingPool.h"
#include "model/Hypertext.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/Responder.h"

namespace plx {

namespace {

// The clipboard's keys, until the menus carry them.
std::optional<QKeySequence> MainWindowShortcutFor(std::string const& selector) {
    if (selector == "copy:") return QKeySequence(QKeySequence::Copy);
    if (selector == "cut:") return QKeySequence(QKeySequence::Cut);
    if (selector == "paste:") return QKeySequence(QKeySequence::Paste);
    if (selector == "selectAll:") return QKeySequence(QKeySequence::SelectAll);
    return std::nullopt;
}

}  // namespace

PlxMainWindow::PlxMainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Plenthorn " PLX_VERSION_STRING));
    resize(800, 600);
    auto* save = new QAction(tr("Save"), this);
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, [this] { Save(); });
    auto* undo = new QAction(tr("Undo"), this);
    undo->setShortcut(QKeySequence::Undo);
    connect(undo, &QAction::triggered, this, [this] { Undo(); });
    auto* redo = new QAction(tr("Redo"), this);
    redo->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z));
    connect(redo, &QAction::triggered, this, [this] { Redo(); });
    // Qt honours an action's shortcut only once the action belongs to a widget, so without this
    // the keys would do nothing.
    addActions({save, undo, redo});
    // Until the menus come, one action per registered map command, named after it.
    RegisterMapViewCommands();
    for (MapViewCommandClass const& command : MapViewCommandClasses()) {
        auto* item = new QAction(QString::fromStdString(command.selector), this);
        item->setObjectName(QString::fromStdString(command.selector));
        // PerformCommand reads this name back to know which command to send.
        platform::Responder::SetActionName(*item, command.selector);
        if (std::optional<QKeySequence> key = MainWindowShortcutFor(command.selector))
            item->setShortcut(*key);
        connect(item, &QAction::triggered, this, [this, item] { PerformCommand(*item); });
        addAction(item);
    }
}

// Runs while the window is still whole, since closing takes out the central widget and unregisters
// the window from the document. It does nothing if the document was closed already.
PlxMainWindow::~PlxMainWindow() { CloseDocument(); }

// The new file is read in full before the current document is touched, so a failed read returns
// false with the old document still open. `error` may be null.
bool PlxMainWindow::OpenDocument(std::string const& path, std::string* error) {
    platform::AssertMainThread();
    std::shared_ptr<PlxDocument> document = PlxDocument::Create();
    document->SetFileType(PlxDocument::kDocumentType);
    std::string message;
    if (!document->ReadFromPath(path, PlxDocument::kDocumentType, &message)) {
        if (error) *error = message;
        return false;
    }
    // Must come before document_ is assigned, because it closes whatever document_ holds.
    CloseDocument();
    document_ = std::move(document);
    setWindowTitle(QString::fromStdString(document_->DisplayName()));

    // Creates map_ and scrollArea_, which the lines below use without a check.
    BuildChrome();
    map_->ItemManager()->SetRecyclingPool(RecyclingPool::Of(document_->GetRecyclingPool()));
    map_->SetUndoManager(document_->UndoManager());
    // Keys go to the map: a click that gives the scroll area Qt's focus gives it to the map.
    scrollArea_->setFocusProxy(map_);
    document_->AddWindowController(this);
    // The map gets its recycling pool and undo manager before it is given anything to show.
    SetParent(document_->GetHypertext()->Root());
    document_->WindowDidLoad();
    platform::Responder::MakeFirstResponder(this, map_);
    return true;
}

// Builds the widgets first and then wires them to a fresh controller and its coordinator. From top
// to bottom the column holds breadcrumbs, the map pane and a progress bar. The chrome has no
// parent until setCentralWidget takes it over; deleting it later deletes the widgets inside.
void PlxMainWindow::BuildChrome() {
    controller_ = std::make_unique<PlxMapViewController>();
    PlxMapCoordinator* coordinator = controller_->GetCoordinator();
    auto* chrome = new QWidget;
    auto* column = new QVBoxLayout(chrome);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    breadcrumbs_ = new BreadcrumbView(QRectF(0, 0, width(), 0), chrome);
    // Starts with no height, as the progress bar does, so neither takes room from the map at
    // first.
    breadcrumbs_->setFixedHeight(0);
    column->addWidget(breadcrumbs_);

    // The view pane: the scroll area lies over the backdrop in one cell, and its viewport
    // paints nothing of its own, so the container's background shows behind the notes.
    auto* pane = new QWidget(chrome);
    auto* stack = new QGridLayout(pane);
    stack->setContentsMargins(0, 0, 0, 0);
    backdrop_ = new BackdropView(QRectF(), pane);
    scrollArea_ = new MapScrollArea(pane);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->viewport()->setAutoFillBackground(false);
    stack->addWidget(backdrop_, 0, 0);
    stack->addWidget(scrollArea_, 0, 0);
    scrollArea_->raise();
    // The first-use hints lie over the map and let every press through to it.
    hintView_ = new PlxHintView(QRectF(), pane);
    hintView_->SetHidden(true);
    stack->addWidget(hintView_, 0, 0);
    hintView_->raise();
    // The stretch of 1 gives the pane whatever height the two fixed bars leave.
    column->addWidget(pane, 1);

    progressBar_ = new PlxProgressBarView(QRectF(), chrome);
    progressBar_->setFixedHeight(0);
    column->addWidget(progressBar_);
    setCentralWidget(chrome);

    map_ = new PlxMap(QRectF(0, 0, 1, 1));
    scrollArea_->setWidget(map_);
    // The scroll area has its content fill its background; the map lets the backdrop show.
    map_->setAutoFillBackground(false);
    // Commands the map does not handle pass on to the scroll area.
    map_->SetNextResponder(scrollArea_);
    controller_->SetMapView(map_);
    breadcrumbs_->SetMapView(map_);
    coordinator->SetBackdrop(backdrop_);
    coordinator->SetHintView(hintView_);
    hintView_->SetViewType(0);
    coordinator->SetBreadcrumbView(breadcrumbs_);
    coordinator->SetProgressBarView(progressBar_);
    coordinator->Hover()->InstallHoverView(*map_);
    // Comes last, when the coordinator has been given the map, backdrop, hints, breadcrumbs,
    // progress bar and hover view.
    coordinator->AwakeFromNib();
}

// Null while no document is open, as the controller is made and dropped with the views.
PlxMapCoordinator* PlxMainWindow::Coordinator() const {
    return controller_ ? controller_->GetCoordinator() : nullptr;
}

void PlxMainWindow::ResetLayout() {
    if (map_) map_->SetParent(nullptr);
}

// Shows `root` in the map. The map switches document first when the root belongs to another one; a
// null root clears the container and leaves the map's document as it is.
void PlxMainWindow::SetParent(Node* root) {
    if (!map_) return;
    Hypertext* notes = root ? NodeFacade(root).GetHypertext() : nullptr;
    if (notes && notes != map_->Document()) map_->SetDocument(notes);
    map_->SetParent(root);
}

// Returns false both when nothing is open and when writing fails; only a failure prints a message.
bool PlxMainWindow::Save() {
    if (!document_) return false;
    std::string error;
    if (document_->Save(&error)) return true;
    std::fprintf(stderr, "plenthorn: could not save: %s\n", error.c_str());
    return false;
}

void PlxMainWindow::Undo() {
    if (!document_) return;
    platform::UndoManager* undo = document_->UndoManager();
    if (undo->CanUndo()) undo->Undo();
}

void PlxMainWindow::Redo() {
    if (!document_) return;
    platform::UndoManager* undo = document_->UndoManager();
    if (undo->CanRedo()) undo->Redo();
}

// Starts from the window's first responder, or from the map when there is none. The command is
// validated against that starting point before it is sent, and the result is false if validation
// refuses it or no responder performs it.
bool PlxMainWindow::PerformCommand(QAction& item) {
    platform::Responder* start = platform::Responder::FirstResponder(this);
    if (!start) start = map_;
    if (!start || !platform::Responder::ValidateAction(item, start)) return false;
    return start->TryToPerform(platform::Responder::ActionName(item), &item);
}

// The order matters: the document, coordinator and map are told of the closing while the views
// still exist, then the views go, then the controller, and the document is let go last. A second
// call returns at once.
void PlxMainWindow::CloseDocument() {
    if (!document_) return;
    document_->Closing(this);
    PlxMapCoordinator* coordinator = controller_->GetCoordinator();
    coordinator->Closing();
    if (map_) map_->WillClose();
    // The hover panel belongs to its controller, not to the map it lies in.
    coordinator->Hover()->RemoveHoverView();
    // takeCentralWidget passes ownership to the caller, hence the delete. The raw pointers below
    // are cleared because their widgets died with the chrome, and the null checks elsewhere rely
    // on that.
    delete takeCentralWidget();  // the chrome, the scroll area, and the map with it
    scrollArea_ = nullptr;
    map_ = nullptr;
    breadcrumbs_ = nullptr;
    backdrop_ = nullptr;
    progressBar_ = nullptr;
    controller_.reset();
    // Undoes the AddWindowController from OpenDocument before this window drops its share of the
    // document.
    document_->RemoveWindowController(this);
    document_->Closed();
    document_.reset();
}

}  // namespace plx
