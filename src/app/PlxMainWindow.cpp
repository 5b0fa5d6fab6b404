#include "app/PlxMainWindow.h"

#include <QAction>
#include <QKeySequence>

#include <cstdio>

#include "PlxBuildConfig.h"
#include "app/MapScrollArea.h"
#include "document/PlxDocument.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapinteraction/PlxMapViewControllerAction.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/RecyclingPool.h"
#include "model/Hypertext.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/Responder.h"

namespace plx {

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
    addActions({save, undo, redo});
    // Until the menus come, one action per registered map command, named after it.
    RegisterMapViewCommands();
    for (MapViewCommandClass const& command : MapViewCommandClasses()) {
        auto* item = new QAction(QString::fromStdString(command.selector), this);
        item->setObjectName(QString::fromStdString(command.selector));
        platform::Responder::SetActionName(*item, command.selector);
        connect(item, &QAction::triggered, this, [this, item] { PerformCommand(*item); });
        addAction(item);
    }
}

PlxMainWindow::~PlxMainWindow() { CloseDocument(); }

bool PlxMainWindow::OpenDocument(std::string const& path, std::string* error) {
    platform::AssertMainThread();
    std::shared_ptr<PlxDocument> document = PlxDocument::Create();
    document->SetFileType(PlxDocument::kDocumentType);
    std::string message;
    if (!document->ReadFromPath(path, PlxDocument::kDocumentType, &message)) {
        if (error) *error = message;
        return false;
    }
    CloseDocument();
    document_ = std::move(document);
    setWindowTitle(QString::fromStdString(document_->DisplayName()));

    scrollArea_ = new MapScrollArea(this);
    map_ = new PlxMap(QRectF(0, 0, 1, 1));
    scrollArea_->setWidget(map_);
    setCentralWidget(scrollArea_);
    map_->SetNextResponder(scrollArea_);
    map_->ItemManager()->SetRecyclingPool(RecyclingPool::Of(document_->GetRecyclingPool()));
    map_->SetUndoManager(document_->UndoManager());
    controller_ = std::make_unique<PlxMapViewController>();
    controller_->SetMapView(map_);
    // Keys go to the map: a click that gives the scroll area Qt's focus gives it to the map.
    scrollArea_->setFocusProxy(map_);
    document_->AddWindowController(this);
    SetParent(document_->GetHypertext()->Root());
    document_->WindowDidLoad();
    platform::Responder::MakeFirstResponder(this, map_);
    return true;
}

void PlxMainWindow::ResetLayout() {
    if (map_) map_->SetParent(nullptr);
}

void PlxMainWindow::SetParent(Node* root) {
    if (!map_) return;
    Hypertext* notes = root ? NodeFacade(root).GetHypertext() : nullptr;
    if (notes && notes != map_->Document()) map_->SetDocument(notes);
    map_->SetParent(root);
}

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

bool PlxMainWindow::PerformCommand(QAction& item) {
    platform::Responder* start = platform::Responder::FirstResponder(this);
    if (!start) start = map_;
    if (!start || !platform::Responder::ValidateAction(item, start)) return false;
    return start->TryToPerform(platform::Responder::ActionName(item), &item);
}

void PlxMainWindow::CloseDocument() {
    if (!document_) return;
    document_->Closing(this);
    if (map_) map_->WillClose();
    delete takeCentralWidget();  // the scroll area, and the map with it
    scrollArea_ = nullptr;
    map_ = nullptr;
    controller_.reset();
    document_->RemoveWindowController(this);
    document_->Closed();
    document_.reset();
}

}  // namespace plx
