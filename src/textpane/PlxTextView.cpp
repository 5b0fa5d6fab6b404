/*
 * Shows a note's styled text and lets the user edit it. PrepareTextPane sets margins, colors and
 * typing style, and LoadText builds the text and puts it in through Replace. Edits by key, input
 * method, paste or drop run inside EditAsUser, which hands the owner the text from before the edit
 * so that a run of typing makes one undo entry. Three fields steer this: quiet_ silences the
 * view's own changes, editing_ marks an edit under way, and typingOpen_ says whether the next key
 * continues the run.
 */
#include "textpane/PlxTextView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>

#include "drawing/paint/QtGeometry.h"
#include "foundation/ArgList.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeLook.h"
#include "model/NodeSettings.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NumberText.h"
#include "platform/core/RtfReader.h"
#include "platform/core/RtfdArchive.h"
#include "platform/qt/TextDocumentBridge.h"
#include "textpane/PlxTextPaneSmartQuotes.h"
#include "textpane/PlxTextViewCommands.h"
#include "textpane/PlxTextViewHighlighting.h"
#include "textpane/PlxTextViewLinks.h"

namespace plx {

namespace {

bool Valid(Node* note) { return note && !NodeFacade(note).Invalid(); }

// The note's stored forms, the first that reads winning.
std::optional<platform::AttributedString> StoredStyledText(Node* note) {
    // The archive form is tried before plain RTF, and each attempt reads into its own string, so a
    // failed read leaves nothing behind in the next. With neither readable, LoadedText falls back
    // to the plain text.
    NodeText const text(note);
    std::string const rtfd = text.GetRTFD();
    if (!rtfd.empty()) {
        platform::AttributedString styled;
        if (platform::RtfdArchive::Read(rtfd, styled)) return styled;
    }
    std::string const rtf = text.GetRTF();
    if (!rtf.empty()) {
        platform::AttributedString styled;
        if (platform::RtfReader::Read(rtf, styled)) return styled;
    }
    return std::nullopt;
}

QColor Qt(PColor const& color) { return ToQColor(color); }

}  // namespace

// Loads and display marks send no text-did-change and do not end a typing run.
class PlxTextView::StQuiet {
public:
    // A count and not a flag, so that holds may nest. While it is above zero, ContentsChanged
    // returns at once, cursor moves are not reported and insertions are not collected.
    explicit StQuiet(PlxTextView& view) : view_(view) { ++view_.quiet_; }
    ~StQuiet() { --view_.quiet_; }
    StQuiet(StQuiet const&) = delete;
    StQuiet& operator=(StQuiet const&) = delete;

private:
    PlxTextView& view_;
};

PlxTextView::PlxTextView(QWidget* parent)
    : QTextEdit(parent),
      highlight_(std::make_unique<PlxTextViewHighlighting>(*this)),
      links_(std::make_unique<PlxTextViewLinks>(*this)),
      commands_(std::make_unique<PlxTextViewCommands>(*this)) {
    // The document keeps no undo stack of its own; entries are made from the text EditAsUser gives
    // the owner, and a second history beside them would disagree with it.
    setUndoRedoEnabled(false);
    setAcceptRichText(true);
    // Nothing can be typed until PrepareTextPane has set the view up.
    setReadOnly(true);
    setObjectName(QStringLiteral("noteText"));
    connect(document(), &QTextDocument::contentsChanged, this, [this] { ContentsChanged(); });
    // Notes where the user's edit put text in. EditAsUser goes through the list once the edit is
    // over, so the links are not touched while the document is still reporting its change.
    connect(document(), &QTextDocument::contentsChange, this, [this](int at, int, int added) {
        if (quiet_ == 0 && editing_ != 0 && added > 0) inserted_.emplace_back(at, added);
    });
    // Typing moves the caret as well, but then editing_ is above zero and the run goes on; a caret
    // moved outside an edit ends it, and the next key opens a new undo entry.
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        if (quiet_ != 0) return;
        if (editing_ == 0) typingOpen_ = false;
        if (selectionDidChange_) selectionDidChange_();
    });
}

PlxTextView::~PlxTextView() = default;

Node* PlxTextView::Viewing() const { return owner_ ? owner_->Viewing() : nullptr; }

// --- What the note makes of the display ---

