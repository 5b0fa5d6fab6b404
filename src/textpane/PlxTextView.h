#pragma once

// The note text view: shows and edits the styled text of one note. It never writes the note: its
// owner (the text pane's controller, or a text window's) loads the note's text into it, and the
// write-back listener copies the user's edits out of it.
//
// What the note says about the display (inset, background, paragraph and line spacing, tab
// stops, the fixed right margin, the typing style) is worked out in the model's terms
// (LoadedText, DefaultParagraphStyle) and handed to Qt through the text bridge, so it can be
// checked without pixels.
//
// Text-did-change goes out for the user's edits and the commands that change text, never for
// loads or display marks. Qt's own undo is off: the first edit after the selection moved (or
// after a command) asks the owner to file one entry holding the text as it was, so typing is one
// entry of the window's undo manager; each command is an entry of its own.
//
// Main thread only.

#include <QTextEdit>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/AttributedString.h"
#include "platform/qt/Responder.h"
#include "widgets/OpacityFade.h"

namespace plx {

class Node;
class PlxTextViewCommands;
class PlxTextViewHighlighting;
class PlxTextViewLinks;

namespace platform {
class UndoManager;
}

// What the view asks of whoever shows a note in it.
class TextViewOwner {
public:
    virtual ~TextViewOwner() = default;
    virtual Node* Viewing() const = 0;
    virtual void WillActivate() {}
    virtual void DidActivate() {}
    virtual void SwitchToKeyAttributesTable() {}
    virtual void MoveUp() {}
    virtual void MoveDown() {}
    // A click followed a text link to its destination note.
    virtual void FollowLink(Node* /*destination*/) {}
    // An edit is about to begin a new undo entry; `before` is the text as it was.
    virtual void EditWillBegin(platform::AttributedString const& /*before*/,
                               std::string const& /*name*/) {}
};

class PlxTextView : public QTextEdit, public platform::Responder {
public:
    // Fixed values of the display.
    static constexpr double kInsetPerMargin = 12.0;
    static constexpr double kVerticalInset = 20.0;
    static constexpr double kTailIndent = -20.0;
    static constexpr double kPointsPerTab = 72.0;

    explicit PlxTextView(QWidget* parent = nullptr);
    ~PlxTextView() override;

    void SetOwner(TextViewOwner* owner) { owner_ = owner; }
    TextViewOwner* Owner() const { return owner_; }
    Node* Viewing() const;

    // --- What the note makes of the display (no view needed). ---
    // The note's stored text as shown: RTFD over RTF over plain (a form that does not read
    // falls through to the next), every paragraph ending kTailIndent before the right edge and
    // spaced by the note's line spacing; plain text in the note's text font.
    static platform::AttributedString LoadedText(Node* note);
    static platform::ParagraphStyle DefaultParagraphStyle(Node* note);
    // Replaces the style's tab stops by the note's `Tabs`: distances in inches from the stop
    // before, items that are not numbers read as 0 and empty items are dropped.
    static void AddTabsFor(Node* note, platform::ParagraphStyle& style);
    static double LineSpacingFor(Node* note);
    static platform::TextAttributes TypingAttributes(Node* note);
    static void UpdateRightMargin(platform::AttributedString& text, platform::TextRange range);

    // --- Loading (quiet: nothing goes out). ---
    void PrepareTextPane(Node* note);
    void LoadText(Node* note);
    void UpdateSpelling(Node* note);
    // Our own quote and dash substitution while typing (the smart-quotes helper sets it).
    void SetAutomaticSubstitution(bool quotes, bool dashes) {
        smartQuotes_ = quotes;
        smartDashes_ = dashes;
    }
    bool QuoteSubstitution() const { return smartQuotes_; }
    bool DashSubstitution() const { return smartDashes_; }
    // Empty and not editable: a pane that shows no note.
    void Clear();
    // The part of the range that lies within the text.
    void RestoreSelection(platform::TextRange range);

    // --- Queries. ---
    // A copy of the whole text without display marks.
    platform::AttributedString Text() const;
    platform::TextRange All() const;
    platform::TextRange SelectionRange() const;
    std::string SelectedText() const;
    bool HasSelection() const { return SelectionRange().length != 0; }
    // (horizontal, vertical) inset of the text in points.
    std::pair<double, double> Inset() const;
    bool SpellChecking() const { return spelling_; }
    // Search marks and misspelt words, over the text but never in it.
    PlxTextViewHighlighting& Highlighting() const { return *highlight_; }
    void HighlightText(std::string const& pattern);
    void RemoveHighlighting();
    // The note's text links marked on their anchors.
    PlxTextViewLinks& Links() const { return *links_; }
    // The formatting and insertion commands.
    PlxTextViewCommands& Commands() const { return *commands_; }
    void AddLinksFor(Node* note);
    // Loads done since the view was made: a write-back copies only what the load it was made
    // for shows.
    uint64_t LoadCount() const { return loads_; }
    // How opaque the text is drawn (the pane's valet fades it out and in). The view applies it
    // in its own painting: no graphics effect, no offscreen copy of the text.
    OpacityFade& TextFade() { return textFade_; }
    double TextAlpha() const { return textFade_.Alpha(); }

    // --- Notices. ---
    void OnTextDidChange(std::function<void()> handler) { textDidChange_ = std::move(handler); }
    void OnSelectionDidChange(std::function<void()> handler) {
        selectionDidChange_ = std::move(handler);
    }

    // --- Editing as the user (commands come here too). ---
    // Runs the edit; when it changed the text, the owner files an entry holding the text as it
    // was (a typing run files one entry for all its edits). A command ends the run.
    enum class Run { kTyping, kCommand };
    void EditAsUser(std::function<void()> const& edit, Run run, std::string const& name);
    // The next edit begins a new entry.
    void EndTyping() { typingOpen_ = false; }

    // Responder.
    bool AcceptsFirstResponder() const override { return true; }
    bool BecomeFirstResponder() override;
    QWidget* ResponderWidget() override { return this; }
    ActionHandler ActionFor(std::string_view name) const override;
    bool ValidateMenuItem(QAction& item) override;

    // The contextual menu at a point of the view's viewport: Qt's own, and on linked text
    // "Browse Links" first (answered along the chain: the pane, or a text window).
    std::unique_ptr<QMenu> ContextMenuAt(QPoint const& point);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(QMimeData const* source) override;
    bool canInsertFromMimeData(QMimeData const* source) const override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The character under a point of the viewport; -1 beside the text.
    int CharacterAt(QPointF const& point) const;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The text at less than full opacity: the document drawn as Qt draws it, without the caret.
    void PaintFaded(QPaintEvent* event, double alpha);
    class StQuiet;
    void Replace(platform::AttributedString const& text);
    void ContentsChanged();
    bool TypeSubstituted(QKeyEvent* event);

    std::unique_ptr<PlxTextViewHighlighting> highlight_;
    std::unique_ptr<PlxTextViewLinks> links_;
    std::unique_ptr<PlxTextViewCommands> commands_;
    // Where the edit being made inserted text: (position, count).
    std::vector<std::pair<int, int>> inserted_;
    TextViewOwner* owner_ = nullptr;
    std::function<void()> textDidChange_;
    std::function<void()> selectionDidChange_;
    int quiet_ = 0;
    int editing_ = 0;
    bool typingOpen_ = false;
    QPointF pressedAt_;
    bool spelling_ = false;
    bool smartQuotes_ = false;
    bool smartDashes_ = false;
    uint64_t loads_ = 0;
    OpacityFade textFade_{*this, 1.0};
};

}  // namespace plx
