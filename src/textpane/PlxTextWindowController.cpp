#include "textpane/PlxTextWindowController.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "document/PlxDocument.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/TopLevelWindow.h"

namespace plx {

namespace {

// The open text windows, so a note's window is brought forward rather than opened twice.
std::vector<QPointer<PlxTextWindowController>>& OpenWindows() {
    static std::vector<QPointer<PlxTextWindowController>> windows;
    std::erase_if(windows, [](auto const& window) { return window.isNull(); });
    return windows;
}

}  // namespace

PlxTextWindowController* PlxTextWindowController::WindowFor(Node* note) {
    for (auto const& window : OpenWindows())
        if (window && window->note_ == note && !window->closed_) return window.data();
    return nullptr;
}

std::vector<PlxTextWindowController*> PlxTextWindowController::Open(NodeVector const& notes) {
    platform::AssertMainThread();
    std::vector<PlxTextWindowController*> opened;
    for (Node* note : notes) {
        if (opened.size() == kMostAtOnce) break;
        if (!note || NodeFacade(note).Invalid()) continue;
        PlxTextWindowController* window = WindowFor(note);
        if (!window) {
            window = platform::MakeTopLevelWindow<PlxTextWindowController>(note);
            OpenWindows().emplace_back(window);
        }
        window->show();
        window->raise();
        opened.push_back(window);
    }
    return opened;
}

PlxTextWindowController::PlxTextWindowController(Node* note)
    : note_(note), document_(NodeFacade(note).GetDocument()) {
    std::shared_ptr<PlxDocument> document = document_.lock();
    pane_ =
        std::make_unique<TextPaneController>(nullptr, document ? document->UndoManager() : nullptr);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(pane_->View());
    setWindowTitle(QString::fromStdString(NodeFacade(note).DisplayName()));
    resize(400, 500);
    pane_->UpdateFor({note});
    if (document) {
        document->WindowValet().Add(this, note);
        document->WindowValet().AddTextWindow(this);
    }
}

PlxTextWindowController::~PlxTextWindowController() { Detach(); }

void PlxTextWindowController::closeEvent(QCloseEvent* event) {
    Detach();
    QWidget::closeEvent(event);
}

void PlxTextWindowController::Detach() {
    if (closed_) return;
    closed_ = true;
    // The edit goes into the note before the window does.
    pane_->WillClose();
    if (std::shared_ptr<PlxDocument> document = document_.lock()) {
        document->WindowValet().Remove(this, note_);
        document->WindowValet().RemoveTextWindow(this);
    }
}

void PlxTextWindowController::Close() { close(); }

void PlxTextWindowController::OrderBelow(DocumentWindow* /*window*/) { lower(); }

}  // namespace plx