double PlxTextView::LineSpacingFor(Node* note) {
    if (!Valid(note)) return 0;
    double const percent = NodeFacade(note).GetDouble("LineSpacing");
    double const size = double(NodeText(note).TextFontSize());
    // The percentage becomes extra space between lines: 120 percent at size 14 gives 0.2 × 14 =
    // 2.8 points. Anything below 100 percent is held at 0, so lines are never pulled together.
    return std::max(0.0, (percent / 100.0 - 1.0) * size);
}

// The items are distances from one stop to the next, not positions: 4, 4 and 8 give stops at 4, 8
// and 16 tab units, each shifted by the head indent. The indent must therefore be set in the style
// before this call. Old stops are dropped first, so a valid note without items ends with none.
void PlxTextView::AddTabsFor(Node* note, platform::ParagraphStyle& style) {
    if (!Valid(note)) return;
    style.tabStops.clear();
    ArgList const items(NodeFacade(note).GetString("Tabs"));
    // The running sum is kept in single precision, as the stops always were.
    float sum = 0;
    for (std::string const& item : items) {
        if (item.empty()) continue;
        sum += float(number_text::ParseDoublePrefix(item));
        platform::TabStop stop;
        stop.location = double(sum) * kPointsPerTab + style.headIndent;
        style.tabStops.push_back(stop);
    }
}

platform::ParagraphStyle PlxTextView::DefaultParagraphStyle(Node* note) {
    platform::ParagraphStyle style;
    if (!Valid(note)) return style;
    // Half goes above the paragraph and half below, so a setting of 12 becomes 6 and 6.
    double const spacing = NodeFacade(note).GetDouble("ParagraphSpacing") * 0.5;
    style.paragraphSpacing = spacing;
    style.paragraphSpacingBefore = spacing;
    style.lineSpacing = LineSpacingFor(note);
    style.alignment = platform::TextAlignment::Natural;
    AddTabsFor(note, style);
    return style;
}

// The result is used in two parts: the font goes into the character format, and the paragraph
// style into the block format when LoadText meets an empty note.
platform::TextAttributes PlxTextView::TypingAttributes(Node* note) {
    platform::TextAttributes attributes;
    if (!Valid(note)) return attributes;
    NodeText const text(note);
    attributes.fontName = text.TextFont();
    attributes.fontSize = double(text.TextFontSize());
    attributes.paragraph = DefaultParagraphStyle(note);
    return attributes;
}

// Overwrites whatever tail indent the text brought along. Loaded and pasted text both pass through
// here, so their paragraphs end at the same edge.
void PlxTextView::UpdateRightMargin(platform::AttributedString& text, platform::TextRange range) {
    text.ModifyAttributes(range, [](platform::TextAttributes& attributes) {
        attributes.paragraph.tailIndent = kTailIndent;
    });
}

platform::AttributedString PlxTextView::LoadedText(Node* note) {
    if (!Valid(note)) return {};
    platform::AttributedString text;
    if (std::optional<platform::AttributedString> styled = StoredStyledText(note)) {
        text = std::move(*styled);
    } else {
        std::string const plain = NodeText(note).GetText();
        // An empty result is left to LoadText, which gives the empty document the note's typing
        // style.
        if (plain.empty()) return {};
        platform::TextAttributes font;
        font.fontName = NodeText(note).TextFont();
        font.fontSize = double(NodeText(note).TextFontSize());
        text = platform::AttributedString(plain, font);
    }
    platform::TextRange const all{0, text.Length()};
    UpdateRightMargin(text, all);
    // Line spacing follows the note's present setting even for stored styled text, replacing what
    // was saved with it; tab stops and paragraph spacing stay as stored.
    double const spacing = LineSpacingFor(note);
    text.ModifyAttributes(all, [spacing](platform::TextAttributes& attributes) {
        attributes.paragraph.lineSpacing = spacing;
    });
    return text;
}

// --- Loading ---

