// The document's main windows: making them, passing commands on to the current one, and the
// records of their frames and tabs that a save writes.

#include <algorithm>
#include <string>

#include "action/HypertextError.h"
#include "action/PlxError.h"
#include "document/DocumentInspector.h"
#include "document/DocumentViewManager.h"
#include "document/DocumentWindow.h"
#include "document/PlxDocument.h"
#include "document/PlxDocumentWindowValet.h"
#include "document/Qelvo.h"
#include "model/Hypertext.h"
#include "model/HypertextConstructionHelp.h"
#include "model/HypertextFacade.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// The records of the windows that keep one, front to back as the document lists them.
// Taken once, as the write begins.
class WindowRecordList : public DocumentWindows {
public:
    // Copies what each window reports now, so a window that moves or closes later does not alter
    // the records. A null entry or a window whose Record returns false is skipped, so the list can
    // be shorter than `windows`.
    explicit WindowRecordList(std::vector<DocumentWindow*> const& windows) {
        for (DocumentWindow const* window : windows) {
            WindowRecord record;
            if (window && window->Record(record)) records.push_back(std::move(record));
        }
    }
    std::vector<WindowRecord> WindowRecords() const override { return records; }
    // Text windows: filled in by the document from its text windows.
    std::vector<UtilityWindowRecord> UtilityWindowRecords() const override { return utility; }

    std::vector<WindowRecord> records;
    std::vector<UtilityWindowRecord> utility;
};

}  // namespace

// Made on first use through viewManagerMaker_ and then kept. Without a maker the answer is null,
// so callers check it.
DocumentViewManager* PlxDocument::ViewManager() {
    platform::AssertMainThread();
    if (!viewManager_ && viewManagerMaker_) viewManager_ = viewManagerMaker_(*this);
    return viewManager_.get();
}

// Opens the windows the construction help asks for and returns how many were made. The result is
// also 0 when the hypertext, the manager or the help is missing.
std::size_t PlxDocument::MakeWindowControllers(Showing showing) {
    platform::AssertMainThread();
    InitializeHypertext();
    Hypertext* hypertext = GetHypertext();
    DocumentViewManager* manager = ViewManager();
    if (!hypertext || !manager) return 0;
    std::shared_ptr<HypertextConstructionHelp> help = hypertext->ConstructionHelp();
    if (!help) return 0;
    // At least one window is tried: a count of 0 or below becomes 1, and one above kMostWindows is
    // cut to it. With kMostWindows + 3 asked for, the error below reports 3 left out.
    long const count = std::clamp(help->WindowCount(), 1L, kMostWindows);
    if (help->WindowCount() > kMostWindows) {
        HypertextError(hypertext).Add(
            PlxError::OpeningCut("windows beyond the first " + std::to_string(kMostWindows) + ", " +
                                 std::to_string(help->WindowCount() - kMostWindows) + " of them"));
    }
    // The windows, tabs and view states come back as the file saved them: nothing is changed.
    StUnchanged restoring(*this);
    // Kept apart from windows_ so that just the windows of this call are shown, and not before
    // each has been added and numbered.
    std::vector<DocumentWindow*> made;
    for (long i = 0; i < count; ++i) {
        DocumentWindow* window = manager->NewWindowForDocument();
        // A failure ends the loop but keeps the earlier windows: if the third of five cannot be
        // made, the method goes on with two and returns 2.
        if (!window) break;
        AddWindowController(window);
        window->SetWindowID(i);
        if (!windowController_) windowController_ = window;
        made.push_back(window);
    }
    if (showing == Showing::kShow) {
        for (DocumentWindow* window : made) window->ShowWindow();
        if (auto* qelvo = dynamic_cast<Qelvo*>(hypertext))
            manager->ReopenTextWindows(qelvo->RequestedUtilityWindows());
        BringUtilityWindowsToFront(windowController_);
    }
    return made.size();
}

// Opens one more window beside those restored from the file. It is added to the document before it
// is shown, and this method gives it no window ID.
DocumentWindow* PlxDocument::NewWindow() {
    platform::AssertMainThread();
    DocumentViewManager* manager = ViewManager();
    DocumentWindow* window = manager ? manager->NewWindow() : nullptr;
    if (!window) return nullptr;
    AddWindowController(window);
    window->ShowWindow();
    BringUtilityWindowsToFront(window);
    return window;
}

void PlxDocument::EditSettings() {
    platform::AssertMainThread();
    if (DocumentViewManager* manager = ViewManager()) manager->EditSettings();
}

