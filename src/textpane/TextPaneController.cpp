/*
 * Shows one note's text with its title, key attributes, ruler and parking space, beside a map or,
 * with a null map, in a window of its own. UpdateFor stores pending typing through the listener
 * before it switches notes, and reloads the text unless the same note can stay as it is. Each edit
 * files an undo entry holding the earlier text; restoring one posts a notice on which panes of
 * that document reload. Undo entries, notices and the disclosure button reach the pane through
 * life_, a shared cell the destructor sets to null.
 */
#include "textpane/TextPaneController.h"

#include <QAbstractButton>
#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "editing/CreateLinkAction.h"
#include "editing/NoteAction.h"
#include "editing/UndoableLAction.h"
#include "editing/UndoableViewRecords.h"
#include "mapview/ILinkAnimator.h"
#include "mapview/InfoPopover.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapCommands.h"
#include "mapview/PlxMapSelector.h"
#include "mapview/WithMap.h"
#include "model/HTPath.h"
#include "model/Hypertext.h"
#include "model/LinkRecord.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeFinder.h"
#include "model/NodeLinks.h"
#include "model/NodeText.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/PEvent.h"
#include "textpane/PlxParkingSpaceView.h"
#include "textpane/PlxTextPaneKeyAttributes.h"
#include "textpane/PlxTextRuler.h"
#include "textpane/PlxTextViewLinks.h"
#include "textpane/TextPaneShader.h"
#include "textpane/TextPaneTitle.h"

namespace plx {

namespace {

// The pane may be narrowed to its error button: a window whose text share is none shows the map
// with the button beside it.
class PaneView : public QWidget {
public:
    static constexpr int kButtonMargin = 4;
    QSize minimumSizeHint() const override {
        // A button 20 wide gives a minimum of 28, and no button gives 8. The QPointer turns null
        // if the button is deleted, which brings the width back to 8.
        int const button = errorButton ? errorButton->minimumSizeHint().width() : 0;
        return QSize(2 * kButtonMargin + button, 0);
    }
    QPointer<QAbstractButton> errorButton;
};

// One undo entry of a note's text: puts back the text it holds, filing the text it replaces as
// the entry that takes the change again. The pane that shows the note, if it is still there,
// stores through its listener, so no write-back still under way can put the replaced text back.
class TextEditRecord {
public:
    TextEditRecord(Node* note, platform::AttributedString text,
                   std::weak_ptr<TextPaneController*> pane, platform::UndoManager* undo)
        : note_(note),
          document_(NodeFacade(note).GetHypertext()),
          text_(std::move(text)),
          pane_(std::move(pane)),
          undo_(undo ? undo->Weak() : std::weak_ptr<platform::UndoManager>()) {}

    static void File(Node* note, platform::AttributedString text,
                     std::weak_ptr<TextPaneController*> pane, platform::UndoManager* undo,
                     std::string const& name) {
        // Without an undo manager the edit simply cannot be undone; nothing is kept.
        if (!undo || !note) return;
        auto record =
            std::make_shared<TextEditRecord>(note, std::move(text), std::move(pane), undo);
        undo->RegisterUndo(record, &TextEditRecord::Restore);
        undo->SetActionName(name);
    }