void PlxTextView::PrepareTextPane(Node* note) {
    platform::AssertMainThread();
    // Held to the end of the method, because changing the frame and formats alters the document
    // and would otherwise be reported as an edit of the text.
    StQuiet quiet(*this);
    setReadOnly(false);
    double const margin = Valid(note) ? NodeFacade(note).GetDouble("LeftMargin") : 2.0;
    // Starts from the present format, so properties not set here are kept.
    QTextFrameFormat frame = document()->rootFrame()->frameFormat();
    frame.setLeftMargin(margin * kInsetPerMargin);
    frame.setRightMargin(margin * kInsetPerMargin);
    frame.setTopMargin(kVerticalInset);
    frame.setBottomMargin(kVerticalInset);
    // The document's own margin would add to the frame's; at 0 the frame margins are the whole
    // inset, which Inset reports and the ruler relies on.
    document()->setDocumentMargin(0);
    document()->rootFrame()->setFrameFormat(frame);
    QPalette colors = palette();
    // Without a valid note the palette keeps the colors it had.
    if (Valid(note)) {
        colors.setColor(QPalette::Base, Qt(NodeFacade(note).GetColor("TextBackgroundColor")));
        colors.setColor(QPalette::Text, Qt(NodeLook(note).TextColor()));
    }
    setPalette(colors);
    links_->PrepareFor(Valid(note) ? note : nullptr);
    platform::TextAttributes const typing = TypingAttributes(note);
    setCurrentCharFormat(platform::TextDocumentBridge::CharFormat(typing, *document()));
    UpdateSpelling(note);
}

void PlxTextView::LoadText(Node* note) {
    platform::AssertMainThread();
    Replace(LoadedText(note));
    // Replace has let go of its quiet by now, so the formatting below needs its own. An empty
    // document has no characters to carry a style, which is why the block and the caret's format
    // are set directly.
    if (Valid(note) && document()->isEmpty()) {
        // An empty note types in its own style.
        StQuiet quiet(*this);
        platform::TextAttributes const typing = TypingAttributes(note);
        QTextCursor cursor(document());
        cursor.setBlockFormat(platform::TextDocumentBridge::BlockFormat(typing.paragraph, u'\n'));
        setCurrentCharFormat(platform::TextDocumentBridge::CharFormat(typing, *document()));
    }
}

void PlxTextView::Replace(platform::AttributedString const& text) {
    StQuiet quiet(*this);
    ++loads_;
    // The next key must open a new entry, since the text from before the run is no longer the one
    // on show.
    typingOpen_ = false;
    links_->Forget();
    // The margins set by PrepareTextPane live in the root frame; they are saved and put back so
    // that they hold whatever the load does to the frame.
    QTextFrameFormat const frame = document()->rootFrame()->frameFormat();
    platform::TextDocumentBridge::Load(text, *document());
    document()->rootFrame()->setFrameFormat(frame);
    QTextCursor start(document());
    setTextCursor(start);
    // Asked for here because ContentsChanged, which normally does it, returns early while quiet.
    highlight_->Schedule();
}

void PlxTextView::UpdateSpelling(Node* note) {
    // The note's value is a refusal, hence the negation; without a valid note spelling is off.
    spelling_ = Valid(note) && !NodeFacade(note).GetBoolean("NoSpelling");
    highlight_->SetSpelling(spelling_);
    viewport()->update();
}

void PlxTextView::HighlightText(std::string const& pattern) { highlight_->HighlightText(pattern); }

void PlxTextView::RemoveHighlighting() { highlight_->RemoveHighlighting(); }

void PlxTextView::AddLinksFor(Node* note) {
    // Quiet, so that whatever the links change in the document does not reach textDidChange_ as if
    // the user had typed it.
    StQuiet quiet(*this);
    links_->AddLinksFor(note);
}

void PlxTextView::Clear() {
    Replace(platform::AttributedString());
    // Undone by the next PrepareTextPane, which makes the view editable again.
    setReadOnly(true);
}

