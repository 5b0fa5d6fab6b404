// The window's actions: Save, Undo and Redo with their shortcuts, and one action per registered
// map command, each validated along the responder chain before it runs.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <cstdio>

#include "document/PlxDocument.h"
#include "mapinteraction/PlxMapViewControllerAction.h"
#include "mapview/PlxMap.h"
#include "platform/core/Document.h"
#include "platform/core/DocumentController.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "windows/PlxViewManager.h"
#include "windows/PlxWindowController.h"
#include "windows/WindowServices.h"

namespace plx {

platform::DocumentQuestions* PlxWindowController::Questions() const {
    if (!manager_ || !manager_->Services().questions) return nullptr;
    return manager_->Services().questions();
}

QAction* PlxWindowController::MakeWindowAction(QString const& title, std::string const& action) {
    auto* item = new QAction(title, this);
    item->setObjectName(QString::fromStdString(action));
    platform::Responder::SetActionName(*item, action);
    connect(item, &QAction::triggered, this, [this, item] { PerformCommand(*item); });
    addAction(item);
    return item;
}

void PlxWindowController::MakeActions() {
    struct Fixed {
        char const* title;
        char const* action;
        QKeySequence shortcut;
    };
    Fixed const fixed[] = {
        {"Save", "saveDocument:", QKeySequence(QKeySequence::Save)},
        {"Save As…", "saveDocumentAs:", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S)},
        {"Undo", "undo:", QKeySequence(QKeySequence::Undo)},
        {"Redo", "redo:", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z)},
        {"Close", "performClose:", QKeySequence(Qt::CTRL | Qt::Key_W)},
        {"Page Setup…", "runPageLayout:", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_P)},
        {"Print…", "printDocument:", QKeySequence(QKeySequence::Print)},
        {"New", "newDocument:", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"Open…", "openDocument:", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"Quit", "terminate:", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    auto add = [this](QString const& title, std::string const& action) {
        return MakeWindowAction(title, action);
    };
    for (Fixed const& each : fixed) add(tr(each.title), each.action)->setShortcut(each.shortcut);
    // Whatever the map's command registry holds when the window is made, under its selector.
    RegisterMapViewCommands();
    for (MapViewCommandClass const& command : MapViewCommandClasses()) {
        if (ActionNamed(command.selector)) continue;
        add(QString::fromStdString(command.selector), command.selector);
    }
    // The map's clipboard commands, with their titles and keys, for the Edit menu; the other
    // map commands get theirs as the menus are made.
    Fixed const clipboard[] = {
        {"Cut", "cut:", QKeySequence(QKeySequence::Cut)},
        {"Copy", "copy:", QKeySequence(QKeySequence::Copy)},
        {"Paste", "paste:", QKeySequence(QKeySequence::Paste)},
        {"Select All", "selectAll:", QKeySequence(QKeySequence::SelectAll)},
    };
    for (Fixed const& each : clipboard) {
        if (QAction* item = ActionNamed(each.action)) {
            item->setText(tr(each.title));
            item->setShortcut(each.shortcut);
        }
    }
    MakeMenus();
}

platform::Responder* PlxWindowController::ChainStartFor(std::string_view name) {
    // The chain starts at the first responder; one that has left the window's views (a note's
    // view taken into a container) leads nowhere, and the map's chain is asked instead.
    platform::Responder* start = platform::Responder::FirstResponder(this);
    if (!start || !start->TargetForAction(name)) start = map_;
    if (!start || !start->TargetForAction(name)) start = this;
    return start;
}

void PlxWindowController::ValidateMenu(QMenu& menu) {
    for (QAction* item : menu.actions()) {
        if (item->menu() || item->isSeparator()) continue;
        // An item that sends no command (the window list, About) is the menu's own.
        std::string const name = platform::Responder::ActionName(*item);
        if (name.empty()) continue;
        platform::Responder::ValidateAction(*item, ChainStartFor(name));
    }
}

QAction* PlxWindowController::ActionNamed(std::string_view name) const {
    for (QAction* item : actions())
        if (platform::Responder::ActionName(*item) == name) return item;
    return nullptr;
}

bool PlxWindowController::PerformCommand(QAction& item) {
    platform::AssertMainThread();
    std::string const name = platform::Responder::ActionName(item);
    platform::Responder* start = ChainStartFor(name);
    bool const valid = platform::Responder::ValidateAction(item, start);
    // A disabled action hears no shortcut: one with a key stays on, and is validated each time.
    if (!item.shortcut().isEmpty()) item.setEnabled(true);
    if (!valid) return false;
    bool const performed = start->TryToPerform(name, &item);
    // The window may have closed (Close, Quit); one still open shows whether its document is
    // edited now.
    if (performed && document_ && !closed_) UpdateEditedMark();
    return performed;
}

bool PlxWindowController::SaveAs() {
    platform::AssertMainThread();
    platform::DocumentQuestions* questions = Questions();
    if (!document_ || !questions) return false;
    CommitTextEditing();
    std::string const path = questions->AskSavePath(*document_, platform::SaveKind::SaveAs);
    if (path.empty()) return false;
    std::string error;
    if (!document_->SaveAs(path, document_->FileType(), &error)) {
        questions->ShowError(*document_, error);
        return false;
    }
    // Every window of the document shows its new name.
    for (DocumentWindow* window : document_->WindowControllers()) window->UpdateEditedMark();
    UpdateEditedMark();
    return true;
}

bool PlxWindowController::Save() {
    platform::AssertMainThread();
    if (!document_) return false;
    CommitTextEditing();
    platform::DocumentQuestions* questions = Questions();
    std::string error;
    bool saved = false;
    if (document_->IsUntitled()) {
        std::string const path = questions
                                     ? questions->AskSavePath(*document_, platform::SaveKind::Save)
                                     : std::string();
        if (path.empty()) return false;
        saved = document_->SaveAs(path, document_->FileType(), &error);
    } else {
        saved = document_->Save(&error, questions);
    }
    if (saved) {
        UpdateEditedMark();
        return true;
    }
    // Cancelled by the user: nothing to tell.
    if (!error.empty()) ShowSaveFailure(error);
    return false;
}

void PlxWindowController::ShowSaveFailure(std::string const& message) {
    if (!document_) return;
    if (platform::DocumentQuestions* questions = Questions())
        questions->ShowError(*document_, message);
    else
        std::fprintf(stderr, "plenthorn: %s\n", message.c_str());
}

void PlxWindowController::Undo() {
    if (!document_) return;
    platform::UndoManager* undo = document_->UndoManager();
    if (undo && undo->CanUndo()) undo->Undo();
}

void PlxWindowController::Redo() {
    if (!document_) return;
    platform::UndoManager* undo = document_->UndoManager();
    if (undo && undo->CanRedo()) undo->Redo();
}

}  // namespace plx