void PlxDocument::WillDelete(Node* note) {
    platform::AssertMainThread();
    windowValet_->WillDelete(note);
}

bool PlxDocument::BringUtilityWindowsToFront(DocumentWindow* window) {
    platform::AssertMainThread();
    return windowValet_->BringToFront(window);
}

bool PlxDocument::ForwardCommand(std::string const& action) {
    platform::AssertMainThread();
    return windowController_ && windowController_->ForwardCommand(action);
}

void PlxDocument::OpenTab(std::string const& view, Node* note) {
    platform::AssertMainThread();
    if (windowController_) windowController_->OpenTab(view, note);
}

// A null note stops here, while OpenTab hands one on to the window.
void PlxDocument::ScrollTo(Node* note) {
    platform::AssertMainThread();
    if (windowController_ && note) windowController_->ScrollTo(note);
}

void PlxDocument::ExportTabs(std::ostream& out) const {
    platform::AssertMainThread();
    if (!windowController_) return;
    // Compares the pointer without following it, so a current window that is no longer in windows_
    // exports nothing.
    if (std::find(windows_.begin(), windows_.end(), windowController_) == windows_.end()) return;
    windowController_->ExportTabs(out);
}

void PlxDocument::UpdateEditedMarks() {
    platform::AssertMainThread();
    for (DocumentWindow* window : windows_) window->UpdateEditedMark();
}

// ForHypertext comes first, so GetChangeable is asked of an inspector that already points at this
// document's hypertext. An inspector without a changeable is pointed there but not added as a
// view.
void PlxDocument::AdoptInspector() {
    DocumentInspector* inspector = DocumentInspector::Shared();
    Hypertext* hypertext = GetHypertext();
    if (!inspector || !hypertext) return;
    inspector->ForHypertext(hypertext);
    if (Changeable* changeable = inspector->GetChangeable())
        HypertextFacade(hypertext).AddView(changeable);
}

void PlxDocument::Inspect() {
    if (DocumentInspector* inspector = DocumentInspector::Shared())
        inspector->InspectHypertext(GetHypertext());
}

void PlxDocument::OpenInspector(std::string const& pane) {
    if (DocumentInspector* inspector = DocumentInspector::Shared())
        inspector->Inspect(pane, GetHypertext());
}

// Works as a toggle: a visible inspector is hidden whichever pane it shows, and a hidden one opens
// at "quickstamp".
void PlxDocument::Quickstamp() {
    DocumentInspector* inspector = DocumentInspector::Shared();
    if (!inspector) return;
    if (inspector->WindowIsVisible())
        inspector->OrderOut();
    else
        OpenInspector("quickstamp");
}

void PlxDocument::CancelEditing() {
    if (DocumentInspector* inspector = DocumentInspector::Shared()) inspector->CancelEditing();
}

void PlxDocument::UpdateStampMenu(Hypertext* hypertext) {
    if (DocumentInspector* inspector = DocumentInspector::Shared())
        inspector->UpdateStampMenu(hypertext);
}

// Builds the window records for a save and lends them to the Qelvo, which gets a plain pointer
// while windowRecords_ keeps ownership. DropWindowRecords ends the loan. When no main window gives
// a record, nothing is handed over, even if text windows are open.
void PlxDocument::UseWindowRecords(Hypertext* hypertext) {
    auto* qelvo = dynamic_cast<Qelvo*>(hypertext);
    if (!qelvo) return;
    auto list = std::make_unique<WindowRecordList>(windows_);
    if (list->records.empty()) return;
    // Those the file listed that were not opened again, then the open ones.
    list->utility = qelvo->RequestedUtilityWindows();
    for (TextWindow const* window : WindowValet().TextWindows()) {
        UtilityWindowRecord record;
        if (window && window->Record(record)) list->utility.push_back(record);
    }
    // The list moves into the member first, so the pointer passed on next belongs to an object
    // that outlives this call.
    windowRecords_ = std::move(list);
    qelvo->SetWindows(windowRecords_.get());
}

// The Qelvo's pointer is cleared before the list is freed, since the other order would leave it
// dangling in between. The list is freed even when the hypertext is null or not a Qelvo.
void PlxDocument::DropWindowRecords(Hypertext* hypertext) {
    if (auto* qelvo = dynamic_cast<Qelvo*>(hypertext)) qelvo->SetWindows(nullptr);
    windowRecords_.reset();
}

}  // namespace plx
