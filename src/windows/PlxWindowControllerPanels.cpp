// What the window opens for its commands and its tab bar: the font panel, the print and page
// setup dialogs, a tab's settings, and a tab's URL on the clipboard.

#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include <cstdio>
#include <string>
#include <utility>

#include "document/PlxDocument.h"
#include "drawing/layout/DrawingPolicy.h"
#include "mapinteraction/FontPanelSender.h"
#include "mapinteraction/PlxMapViewControllerClipboardActions.h"
#include "mapview/PlxMap.h"
#include "platform/core/Document.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Pasteboard.h"
#include "platform/qt/FontPanel.h"
#include "platform/qt/PasteboardMirror.h"
#include "windows/PlxViewManager.h"
#include "windows/PlxWindowController.h"
#include "windows/VaskelTab.h"
#include "windows/ViewState.h"
#include "windows/WindowServices.h"
#include "windows/coordinator/PlxMapCoordinator.h"
#include "windows/coordinator/PlxMapCoordinatorPrinting.h"

namespace plx {

namespace {

bool AskWithDialogs(PlxWindowController::PrintStep step, QPrinter& printer, QWidget* window) {
    if (step == PlxWindowController::PrintStep::kPageSetup) {
        QPageSetupDialog dialog(&printer, window);
        return dialog.exec() == QDialog::Accepted;
    }
    QPrintDialog dialog(&printer, window);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

void PlxWindowController::ShowFontPanel() {
    platform::AssertMainThread();
    // The window may close while the panel is up.
    QPointer<PlxWindowController> self(this);
    platform::FontPanel::Shared().OrderFront(this, [self] {
        if (!self || self->closed_) return;
        std::string const action = "changeFont:";
        platform::Responder* start = self->ChainStartFor(action);
        if (start && start->TryToPerform(action, &FontPanelSender::Shared()) && !self->closed_)
            self->UpdateEditedMark();
    });
}

bool PlxWindowController::AskPrintDialog(PrintStep step) {
    PrintDialog const* dialog = manager_ ? &manager_->Services().printDialog : nullptr;
    return dialog && *dialog ? (*dialog)(step, *printer_, this)
                             : AskWithDialogs(step, *printer_, this);
}

bool PlxWindowController::PageSetup() {
    platform::AssertMainThread();
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return AskPrintDialog(PrintStep::kPageSetup);
}

bool PlxWindowController::Print() {
    platform::AssertMainThread();
    PlxMapCoordinator* coordinator = Coordinator();
    PlxMapCoordinatorPrinting* printing = coordinator ? coordinator->Printing() : nullptr;
    if (!printing || !document_) return false;
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setDocName(QString::fromStdString(document_->DisplayName()));
    bool const goOn = AskPrintDialog(PrintStep::kPrint);
    if (!goOn || closed_) return false;
    if (printing->Print(*printer_)) return true;
    std::string const message = "The document “" + document_->DisplayName() +
                                "” could not be printed: there is nothing to print, or the "
                                "printer could not be written to.";
    if (platform::DocumentQuestions* questions = Questions())
        questions->ShowError(*document_, message);
    else
        std::fprintf(stderr, "plenthorn: %s\n", message.c_str());
    return false;
}

void PlxWindowController::OpenSettings(VaskelTab& tab) {
    platform::AssertMainThread();
    ViewState* state = tab.GetViewState();
    if (!state || !map_) return;
    state->TabSettingsFor(&tab, map_);
}

void PlxWindowController::CopyURL(ViewState const& state) {
    platform::AssertMainThread();
    std::string url = PlxMapViewControllerCopyURL::URLFor(map_, state, TabDocument());
    if (url.empty()) return;
    platform::PasteboardItem item;
    item.SetString(platform::PasteboardItem::kStringType, std::move(url));
    platform::PasteboardMirror::WriteGeneral({std::move(item)});
}

}  // namespace plx