void PlxTextView::RestoreSelection(platform::TextRange range) {
    // Both ends are clamped, since the text may now be shorter than when the range was taken: 8 to
    // 12 in a text of 10 selects 8 to 10, and 12 to 15 becomes a bare caret at 10.
    size_t const length = All().length;
    size_t const start = std::min(range.location, length);
    size_t const end = std::min(range.End(), length);
    StQuiet quiet(*this);
    QTextCursor cursor(document());
    cursor.setPosition(int(start));
    cursor.setPosition(int(end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

// --- Queries ---

platform::AttributedString PlxTextView::Text() const {
    // Reads the whole document anew on each call, which is why EditAsUser asks for it just once
    // per typing run.
    return platform::TextDocumentBridge::Read(*document());
}

platform::TextRange PlxTextView::All() const {
    // The document counts one more position than it has characters.
    return {0, size_t(std::max(0, document()->characterCount() - 1))};
}

platform::TextRange PlxTextView::SelectionRange() const {
    QTextCursor const cursor = textCursor();
    // The start is the smaller position whichever way the user dragged, so the subtraction below
    // cannot wrap.
    size_t const start = size_t(cursor.selectionStart());
    return {start, size_t(cursor.selectionEnd()) - start};
}

std::string PlxTextView::SelectedText() const {
    platform::TextRange const range = SelectionRange();
    platform::AttributedString const text = Text();
    return text.Substring(range).String();
}

std::pair<double, double> PlxTextView::Inset() const {
    QTextFrameFormat const frame = document()->rootFrame()->frameFormat();
    return {frame.leftMargin(), frame.topMargin()};
}

// --- Editing ---

void PlxTextView::ContentsChanged() {
    if (quiet_ != 0) return;
    highlight_->Schedule();
    if (textDidChange_) textDidChange_();
}

// Runs an edit and makes it undoable. The text is copied beforehand if this edit opens an entry,
// and passed to the owner afterwards if the document changed. Typing a, b and c copies the text
// once, before a; b and c find typingOpen_ set and join that entry. A command such as a paste
// opens an entry of its own and closes the run.
void PlxTextView::EditAsUser(std::function<void()> const& edit, Run run, std::string const& name) {
    // An edit inside another (a pasted key's paste) belongs to the outer one's entry.
    if (editing_ != 0) {
        edit();
        return;
    }
    std::optional<platform::AttributedString> before;
    bool const opens = run == Run::kCommand || !typingOpen_;
    if (opens && owner_) before = Text();
    // Compared after the edit, so a key that changed nothing leaves the owner untold and the run
    // as it was.
    int const revision = document()->revision();
    inserted_.clear();
    ++editing_;
    edit();
    --editing_;
    if (!inserted_.empty()) {
        // Typed at an anchor's end: the new text is not the link's.
        StQuiet quiet(*this);
        // Done before the revision is compared but outside editing_, and quiet, so that unlinking
        // the new text is neither collected as an insertion nor reported as a change.
        for (auto const& [at, added] : inserted_) links_->DidInsert(at, added);
        inserted_.clear();
    }
    bool const changed = document()->revision() != revision;
    // The owner is called after the edit has happened, but with the text from before it. Within an
    // open run there is no such copy, and so no call.
    if (changed && before && owner_) owner_->EditWillBegin(*before, name);
    if (changed) typingOpen_ = run == Run::kTyping;
    // A command ends the run even when it changed nothing.
    if (run == Run::kCommand) typingOpen_ = false;
}

bool PlxTextView::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Undo and redo are the window's: its manager holds the text's entries.
        auto* key = static_cast<QKeyEvent*>(event);
        // Control-Shift-Z is named as well because the platform's redo key may be a different one.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() ==
                QKeyCombination(::Qt::ControlModifier | ::Qt::ShiftModifier, ::Qt::Key_Z)) {
            // An ignored override lets the window's shortcut fire; passed on to QTextEdit, the key
            // could be claimed for the text itself.
            event->ignore();
            return true;
        }
    }
    return QTextEdit::event(event);
}

namespace {

// The modifiers once a modifier key's press or release has taken effect (the event's own are
// those from before it on some platforms).
::Qt::KeyboardModifiers ModifiersAfter(QKeyEvent const& event, bool pressed) {
    ::Qt::KeyboardModifiers mods = event.modifiers();
    ::Qt::KeyboardModifier changed = ::Qt::NoModifier;
    if (event.key() == ::Qt::Key_Control) changed = ::Qt::ControlModifier;
    if (event.key() == ::Qt::Key_Alt) changed = ::Qt::AltModifier;
    if (event.key() == ::Qt::Key_Shift) changed = ::Qt::ShiftModifier;
    // A press of Control reported without the modifier gives Control, and a release still
    // reporting it gives none. Where the event is already right, the result is the same.
    return pressed ? mods | changed : mods & ~changed;
}

bool IsModifierKey(int key) {
    return key == ::Qt::Key_Control || key == ::Qt::Key_Alt || key == ::Qt::Key_Shift ||
           key == ::Qt::Key_Meta;
}

}  // namespace