    // Undo and redo are the same step. After an edit from A to B the entry holds A; restoring it
    // files B and puts back A, and restoring that one files A and puts back B.
    void Restore() {
        platform::AssertMainThread();
        // The note may have been deleted since the entry was filed, so the document is asked
        // whether it still has it before the pointer is used.
        if (!document_ || !NodeFinder(document_).HasNode(note_)) return;
        std::shared_ptr<TextPaneController*> const held = pane_.lock();
        // Two ways to find no pane: the cell has expired, or it still exists but the destructor
        // has set it to null.
        TextPaneController* pane = held ? *held : nullptr;
        bool const shown = pane && pane->Viewing() == note_ && pane->TextView();
        // The view can hold typing that has not been written back, so the text on screen is taken
        // in preference to the note's.
        platform::AttributedString current =
            shown ? pane->TextView()->Text() : NodeText(note_).CreateAttributedString();
        if (std::shared_ptr<platform::UndoManager> undo = undo_.lock())
            File(note_, std::move(current), pane_, undo.get(), std::string());
        if (shown) {
            // The reload reads from the note, so the text has to be stored there first.
            pane->Listener().Store(note_, text_);
            pane->ReloadKeepingSelection();
        } else
            TextPaneListener::Inscribe(text_, note_);
        // Every pane that shows the note reloads it.
        std::shared_ptr<PlxDocument> document = NodeFacade(note_).GetDocument();
        platform::Notification notice;
        notice.name = UndoableTextChange::kTextHasChanged;
        // TextHasChanged compares this address with that of its own document, so panes of other
        // documents ignore the notice.
        notice.object = document.get();
        platform::NotificationCenter::Default().Post(notice);
    }

private:
    Node* note_;
    Hypertext* document_;
    platform::AttributedString text_;
    std::weak_ptr<TextPaneController*> pane_;
    std::weak_ptr<platform::UndoManager> undo_;
};

}  // namespace

// hasMap_ records how the pane was made and does not change if the map goes later, whereas
// MapView() is asked afresh each time. With a map, its services' pickers are used and the argument
// is ignored.
TextPaneController::TextPaneController(PlxMap* map, platform::UndoManager* undo,
                                       InfoPopover::Maker info, ValuePickers pickers)
    : mapRef_(map),
      hasMap_(map != nullptr),
      undo_(undo),
      infoMaker_(std::move(info)),
      pickers_(map ? map->Services().valuePickers : std::move(pickers)),
      life_(std::make_shared<TextPaneController*>(this)) {
    platform::AssertMainThread();
    // Comes first because the lines below use the text view, and Clear at the end needs the key
    // attributes helper that Build makes.
    Build();
    listener_ = std::make_unique<TextPaneListener>(*this);
    links_ = std::make_shared<TextPaneLinks>(*this);
    smartQuotes_ = std::make_unique<PlxTextPaneSmartQuotes>(*this);
    valet_ = std::make_unique<PlxTextPaneValet>(*this);
    textView_->SetOwner(this);
    textView_->SetNextResponder(this);
    // Reads viewing_ when the text changes, so the listener is told the note shown at that moment.
    textView_->OnTextDidChange([this] { listener_->TextDidChange(viewing_); });
    QObject::connect(textView_.data(), &QTextEdit::selectionChanged, view_.data(),
                     [this] { UpdateParkingSpace(); });
    textNotice_ = platform::Observation(
        platform::NotificationCenter::Default(), UndoableTextChange::kTextHasChanged,
        [life = std::weak_ptr<TextPaneController*>(life_)](platform::Notification const& notice) {
            // Undo runs on the main thread; a notice from elsewhere reaches the pane there.
            platform::MainQueue::Get().Async([life, object = notice.object] {
                // Checked again here because the pane can be destroyed between the notice and its
                // turn in the queue. Only the object's address is carried over, as the notice
                // itself does not last that long.
                std::shared_ptr<TextPaneController*> const held = life.lock();
                if (!held || !*held) return;
                platform::Notification again;
                again.object = object;
                (*held)->TextHasChanged(again);
            });
        });
    Clear();
}

// The cell is emptied first, so a callback that still manages to lock it finds null. After that
// the notices stop and the text view loses its owner, before the helpers go.
TextPaneController::~TextPaneController() {
    *life_ = nullptr;
    textNotice_.Reset();
    if (textView_) textView_->SetOwner(nullptr);
    listener_.reset();
    // An open popover may still hold the links helper.
    links_->SetController(nullptr);
    links_.reset();
    keyAttributes_.reset();
    smartQuotes_.reset();
    valet_.reset();
    // Once placed in a window, the view belongs to its parent and is deleted with it; only a view
    // that was never placed is deleted here.
    if (view_ && !view_->parent()) delete view_.data();
}

void TextPaneController::Build() {
    view_ = new PaneView;
    view_->setObjectName(QStringLiteral("textPane"));
    auto* column = new QVBoxLayout(view_);
    // Keeps the layout from imposing its own minimum size, so that PaneView's hint, the width of
    // the button, applies.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    topRow_ = new QWidget(view_);
    auto* top = new QHBoxLayout(topRow_);
    top->setContentsMargins(6, 4, 4, 2);
    auto* disclosure = new QToolButton(topRow_);
    disclosure->setObjectName(QStringLiteral("hideKeyAttributes"));
    disclosure->setCheckable(true);
    disclosure->setAutoRaise(true);
    disclosure->setArrowType(Qt::DownArrow);
    QObject::connect(disclosure, &QToolButton::toggled, disclosure, [disclosure](bool on) {
        disclosure->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
    });
    // The view may outlive this controller inside its window.
    QObject::connect(disclosure, &QToolButton::clicked, disclosure,
                     [life = std::weak_ptr<TextPaneController*>(life_), disclosure] {
                         std::shared_ptr<TextPaneController*> const self = life.lock();
                         // Looked up at the time of the click; a click after the controller has
                         // gone does nothing.
                         if (self && *self) (*self)->HideKeyAttributes(disclosure);
                     });
    top->addWidget(disclosure);
    title_ = new TextPaneTitle(topRow_);
    top->addWidget(title_, 1);
    parkingSpace_ = new PlxParkingSpaceView(topRow_);
    parkingSpace_->setObjectName(QStringLiteral("textParkingSpace"));
    parkingSpace_->BeTextParkingSpace();
    top->addWidget(parkingSpace_);
    // A window without a map has nowhere to drag a link to.
    parkingSpace_->setVisible(hasMap_);
    column->addWidget(topRow_);
    keyTable_ = new KeyAttributesView(view_, pickers_);
    keyTable_->setObjectName(QStringLiteral("keyAttributes"));
    column->addWidget(keyTable_);
    // The overlay lies over the text in one cell and follows its size.
    auto* area = new QWidget(view_);
    auto* cell = new QGridLayout(area);
    cell->setContentsMargins(0, 0, 0, 0);
    textView_ = new PlxTextView(area);
    textView_->setFrameShape(QFrame::NoFrame);
    cell->addWidget(textView_, 0, 0);
    // Made after the text view, so Qt stacks it above that view in the shared cell.
    shader_ = new TextPaneShader(area);
    cell->addWidget(shader_, 0, 0);
    ruler_ = new PlxTextRuler(*textView_, view_);
    // A hidden widget takes no room in the column, so the text starts directly below the key
    // attributes until the ruler is toggled.
    ruler_->hide();
    column->addWidget(ruler_);
    column->addWidget(area, 1);
    keyAttributes_ = std::make_unique<PlxTextPaneKeyAttributes>(*this, keyTable_.data());
    keyAttributes_->SetDisclosureButton(disclosure);
}

void TextPaneController::SetErrorButton(QAbstractButton* button) {
    if (!button || !topRow_) return;
    button->setParent(topRow_);
    // The row becomes the button's parent and so deletes it along with the pane's view.
    topRow_->layout()->addWidget(button);
    button->show();
    // The cast holds because Build makes view_ a PaneView and nothing else here replaces it.
    static_cast<PaneView*>(view_.data())->errorButton = button;
}

PlxMap* TextPaneController::MapView() const { return mapRef_.Get(); }

Node* TextPaneController::SelectedNote() const {
    return WithMap<Node*>(MapView(), nullptr,
                          [](PlxMap& map) { return map.Selector().SelectedNote(); });
}

NodeVector TextPaneController::SelectedNotes() const {
    return WithMap(MapView(), NodeVector(),
                   [](PlxMap& map) { return map.Selector().SelectedNotes(); });
}

platform::UndoManager* TextPaneController::UndoManager() const {
    // A manager given at construction wins over the map's. A text window has no map to ask, so its
    // manager has to come this way.
    if (undo_) return undo_;
    return WithMap<platform::UndoManager*>(MapView(), nullptr,
                                           [](PlxMap& map) { return map.UndoManager(); });
}

// --- Selection and reloading ---

void TextPaneController::WillChangeSelection() {
    // Runs while viewing_ still names the note the typing belongs to.
    CommitEditing();
    viewing_ = nullptr;
    keyAttributes_->Update();
    // Leaves no focus in a text that is about to change. Without a map the focus stays where it
    // is.
    if (textView_ && textView_->hasFocus()) SwitchToMapPane();
}

void TextPaneController::UpdateFor(NodeVector const& notes) {
    platform::AssertMainThread();
    if (!textView_) return;
    // Pending typing is stored before any state changes, including when the pane is about to
    // become empty.
    listener_->WillUpdate();
    // Set before NothingToSee, whose shading depends on it: zero notes and three notes both lead
    // there, but with different counts.
    selectionCount_ = int(notes.size());
    if (notes.size() != 1) {
        NothingToSee();
        return;
    }
    Node* note = notes.front();
    Node* previous = viewing_;
    bool const emptyText = NodeFacade(note).Valid() && NodeText(note).GetText().empty();
    bool const key = view_ && view_->window() && view_->window()->isActiveWindow();
    platform::TextRange const selection = textView_->SelectionRange();
    // The links the model has for the previous note are compared with those marked in the text. If
    // the note has three and the text shows two, a link was made or removed elsewhere and the text
    // must be loaded again.
    int const linksBefore = PlxTextViewLinks::TextLinkCountFor(previous);
    int const runsBefore = textView_->Links().TextLinkCount();
    viewing_ = note;
    if (title_) title_->Update(note);
    keyAttributes_->Update();
    textView_->UpdateSpelling(note);
    UpdateParkingSpace();
    // The same note shown again in the key window keeps what the user is doing in it.
    bool const same = key && note == previous && !emptyText && linksBefore == runsBefore;
    // Returning here skips the reload, so the caret, the scroll position and the text stay as they
    // are. The title, key attributes, spelling and parking space have been refreshed above in
    // either case.
    if (same) return;
    UpdateText(note);
    // UpdateText leaves the caret at the start, which suits a new note; the same note gets back
    // the selection read before the load.
    if (note == previous) textView_->RestoreSelection(selection);
}

void TextPaneController::NothingToSee() {
    Clear();
    viewing_ = nullptr;
    keyAttributes_->Update();
    if (title_) title_->Update(nullptr);
    // Runs with viewing_ null, which makes the parking space let go of its link.
    UpdateParkingSpace();
}

void TextPaneController::UpdateParkingSpace() {
    if (!parkingSpace_ || !textView_) return;
    Hypertext* document = viewing_ ? viewing_->GetHypertext() : nullptr;
    // With no note, or a note outside a document, no link can be dragged from here.
    if (!document) {
        parkingSpace_->Hold(nullptr);
        return;
    }
    auto record = std::make_unique<LinkRecord>(viewing_, document->GetRoot());
    platform::TextRange const selection = textView_->SelectionRange();
    if (selection.length != 0) {
        // The record holds 32-bit signed positions. Cutting at 2,147,483,647 keeps a larger value
        // from wrapping to a negative one.
        constexpr size_t kWidest = std::numeric_limits<int32_t>::max();
        record->sourceStart = static_cast<int32_t>(std::min(selection.location, kWidest));
        record->sourceLength = static_cast<int32_t>(std::min(selection.length, kWidest));
    }
    record->url.clear();
    // A new record is made for every change of selection and handed over whole, so the parking
    // space holds the range as it was last selected.
    parkingSpace_->Hold(std::move(record));
}

void TextPaneController::Clear() {
    if (!textView_) return;
    textView_->Clear();
    viewing_ = nullptr;
    keyAttributes_->Update();
    if (title_) title_->Update(nullptr);
    if (smartQuotes_) smartQuotes_->Update();
    UpdateShader();
}

void TextPaneController::UpdateShader() {
    if (!shader_) return;
    // Only a count of exactly one leaves the text uncovered; zero is shaded as well as two or
    // more.
    int const count = selectionCount_;
    if (count == 1)
        shader_->Hide();
    else
        shader_->Shade(textView_, count);
}

void TextPaneController::UpdateText() {
    // Goes by how the pane was made: if the map has gone since, SelectedNote answers null and the
    // text is left alone.
    if (hasMap_)
        UpdateText(SelectedNote());
    else
        UpdateText(viewing_);
}

void TextPaneController::UpdateText(Node* note) {
    if (!note || !textView_) return;
    shader_->Hide();
    smartQuotes_->Update();
    textView_->PrepareTextPane(note);
    // The load comes before the links because their marks are properties of the characters; marks
    // set on the old text would go with it.
    textView_->LoadText(note);
    textView_->AddLinksFor(note);
    textView_->RestoreSelection({0, 0});
    // A selection saved for the earlier text must not be applied to this one, so the next
    // DidActivate leaves the caret alone.
    hasSavedSelection_ = false;
    textView_->ensureCursorVisible();
}

void TextPaneController::CommitEditing() { listener_->WillUpdate(); }

void TextPaneController::WillClose() {
    CommitEditing();
    // The observation ends after the edit is stored, so later notices no longer reach a pane that
    // is closing.
    textNotice_.Reset();
}

void TextPaneController::TextHasChanged(platform::Notification const& notice) {
    if (!viewing_ || !notice.object || !textView_) return;
    std::shared_ptr<PlxDocument> const document = NodeFacade(viewing_).GetDocument();
    // The notice names the document and not the note, so a change to any of its notes reloads this
    // one. The object serves only as an address to compare.
    if (document.get() != notice.object) return;
    ReloadKeepingSelection();
}

void TextPaneController::ReloadKeepingSelection() {
    if (!viewing_ || !textView_) return;
    // Has to be read before UpdateText, which moves the caret to the start.
    platform::TextRange const selection = textView_->SelectionRange();
    UpdateText(viewing_);
    textView_->RestoreSelection(selection);
}

// --- The ruler ---

bool TextPaneController::RulerIsVisible() const { return ruler_ && !ruler_->isHidden(); }

void TextPaneController::ToggleRuler() {
    // isHidden() tells the ruler's own state, not whether it is on screen, so the toggle also
    // works while the window is not shown.
    if (ruler_) ruler_->setVisible(ruler_->isHidden());
}

// --- Focus ---

void TextPaneController::SwitchToTextPane() {
    if (textView_ && textView_->window())
        platform::Responder::MakeFirstResponder(textView_->window(), textView_.data());
}

void TextPaneController::SwitchToMapPane() {
    WithMap(MapView(),
            [](PlxMap& map) { platform::Responder::MakeFirstResponder(map.window(), &map); });
}

void TextPaneController::WillActivate() {
    // A text window saves and restores its selection in PlxTextWindowController, so this and
    // DidActivate leave it alone.
    if (IsTextWindow() || !textView_) return;
    savedSelection_ = textView_->SelectionRange();
    WithMap(MapView(), [](PlxMap& map) { map.Selector().WillChangeSelection(); });
}

void TextPaneController::DidActivate() {
    if (IsTextWindow() || !textView_) return;
    // After a load the flag is false, so the first activation keeps the caret UpdateText set;
    // activations after that restore what WillActivate saved.
    if (hasSavedSelection_) textView_->RestoreSelection(savedSelection_);
    hasSavedSelection_ = true;
}

void TextPaneController::SwitchToKeyAttributesTable() {
    // A table that is hidden or has no rows cannot usefully take the focus, so the map gets it.
    if (!keyTable_ || keyTable_->isHidden() || keyTable_->NumberOfRows() == 0) {
        SwitchToMapPane();
        return;
    }
    keyTable_->setFocus(Qt::TabFocusReason);
    // A row chosen earlier is kept; only a table without a selection starts at the first row.
    if (keyTable_->SelectedRow() < 0) keyTable_->SelectRow(0);
}

void TextPaneController::MoveUp() {
    WithMap(MapView(), [](PlxMap& map) { map.TryToPerform("moveUp:", nullptr); });
    // Moving the map's selection can take the focus from the text, as WillChangeSelection hands it
    // to the map, so it is taken back here.
    SwitchToTextPane();
}

void TextPaneController::MoveDown() {
    WithMap(MapView(), [](PlxMap& map) { map.TryToPerform("moveDown:", nullptr); });
    SwitchToTextPane();
}

void TextPaneController::FollowLink(Node* destination) {
    WithMap(MapView(), [destination](PlxMap& map) { map.FollowLink(destination); });
}

void TextPaneController::WillDeleteLinks() {
    WithMap(MapView(), [](PlxMap& map) { map.LinkAnimator().SetNeedsLayout(); });
}

void TextPaneController::DidDeleteLinks() {
    WithMap(MapView(), [](PlxMap& map) { map.DidDeleteLinks(); });
}

void TextPaneController::EditWillBegin(platform::AttributedString const& before,
                                       std::string const& name) {
    if (!viewing_) return;
    // The entry receives the text as it was before the edit. life_ is passed on as a weak pointer,
    // so an entry on the undo stack does not keep the cell alive.
    TextEditRecord::File(viewing_, before, life_, UndoManager(), name);
}

// --- Linking the selection ---

Node* TextPaneController::NoteNamedBySelection() const {
    if (!viewing_ || !textView_ || !textView_->HasSelection()) return nullptr;
    Hypertext* document = viewing_->GetHypertext();
    if (!document) return nullptr;
    // Text the user typed: a path or a name, never an expression to evaluate.
    return HTPath::GetPlain(document->GetRoot(), textView_->SelectedText());
}

void TextPaneController::LinkToSelection() {
    Node* destination = NoteNamedBySelection();
    // When an alias is shown, the link starts at the note it stands for, since that is where the
    // text's links are kept.
    Node* source = PlxTextViewLinks::LinkSource(viewing_);
    if (!destination || !source) return;
    LinkRecord record(source, destination);
    platform::TextRange const selection = textView_->SelectionRange();
    constexpr size_t kWidest = std::numeric_limits<int32_t>::max();
    record.sourceStart = static_cast<int32_t>(std::min(selection.location, kWidest));
    record.sourceLength = static_cast<int32_t>(std::min(selection.length, kWidest));
    // The link is created through an undoable action, so undo can take it back under this name.
    UndoableLAction::UndoFor(std::make_unique<CreateLinkAction>(record, WebLinkCreatorRef()),
                             UndoManager(), platform::Localized("Create Link"));
    // Marks are set only by this call, so without it the new link would not show until the next
    // load. It takes the viewed note and resolves an alias itself.
    textView_->AddLinksFor(viewing_);
}

void TextPaneController::MakeFootnote(Footnote where) {
    if (!viewing_ || !textView_ || !textView_->HasSelection()) return;
    platform::TextRange const selection = textView_->SelectionRange();
    constexpr size_t kWidest = std::numeric_limits<int32_t>::max();
    int const start = int(std::min(selection.location, kWidest));
    int const length = int(std::min(selection.length, kWidest));
    std::unique_ptr<LAction> action;
    // The two commands differ only in the action made here; the range, the undo name and the
    // marking are common to both.
    if (where == Footnote::kInNotes)
        action = std::make_unique<NoteAction>(viewing_, start, length);
    else
        action = std::make_unique<QelvoNoteAction>(viewing_, start, length);
    UndoableLAction::UndoFor(std::move(action), UndoManager(), platform::Localized("Footnote"));
    textView_->AddLinksFor(viewing_);
}

std::string TextPaneController::LinkToSelectionTitle() const {
    if (!NoteNamedBySelection()) return platform::Localized("Link to selected text");
    constexpr size_t kLongest = 20;
    // Cut between characters, never inside one.
    std::u32string const characters =
        QString::fromStdString(textView_->SelectedText()).toStdU32String();
    // Counted in whole code points: 25 characters give the first 20 and an ellipsis, exactly 20
    // are shown in full. Cutting the UTF-16 string instead could split a surrogate pair.
    QString shown = QString::fromStdU32String(characters.substr(0, kLongest));
    if (characters.size() > kLongest) shown += QChar(0x2026);
    return QString::fromStdString(platform::Localized("Link to \u201c%1\u201d"))
        .arg(shown)
        .toStdString();
}

// --- Commands ---

void TextPaneController::FlagsChanged(platform::PEvent const& event) {
    // Ignores the keys while the text view is hidden within its window; the window itself need not
    // be on screen.
    if (!textView_ || !textView_->window() || !textView_->isVisibleTo(textView_->window())) return;
    textView_->Links().FlagsChanged(platform::QtModifiersFrom(event.Modifiers()));
}

void TextPaneController::HideKeyAttributes(QObject* sender) {
    if (!viewing_) return;
    // Without a map (a text window) the pane flips the note's own setting.
    if (PlxMap* map = MapView()) {
        map->Commands().HideKeyAttributes(sender);
    } else {
        NodeFacade facade(viewing_);
        facade.SetBoolean("HideKeyAttributes", !facade.GetBoolean("HideKeyAttributes"));
    }
    // Needed on both paths, as the pane's table has to follow the setting whichever of them
    // changed it.
    keyAttributes_->Update();
}

bool TextPaneController::ValidateHideKeyAttributes(QAction& item) const {
    if (!viewing_) return false;
    NodeFacade const facade(viewing_);
    if (facade.GetString("KeyAttributes").empty()) {
        item.setText(QString::fromStdString(platform::Localized("No Key Attributes")));
        // A note without key attributes has nothing to show or hide, so the item says so, loses
        // its check mark and is disabled.
        item.setChecked(false);
        return false;
    }
    // The title names what choosing the item will do, the opposite of the note's present state.
    item.setText(QString::fromStdString(platform::Localized(
        facade.GetBoolean("HideKeyAttributes") ? "Show Key Attributes" : "Hide Key Attributes")));
    return true;
}

namespace {

// The map's commands the pane passes on with their sender; each acts on the map's selection,
// which is the viewed note.
using MapCommand = void (PlxMapCommands::*)(QObject*);
// Entries are answered only by a pane made with a map. A new one also needs its condition in
// ValidateMenuItem.
constexpr std::pair<std::string_view, MapCommand> kMapCommands[] = {
    {"browseLinks:", &PlxMapCommands::BrowseLinks},
    {"navigateForward:", &PlxMapCommands::NavigateForward},
    {"navigateBack:", &PlxMapCommands::NavigateBack},
    {"textWindow:", &PlxMapCommands::TextWindow},
};

}  // namespace

// Returns a handler without running it. The handlers work on the pane itself, hence the
// const_cast, and test the viewed note when they run, because it can change after the lookup.
platform::Responder::ActionHandler TextPaneController::ActionFor(std::string_view name) const {
    auto* self = const_cast<TextPaneController*>(this);
    if (name == "toggleContinuousSpellChecking:")
        return [self](QObject*) {
            if (!self->viewing_ || !self->textView_) return;
            NodeFacade facade(self->viewing_);
            // The setting is stored as a negative, so true means no spell checking. The view is
            // updated afterwards because it takes its state from the note.
            facade.SetBoolean("NoSpelling", !facade.GetBoolean("NoSpelling"));
            self->textView_->UpdateSpelling(self->viewing_);
        };
    if (name == "linkToSelection:") return [self](QObject*) { self->LinkToSelection(); };
    if (name == "footnoteAsChild:")
        return [self](QObject*) { self->MakeFootnote(Footnote::kInNotes); };
    if (name == "footnoteAsSibling:")
        return [self](QObject*) { self->MakeFootnote(Footnote::kSibling); };
    if (name == "smartQuotes:") return [self](QObject*) { self->smartQuotes_->SmartQuotes(); };
    if (name == "toggleRuler:") return [self](QObject*) { self->ToggleRuler(); };
    if (name == "webLink:") return [self](QObject*) { self->links_->WebLink(); };
    if (name == "toParkingSpace:") return [self](QObject*) { self->links_->ToParkingSpace(); };
    if (name == "hideKeyAttributes:")
        return [self](QObject* sender) { self->HideKeyAttributes(sender); };
    if (name == "deleteKeyAttribute:")
        return [self](QObject*) {
            if (self->keyTable_) self->keyAttributes_->DeleteKeyAttribute(*self->keyTable_);
        };
    if (name == "getInfo:") return [self](QObject*) { self->ShowInfo(); };
    // A text window answers these itself, or leaves them.
    if (!hasMap_) return platform::Responder::ActionFor(name);
    for (auto const& entry : kMapCommands)
        if (name == entry.first)
            return [self, pass = entry.second](QObject* sender) {
                // The map command acts on the map's selection, so it is held back when this pane
                // shows no note.
                if (!self->viewing_) return;
                WithMap(self->MapView(),
                        [pass, sender](PlxMap& map) { (map.Commands().*pass)(sender); });
            };
    return platform::Responder::ActionFor(name);
}

bool TextPaneController::ValidateMenuItem(QAction& item) {
    std::string const name = platform::Responder::ActionName(item);
    if (name == "toggleContinuousSpellChecking:") return viewing_ != nullptr;
    if (name == "linkToSelection:") {
        // The title is set even when the answer is false, so a disabled item falls back to the
        // general wording instead of naming an earlier selection.
        item.setText(QString::fromStdString(LinkToSelectionTitle()));
        return NoteNamedBySelection() != nullptr;
    }
    if (name == "footnoteAsChild:" || name == "footnoteAsSibling:" || name == "webLink:")
        return textView_ && textView_->HasSelection();
    if (name == "browseLinks:") return viewing_ && NodeLinks(viewing_).HasLinks();
    if (name == "navigateForward:")
        return viewing_ && !NodeLinks(viewing_).OutboundBasicLinks().empty();
    if (name == "navigateBack:") return viewing_ && NodeText(viewing_).CanGoBack();
    if (name == "getInfo:" || name == "textWindow:") return viewing_ != nullptr;
    if (name == "hideKeyAttributes:") return ValidateHideKeyAttributes(item);
    // Takes a selected row as well as a viewed note; a row of -1 means none is chosen.
    if (name == "deleteKeyAttribute:")
        return viewing_ && keyTable_ && keyTable_->SelectedRow() >= 0;
    if (name == "smartQuotes:") return smartQuotes_->ValidateMenuItem(item);
    if (name == "toggleRuler:") {
        item.setText(QString::fromStdString(
            platform::Localized(RulerIsVisible() ? "Hide Ruler" : "Show Ruler")));
        return true;
    }
    return platform::Responder::ValidateMenuItem(item);
}

void TextPaneController::ShowInfo() {
    platform::AssertMainThread();
    if (!viewing_ || NodeFacade(viewing_).Invalid()) return;
    PlxMap* map = MapView();
    // Kept in a member so that it lasts beyond this call. In a text window the map is null and is
    // passed on as such, next to the maker given at construction.
    info_ = InfoPopover::Make(map, infoMaker_);
    info_->SetMapView(map);
    info_->ShowFor(viewing_, View());
}

}  // namespace plx
