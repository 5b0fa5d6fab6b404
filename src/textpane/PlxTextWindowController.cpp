/*
 * Keeps at most one live text window per note and ties each to its document. Open finds or builds
 * the windows, and the constructor fills a map-less text pane and enters the window in the
 * document's valet twice. Activation changes drive Activate and Deactivate, which reload the note,
 * carry the selection across and store typing. Commands reach the window after its pane, and those
 * for the document are sent on to it. Closing and destruction both end in Detach, after which
 * closed_ keeps the window out of use while the object still exists.
 */
#include "textpane/PlxTextWindowController.h"

#include <QAction>
#include <QCloseEvent>
#include <QVBoxLayout>

#include <utility>

#include "document/DocumentWindow.h"
#include "document/PlxDocument.h"
#include "document/Qelvo.h"
#include "editing/UndoableViewRecords.h"
#include "model/Hypertext.h"
#include "model/NodeFacade.h"
#include "model/NodeFinder.h"
#include "model/NodeLinks.h"
#include "model/NodeSettings.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/qt/TopLevelWindow.h"
#include "textpane/LinkViewController.h"

namespace plx {

namespace {

// The open text windows, so a note's window is brought forward rather than opened twice.
std::vector<QPointer<PlxTextWindowController>>& OpenWindows() {
    // The list owns nothing. A deleted window turns its QPointer null, and each call drops those
    // entries before handing out the list.
    static std::vector<QPointer<PlxTextWindowController>> windows;
    std::erase_if(windows, [](auto const& window) { return window.isNull(); });
    return windows;
}

}  // namespace

PlxTextWindowController* PlxTextWindowController::WindowFor(Node* note) {
    // A closed window may still be waiting for deletion; skipping it lets Open build a new one for
    // the same note.
    for (auto const& window : OpenWindows())
        if (window && window->note_ == note && !window->closed_) return window.data();
    return nullptr;
}

std::vector<PlxTextWindowController*> PlxTextWindowController::Open(NodeVector const& notes,
                                                                    InfoPopover::Maker const& info,
                                                                    ValuePickers const& pickers,
                                                                    IconPolicyMaker const& icons) {
    platform::AssertMainThread();
    std::vector<PlxTextWindowController*> opened;
    for (Node* note : notes) {
        // Null and invalid notes are passed over before they count, so twelve notes of which two
        // are invalid still give nine windows.
        if (opened.size() == kMostAtOnce) break;
        if (!note || NodeFacade(note).Invalid()) continue;
        PlxTextWindowController* window = WindowFor(note);
        if (!window) {
            window =
                platform::MakeTopLevelWindow<PlxTextWindowController>(note, info, pickers, icons);
            // Listed at once, so a note that occurs twice in `notes` finds this window on its
            // second turn. It is then answered twice, and both entries count towards the limit.
            OpenWindows().emplace_back(window);
        }
        window->show();
        window->raise();
        opened.push_back(window);
    }
    return opened;
}

bool PlxTextWindowController::Reopen(PlxDocument& document, UtilityWindowRecord const& record,
                                     InfoPopover::Maker const& info, ValuePickers const& pickers,
                                     IconPolicyMaker const& icons) {
    Hypertext* hypertext = document.GetHypertext();
    Node* note = hypertext ? NodeFinder(hypertext).Find(record.id) : nullptr;
    // An ID that no longer names a valid note, or a document without a hypertext, ends here with
    // no window made.
    if (!note || NodeFacade(note).Invalid()) return false;
    std::vector<PlxTextWindowController*> const opened = Open({note}, info, pickers, icons);
    if (opened.empty()) return false;
    SRect const& frame = record.bounds;
    // An empty or inverted frame leaves the window the size and place it has. A frame from (100,
    // 50) to (500, 550) puts it at (100, 50), 400 wide and 500 high. A window that was already
    // open is moved as well.
    if (frame.Width() > 0 && frame.Height() > 0)
        opened.front()->setGeometry(int(frame.Left()), int(frame.Top()), int(frame.Width()),
                                    int(frame.Height()));
    return true;
}

bool PlxTextWindowController::Record(UtilityWindowRecord& record) const {
    // On false the record is left untouched.
    if (closed_ || !note_ || NodeFacade(note_).Invalid()) return false;
    QRect const frame = geometry();
    // The right and bottom edges are position plus size, because QRect::right() is one less than
    // that. A window 400 wide at 100 gives 500, from which Reopen gets 400 back; with right() it
    // would lose a pixel at every save and reopen.
    record.bounds = SRect(frame.left(), frame.top(), frame.left() + frame.width(),
                          frame.top() + frame.height());
    record.id = NodeFacade(note_).GetID().GetID();
    return true;
}

void PlxTextWindowController::Activate() {
    if (closed_) return;
    // In full: what the document window's pane did to the note shows here.
    pane_->WillChangeSelection();
    // The pane has just forgotten its note, so UpdateFor takes this one as new, loads the text
    // again and leaves the caret at the start. That is why the selection has to be put back below.
    pane_->UpdateFor({note_});
    PlxTextView* view = pane_->TextView();
    if (!view) return;
    size_t const length = view->All().length;
    // Start and end are cut separately. In a text of 100 characters a saved 90 to 110 becomes 90
    // to 100, and a saved 120 to 130 becomes an empty selection at 100.
    size_t const start = std::min(savedSelection_.location, length);
    size_t const end = std::min(savedSelection_.End(), length);
    savedSelection_ = {start, end - start};
    view->RestoreSelection(savedSelection_);
    view->ensureCursorVisible();
}

void PlxTextWindowController::Deactivate() {
    if (closed_) return;
    if (PlxTextView* view = pane_->TextView()) savedSelection_ = view->SelectionRange();
    pane_->CommitEditing();
    // The document window's pane shows the edits made here.
    std::shared_ptr<PlxDocument> const document = document_.lock();
    // With the document gone there is nobody to tell; the selection and the edit have been dealt
    // with by now.
    if (!document) return;
    platform::Notification notice;
    notice.name = UndoableTextChange::kTextHasChanged;
    // Receivers compare this address with that of their own document. This window's pane hears the
    // notice too and reloads, but from the main queue, after this call has returned.
    notice.object = document.get();
    platform::NotificationCenter::Default().Post(notice);
}

void PlxTextWindowController::changeEvent(QEvent* event) {
    // Qt sends the same event for gaining and losing activation, so the present state decides
    // which half runs.
    if (event->type() == QEvent::ActivationChange) isActiveWindow() ? Activate() : Deactivate();
    QWidget::changeEvent(event);
}

PlxTextWindowController::PlxTextWindowController(Node* note, InfoPopover::Maker info,
                                                 ValuePickers pickers, IconPolicyMaker icons)
    : note_(note), document_(NodeFacade(note).GetDocument()), icons_(std::move(icons)) {
    // Without a document the pane gets no undo manager and the window stays out of the valet.
    std::shared_ptr<PlxDocument> document = document_.lock();
    pane_ = std::make_unique<TextPaneController>(
        nullptr, document ? document->UndoManager() : nullptr, std::move(info), std::move(pickers));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(pane_->View());
    // Commands the pane does not answer come to ActionFor here.
    pane_->SetNextResponder(this);
    setWindowTitle(QString::fromStdString(NodeFacade(note).DisplayName()));
    resize(400, 500);
    pane_->UpdateFor({note});
    if (document) {
        // Two separate entries, one under the note and one among the text windows; Detach has to
        // take back both.
        document->WindowValet().Add(this, note);
        document->WindowValet().AddTextWindow(this);
    }
}

// Covers a window destroyed without a close event; after a normal close Detach returns at once.
// The pane still exists here, since members go only after this body.
PlxTextWindowController::~PlxTextWindowController() { Detach(); }

namespace {

// The document's main window, as the responder that saves it; null without one.
platform::Responder* MainWindowOf(std::weak_ptr<PlxDocument> const& held) {
    std::shared_ptr<PlxDocument> const document = held.lock();
    return document ? dynamic_cast<platform::Responder*>(document->FirstWindow()) : nullptr;
}

}  // namespace

// The handlers run later than this lookup, so each finds the document, main window or viewed note
// again when it is called and does nothing if it is gone.
platform::Responder::ActionHandler PlxTextWindowController::ActionFor(std::string_view name) const {
    auto* self = const_cast<PlxTextWindowController*>(this);
    if (name == "saveDocument:" && MainWindowOf(document_))
        return [self](QObject* sender) {
            // The typing has to be in the note before the document is written, or the saved file
            // would lack it.
            self->pane_->CommitEditing();
            if (platform::Responder* window = MainWindowOf(self->document_))
                window->TryToPerform("saveDocument:", sender);
        };
    // The document's own commands, sent on to it: the window may go with it, so the document is
    // held for the call and the window not touched after.
    using DocumentCommand = void (PlxDocument::*)();
    // Stays null for any other name, which then falls through to the checks below.
    DocumentCommand command = nullptr;
    if (name == "closeDocument:") command = &PlxDocument::CloseDocument;
    if (name == "toggleAgentUpdates:") command = &PlxDocument::ToggleAgentUpdates;
    if (name == "updateAgentsNow:") command = &PlxDocument::UpdateAgentsNow;
    if (command && !document_.expired())
        return [held = document_, command](QObject*) {
            if (std::shared_ptr<PlxDocument> const document = held.lock()) ((*document).*command)();
        };
    if (name == "browseLinks:")
        return [self](QObject*) {
            Node* note = self->pane_->Viewing();
            if (!note) return;
            LinkViewController::Open(note, nullptr, self->pane_->View(), self->pane_->UndoManager(),
                                     self->icons_);
        };
    return platform::Responder::ActionFor(name);
}

// Names enabled here have to match those ActionFor answers, so a new document command needs an
// entry in both.
bool PlxTextWindowController::ValidateMenuItem(QAction& item) {
    std::string const name = platform::Responder::ActionName(item);
    if (name == "saveDocument:") return MainWindowOf(document_) != nullptr;
    if (name == "closeDocument:" || name == "toggleAgentUpdates:" || name == "updateAgentsNow:") {
        std::shared_ptr<PlxDocument> const document = document_.lock();
        if (!document) return false;
        if (name == "closeDocument:")
            item.setText(QString::fromStdString(platform::Localized("Close") + " " +
                                                document->DisplayName()));
        if (name == "toggleAgentUpdates:") {
            Hypertext* hypertext = document->GetHypertext();
            // Only a checkable action shows a check mark, so this comes before the state is set.
            // Any non-zero setting counts as on.
            item.setCheckable(true);
            item.setChecked(hypertext && NodeSettings(hypertext).AutomaticAgentUpdates() != 0);
        }
        return true;
    }
    if (name == "browseLinks:") {
        Node* note = pane_->Viewing();
        return note && NodeFacade(note).Valid() && NodeLinks(note).HasLinks();
    }
    return platform::Responder::ValidateMenuItem(item);
}

void PlxTextWindowController::closeEvent(QCloseEvent* event) {
    // Comes before the base class handles the event, while the pane and the note can still take
    // the edit.
    Detach();
    QWidget::closeEvent(event);
}

void PlxTextWindowController::Detach() {
    if (closed_) return;
    // Set before anything else, so a call that comes back here during the steps below returns at
    // once, and a late activation change no longer touches the pane.
    closed_ = true;
    // The edit goes into the note before the window does.
    pane_->WillClose();
    if (std::shared_ptr<PlxDocument> document = document_.lock()) {
        document->WindowValet().Remove(this, note_);
        document->WindowValet().RemoveTextWindow(this);
    }
}

// Goes through Qt's close(), so closeEvent and with it Detach run as they do for the user's own
// closing.
void PlxTextWindowController::Close() { close(); }

void PlxTextWindowController::OrderBelow(DocumentWindow* /*window*/) { lower(); }

}  // namespace plx