void PlxTextView::keyReleaseEvent(QKeyEvent* event) {
    if (IsModifierKey(event->key())) links_->FlagsChanged(ModifiersAfter(*event, false));
    QTextEdit::keyReleaseEvent(event);
}

void PlxTextView::focusOutEvent(QFocusEvent* event) {
    // Modifiers released elsewhere are never told here.
    links_->FlagsChanged(::Qt::NoModifier);
    QTextEdit::focusOutEvent(event);
}

void PlxTextView::keyPressEvent(QKeyEvent* event) {
    // The order of the tests matters. Modifier keys go first, so that holding one does not clear
    // the search marks; then come the keys that leave the text, those that cannot edit, cut and
    // paste, substituted characters, and last plain typing.
    if (IsModifierKey(event->key())) {
        links_->FlagsChanged(ModifiersAfter(*event, true));
        QTextEdit::keyPressEvent(event);
        return;
    }
    // Any key takes the search marks away first.
    highlight_->RemoveHighlighting();
    ::Qt::KeyboardModifiers const mods = event->modifiers() & ~::Qt::KeypadModifier;
    // Command-Option-Up and -Down move the map's selection.
    if (mods == (::Qt::ControlModifier | ::Qt::AltModifier) &&
        (event->key() == ::Qt::Key_Down || event->key() == ::Qt::Key_Up)) {
        // The key is consumed even without an owner, so it does not move the caret instead.
        if (owner_) event->key() == ::Qt::Key_Down ? owner_->MoveDown() : owner_->MoveUp();
        event->accept();
        return;
    }
    if (mods == ::Qt::AltModifier && event->key() == ::Qt::Key_Tab) {
        if (owner_) owner_->SwitchToKeyAttributesTable();
        event->accept();
        return;
    }
    // Keys that only move the selection end the typing run (through the cursor's notice) and
    // cost no copy of the text.
    int const key = event->key();
    // Any key that produces text may edit, as may the deleting keys, Return, Cut and Paste; the
    // rest go straight to QTextEdit.
    bool const mayEdit = !event->text().isEmpty() || key == ::Qt::Key_Backspace ||
                         key == ::Qt::Key_Delete || key == ::Qt::Key_Return ||
                         key == ::Qt::Key_Enter || event->matches(QKeySequence::Cut) ||
                         event->matches(QKeySequence::Paste);
    if (isReadOnly() || !mayEdit) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)) {
        bool const paste = event->matches(QKeySequence::Paste);
        // A paste comes back through insertFromMimeData, whose own EditAsUser finds editing_ set
        // and joins this entry.
        EditAsUser([&] { QTextEdit::keyPressEvent(event); }, Run::kCommand,
                   paste ? "Paste" : "Cut");
        return;
    }
    if (TypeSubstituted(event)) return;
    EditAsUser([&] { QTextEdit::keyPressEvent(event); }, Run::kTyping, "Typing");
}

// Handles a key that Substitute turns into something else, and returns false for the others so
// that keyPressEvent types them normally. Just one character is considered at a time.
bool PlxTextView::TypeSubstituted(QKeyEvent* event) {
    if ((!smartQuotes_ && !smartDashes_) || event->text().size() != 1) return false;
    QTextCursor const cursor = textCursor();
    // Looks no further back than the paragraph's start, so a quote typed there opens. With a
    // selection, what counts is the text before it, since the selection is about to be replaced.
    QTextBlock const block = document()->findBlock(cursor.selectionStart());
    QString const before = block.text().left(cursor.selectionStart() - block.position());
    std::optional<PlxTextPaneSmartQuotes::Substitution> const substitution =
        PlxTextPaneSmartQuotes::Substitute(
            std::u16string_view(reinterpret_cast<char16_t const*>(before.utf16()),
                                size_t(before.size())),
            char16_t(event->text().front().unicode()), smartQuotes_, smartDashes_);
    if (!substitution) return false;
    EditAsUser(
        [&] {
            QTextCursor typing = textCursor();
            typing.beginEditBlock();
            typing.removeSelectedText();
            // Selects the characters to be replaced, so that insertText overwrites them: with the
            // caret after "a-" and one to replace, the hyphen is selected and the dash takes its
            // place. With none to replace, nothing is selected and the text is simply inserted.
            typing.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor,
                                int(substitution->replaced));
            typing.insertText(QString::fromUtf16(substitution->text.data(),
                                                 qsizetype(substitution->text.size())));
            typing.endEditBlock();
            // The edit was made on a copy of the cursor; setting it moves the view's caret behind
            // the new text.
            setTextCursor(typing);
        },
        Run::kTyping, "Typing");
    return true;
}

void PlxTextView::inputMethodEvent(QInputMethodEvent* event) {
    // Composed text arrives here and not as key presses; it joins the typing run but takes no
    // quote or dash substitution.
    EditAsUser([&] { QTextEdit::inputMethodEvent(event); }, Run::kTyping, "Typing");
}

bool PlxTextView::canInsertFromMimeData(QMimeData const* source) const {
    // QTextEdit does not take RTF by itself; without this, a source offering nothing else would be
    // refused before insertFromMimeData could read it.
    return source->hasFormat(QStringLiteral("text/rtf")) ||
           QTextEdit::canInsertFromMimeData(source);
}

void PlxTextView::insertFromMimeData(QMimeData const* source) {
    EditAsUser(
        [&] {
            QTextCursor cursor = textCursor();
            int const start = cursor.selectionStart();
            platform::AttributedString pasted;
            QByteArray const rtf = source->data(QStringLiteral("text/rtf"));
            if (!rtf.isEmpty() &&
                platform::RtfReader::Read(std::string_view(rtf.constData(), size_t(rtf.size())),
                                          pasted)) {
            } else if (source->hasText()) {
                // Plain text, or RTF that could not be read, takes on the style at the caret.
                pasted = platform::AttributedString(
                    source->text().toStdString(),
                    platform::TextDocumentBridge::Attributes(currentCharFormat(), *document()));
            } else {
                QTextEdit::insertFromMimeData(source);
                return;
            }
            // Pasted paragraphs end where the note's do.
            UpdateRightMargin(pasted, {0, pasted.Length()});
            // One edit block, so the document reports the insertion as a single change.
            cursor.beginEditBlock();
            platform::TextDocumentBridge::Insert(pasted, cursor);
            cursor.endEditBlock();
            // Counted from the start of the old selection, whatever its length: 5 characters
            // pasted at 10 leave the caret at 15.
            cursor.setPosition(start + int(pasted.Length()));
            setTextCursor(cursor);
        },
        Run::kCommand, "Paste");
}

void PlxTextView::dropEvent(QDropEvent* event) {
    // Qt's drop inserts through insertFromMimeData, which nests here, so the entry is named for
    // the drop and not for a paste.
    EditAsUser([&] { QTextEdit::dropEvent(event); }, Run::kCommand, "Drop");
}

void PlxTextView::mousePressEvent(QMouseEvent* event) {
    // Closed here as well as by the cursor's notice, because a click where the caret already
    // stands does not move it.
    typingOpen_ = false;
    pressedAt_ = event->position();
    QTextEdit::mousePressEvent(event);
}

void PlxTextView::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    // A click, not the end of a drag, on a link's character.
    if (event->button() != ::Qt::LeftButton ||
        (event->position() - pressedAt_).manhattanLength() >= QApplication::startDragDistance())
        return;
    int const index = CharacterAt(event->position());
    if (index >= 0) links_->ClickedOnLink(index, event->modifiers());
}

int PlxTextView::CharacterAt(QPointF const& point) const {
    // The layout works in document coordinates: a point at 30 in a view scrolled down by 200 is at
    // 230 in the text. An exact hit is asked for, so a point beside the text gives -1, which the
    // callers test for.
    QPointF const inText =
        point + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    return document()->documentLayout()->hitTest(inText, ::Qt::ExactHit);
}

std::unique_ptr<QMenu> PlxTextView::ContextMenuAt(QPoint const& point) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    int const index = CharacterAt(point);
    if (index < 0 || !links_->HasLinkAt(index)) return menu;
    // Qt's own link items speak of an address, never of our links.
    for (QAction* item : menu->actions())
        if (item->objectName() == QStringLiteral("link-copy")) menu->removeAction(item);
    // Taken before the new command is added, so that the front item is one of the standard ones
    // and the command can be moved above it, followed by a separator. An empty menu keeps the
    // command where it was added.
    QList<QAction*> const items = menu->actions();
    QAction* browse = AddCommandItem(*menu, tr("Browse Links"), "browseLinks:");
    if (!items.isEmpty()) {
        menu->removeAction(browse);
        menu->insertAction(items.front(), browse);
        menu->insertSeparator(items.front());
    }
    ValidateAction(*browse, this);
    return menu;
}

void PlxTextView::contextMenuEvent(QContextMenuEvent* event) {
    // exec blocks until the menu closes, so the menu can be owned by this scope.
    std::unique_ptr<QMenu> menu = ContextMenuAt(event->pos());
    menu->exec(event->globalPos());
    event->accept();
}

void PlxTextView::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    // Tested first because becoming first responder sets the focus in turn; this check and the one
    // on hasFocus in BecomeFirstResponder keep the two from calling each other endlessly.
    if (platform::Responder::FirstResponder(window()) != this)
        platform::Responder::MakeFirstResponder(window(), this);
}

void PlxTextView::paintEvent(QPaintEvent* event) {
    // At full opacity Qt paints as usual, caret included; in between PaintFaded draws the document
    // itself.
    double const alpha = textFade_.Alpha();
    if (alpha >= 1.0) {
        QTextEdit::paintEvent(event);
        return;
    }
    // Fully faded, the viewport's own background is all there is.
    if (alpha > 0.0) PaintFaded(event, alpha);
}

void PlxTextView::PaintFaded(QPaintEvent* event, double alpha) {
    QPainter painter(viewport());
    painter.setOpacity(alpha);
    QPointF const scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // The area to repaint comes in viewport coordinates and the document is drawn in its own: 0 to
    // 100 scrolled by 200 is 200 to 300. The clip is set after the painter has been shifted, so
    // that both use the document's coordinates.
    QRectF const dirty = QRectF(event->rect()).translated(scrolled);
    painter.translate(-scrolled);
    painter.setClipRect(dirty);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.clip = dirty;
    // No caret is drawn while the text fades.
    context.cursorPosition = -1;
    // Search marks and misspellings first, then the selection over them, as Qt orders them.
    for (QTextEdit::ExtraSelection const& mark : extraSelections())
        context.selections.append({mark.cursor, mark.format});
    if (QTextCursor const cursor = textCursor(); cursor.hasSelection()) {
        QAbstractTextDocumentLayout::Selection selected;
        selected.cursor = cursor;
        selected.format.setBackground(palette().brush(QPalette::Highlight));
        selected.format.setForeground(palette().brush(QPalette::HighlightedText));
        context.selections.append(selected);
    }
    document()->documentLayout()->draw(&painter, context);
}

bool PlxTextView::BecomeFirstResponder() {
    // The owner hears of the activation both before the focus moves and after it, so the order of
    // these three steps matters.
    if (owner_) owner_->WillActivate();
    if (!hasFocus()) setFocus(::Qt::OtherFocusReason);
    if (owner_) owner_->DidActivate();
    return true;
}

platform::Responder::ActionHandler PlxTextView::ActionFor(std::string_view name) const {
    auto* self = const_cast<PlxTextView*>(this);
    // Copying and selecting work in a read-only view too; the commands that edit come after the
    // read-only test. The handlers hold a bare pointer to the view and must not be run once it is
    // gone.
    if (name == "copy:") return [self](QObject*) { self->copy(); };
    if (name == "selectAll:") return [self](QObject*) { self->selectAll(); };
    if (isReadOnly()) return platform::Responder::ActionFor(name);
    if (name == "cut:")
        return
            [self](QObject*) { self->EditAsUser([self] { self->cut(); }, Run::kCommand, "Cut"); };
    // Not wrapped as cut is, because paste reaches insertFromMimeData, which opens the entry
    // itself.
    if (name == "paste:") return [self](QObject*) { self->paste(); };
    if (ActionHandler command = commands_->ActionFor(name)) return command;
    return platform::Responder::ActionFor(name);
}

bool PlxTextView::ValidateMenuItem(QAction& item) {
    // No value means the item is not one of the commands' own, and the base class decides.
    if (std::optional<bool> const ours = commands_->Validate(item)) return *ours;
    return platform::Responder::ValidateMenuItem(item);
}

}  // namespace plx
