/*
 * Carries out the text view's menu commands: colours, strike-through, indents, the note's standard
 * font, size and margins, scaling, stamps and printing. ActionFor turns an action name into a
 * handler, and Validate decides whether its menu item is enabled. A command that changes the
 * document reads the view's selection, collects the runs or paragraphs it covers, and changes them
 * inside Edit, which makes it one undo entry. With no selection, the character commands other than
 * scaling set the format for what is typed next and file nothing. Formats pass through the text
 * bridge where colours, fonts and paragraph styles are concerned.
 */
#include "textpane/PlxTextViewCommands.h"

#include <QAction>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

#include "foundation/STime.h"
#include "graphics/PColor.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeLook.h"
#include "model/NodeText.h"
#include "platform/qt/TextDocumentBridge.h"
#include "textpane/PlxTextView.h"

namespace plx {

namespace {

using Bridge = platform::TextDocumentBridge;

// The colour components go over as they are, but alpha is a fraction and is scaled to 16 bits with
// rounding: 0.5 becomes 32767.5 + 0.5 = 32768.
platform::TextColor Color(PColor const& color) {
    return {color.Red(), color.Green(), color.Blue(), uint16_t(color.Alpha() * 65535.0 + 0.5)};
}

// The character format carrying only the colour, as the text bridge writes colours.
QBrush Brush(platform::TextColor color, QTextDocument& document, bool background) {
    platform::TextAttributes attributes;
    if (background) {
        attributes.SetBackground(color);
        return Bridge::CharFormat(attributes, document).background();
    }
    attributes.SetForeground(color);
    return Bridge::CharFormat(attributes, document).foreground();
}

// The selection's character runs, each as a cursor over its part of the selection.
std::vector<QTextCursor> Runs(QTextDocument& document, int start, int end) {
    // The runs are gathered before the caller changes any of them, because setting a format can
    // split or join fragments and would upset an iteration in progress. A selection 3..10 over
    // fragments 0..5 and 5..12 gives the runs 3..5 and 5..10.
    std::vector<QTextCursor> runs;
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QTextFragment const fragment = it.fragment();
            int const from = std::max(start, fragment.position());
            int const to = std::min(end, fragment.position() + fragment.length());
            // Fragments of the first and last block that lie wholly outside the selection come out
            // empty or reversed here and are dropped.
            if (from >= to) continue;
            QTextCursor run(&document);
            run.setPosition(from);
            run.setPosition(to, QTextCursor::KeepAnchor);
            runs.push_back(run);
        }
    }
    return runs;
}

// The paragraphs the selection touches.
std::vector<QTextBlock> Paragraphs(QTextDocument& document, int start, int end) {
    std::vector<QTextBlock> blocks;
    // The last character selected decides, not the position after it. With "ab" and "cd" as
    // paragraphs starting at 0 and 3, a selection 0..3 ends in the first one, so the second is
    // left alone. A bare caret counts as touching its own paragraph.
    QTextBlock const last = document.findBlock(end > start ? end - 1 : start);
    for (QTextBlock block = document.findBlock(start); block.isValid(); block = block.next()) {
        blocks.push_back(block);
        if (block == last) break;
    }
    return blocks;
}

std::string StampFormat(PlxTextViewCommands::Stamp stamp) {
    switch (stamp) {
        case PlxTextViewCommands::Stamp::kDate:
            return "l";
        case PlxTextViewCommands::Stamp::kTime:
            return "t";
        case PlxTextViewCommands::Stamp::kDateTime:
            return "l t";
    }
    return "l";
}

}  // namespace

// True also means that there is a view, so callers that have tested it use TextView() without a
// null check.
bool PlxTextViewCommands::Allowed() const { return TextView() && !TextView()->isReadOnly(); }

// Every change to the document made here goes through this. Running as a command ends the typing
// run, so the change never joins the entry of the typing before it.
void PlxTextViewCommands::Edit(std::string const& name, std::function<void()> const& edit) {
    PlxTextView* view = TextView();
    if (!view) return;
    view->EditAsUser(
        [&] {
            // An edit block belongs to the document, not to the cursor that opens it. Changes the
            // edit makes through other cursors therefore fall into the same block, and Qt reports
            // them together when it ends.
            QTextCursor cursor(view->document());
            cursor.beginEditBlock();
            edit();
            cursor.endEditBlock();
        },
        PlxTextView::Run::kCommand, name);
}

void PlxTextViewCommands::ChangeTextColor(platform::TextColor color) {
    PlxTextView* view = TextView();
    if (!view) return;
    // Only the foreground is set, so merging it leaves font, size and highlight of each run as
    // they were.
    QTextCharFormat format;
    format.setForeground(Brush(color, *view->document(), false));
    if (Allowed() && view->HasSelection())
        Edit("Text Color", [&] { view->textCursor().mergeCharFormat(format); });
    else
        view->mergeCurrentCharFormat(format);
}

void PlxTextViewCommands::ChangeHighlightColor(platform::TextColor color) {
    PlxTextView* view = TextView();
    if (!view) return;
    QTextCharFormat format;
    // Text colour and highlight are separate properties, so merging this one keeps the colour of
    // the letters.
    format.setBackground(Brush(color, *view->document(), true));
    if (Allowed() && view->HasSelection())
        Edit("Highlight", [&] { view->textCursor().mergeCharFormat(format); });
    else
        view->mergeCurrentCharFormat(format);
}

void PlxTextViewCommands::StrikeThrough() {
    PlxTextView* view = TextView();
    if (!view) return;
    QTextCursor const selection = view->textCursor();
    if (!selection.hasSelection()) {
        // Only what is typed next.
        QTextCharFormat format;
        format.setFontStrikeOut(!view->currentCharFormat().fontStrikeOut());
        view->mergeCurrentCharFormat(format);
        return;
    }
    if (!Allowed()) return;
    QTextCursor first(view->document());
    // QTextCursor::charFormat gives the format of the character before the cursor, hence the + 1:
    // for a selection 4..9 the cursor stands at 5 and reads character 4. That first character
    // decides for all, so a mixed selection comes out uniform.
    first.setPosition(selection.selectionStart() + 1);
    QTextCharFormat format;
    format.setFontStrikeOut(!first.charFormat().fontStrikeOut());
    Edit("Strike Through", [&] { view->textCursor().mergeCharFormat(format); });
}

void PlxTextViewCommands::Indent() { Indent(kIndentStep); }

void PlxTextViewCommands::Outdent() { Indent(-kIndentStep); }

void PlxTextViewCommands::Indent(double step) {
    PlxTextView* view = TextView();
    if (!Allowed()) return;
    QTextCursor const selection = view->textCursor();
    Edit(step > 0 ? "Indent" : "Outdent", [&] {
        for (QTextBlock const& block :
             Paragraphs(*view->document(), selection.selectionStart(), selection.selectionEnd())) {
            QTextBlockFormat format = block.blockFormat();
            // Qt keeps the first line's indent relative to the left margin. Both edges are turned
            // into absolute distances, moved and held at 0 separately, then turned back. With
            // margin 36, indent -18 and a step of -30, the edges 36 and 18 become 6 and 0, which
            // is stored as margin 6 and indent -6.
            double const head = format.leftMargin();
            double const first = head + format.textIndent();
            double const newHead = std::max(0.0, head + step);
            double const newFirst = std::max(0.0, first + step);
            format.setLeftMargin(newHead);
            format.setTextIndent(newFirst - newHead);
            QTextCursor(block).setBlockFormat(format);
        }
    });
}

void PlxTextViewCommands::StandardSize() {
    PlxTextView* view = TextView();
    Node* note = view ? view->Viewing() : nullptr;
    if (!Allowed() || !note) return;
    QTextCursor const selection = view->textCursor();
    // Nothing happens with the caret at the end of the text, which includes an empty text.
    if (size_t(selection.selectionStart()) >= view->All().length) return;
    QTextCharFormat format;
    format.setFontPointSize(double(NodeText(note).TextFontSize()));
    if (!selection.hasSelection()) {
        view->mergeCurrentCharFormat(format);
        return;
    }
    Edit("Standard Size", [&] { view->textCursor().mergeCharFormat(format); });
}

// The note's default paragraph style, with its right margin, on every paragraph the selection
// touches; the character that ends each paragraph stays what it was.
void PlxTextViewCommands::StandardParagraphs(QTextCursor const& selection) {
    PlxTextView* view = TextView();
    Node* note = view ? view->Viewing() : nullptr;
    if (!note) return;
    platform::ParagraphStyle style = PlxTextView::DefaultParagraphStyle(note);
    style.tailIndent = PlxTextView::kTailIndent;
    for (QTextBlock const& block :
         Paragraphs(*view->document(), selection.selectionStart(), selection.selectionEnd())) {
        QTextBlockFormat format = Bridge::BlockFormat(style, u'\n');
        // setBlockFormat replaces the whole block format, so the property for the paragraph's
        // ending must be carried over from the old one or it would be lost.
        if (block.blockFormat().hasProperty(Bridge::kBreak))
            format.setProperty(Bridge::kBreak, block.blockFormat().property(Bridge::kBreak));
        QTextCursor(block).setBlockFormat(format);
    }
}

void PlxTextViewCommands::StandardFont() {
    PlxTextView* view = TextView();
    Node* note = view ? view->Viewing() : nullptr;
    if (!Allowed() || !note) return;
    QTextCursor const selection = view->textCursor();
    platform::TextAttributes font;
    font.fontName = NodeText(note).TextFont();
    font.fontSize = double(NodeText(note).TextFontSize());
    QTextCharFormat const format = Bridge::CharFormat(font, *view->document());
    if (!selection.hasSelection() || size_t(selection.selectionStart()) >= view->All().length) {
        // This replaces the typing format instead of merging into it, so colours and other traits
        // set for the next typing go too.
        view->setCurrentCharFormat(format);
        return;
    }
    Edit("Standard Font", [&] {
        for (QTextCursor& run :
             Runs(*view->document(), selection.selectionStart(), selection.selectionEnd())) {
            // Starts from the run's own format, so traits not named here, such as strike-through,
            // survive. It must be set and not merged back, since a merge cannot take away the
            // cleared colours.
            QTextCharFormat plain = run.charFormat();
            plain.clearForeground();
            plain.clearBackground();
            plain.setFontFamilies(format.fontFamilies().toStringList());
            plain.setFontPointSize(format.fontPointSize());
            run.setCharFormat(plain);
        }
        StandardParagraphs(selection);
    });
}

void PlxTextViewCommands::StandardMargins() {
    PlxTextView* view = TextView();
    // No selection is needed: a caret inside the text resets its own paragraph.
    if (!Allowed() || !view->Viewing()) return;
    QTextCursor const selection = view->textCursor();
    if (size_t(selection.selectionStart()) >= view->All().length) return;
    Edit("Standard Margins", [&] { StandardParagraphs(selection); });
}

void PlxTextViewCommands::Magnify() { Scale(kMagnification); }

// The reciprocal factor makes Shrink undo the size change of Magnify, apart from rounding.
void PlxTextViewCommands::Shrink() { Scale(1.0 / kMagnification); }

void PlxTextViewCommands::Scale(double factor) {
    PlxTextView* view = TextView();
    if (!Allowed()) return;
    QTextCursor const selection = view->textCursor();
    if (!selection.hasSelection() || size_t(selection.selectionStart()) >= view->All().length)
        return;
    // Stands in for runs that carry no size of their own, for which fontPointSize() returns 0 and
    // scaling would give 0 again.
    double const standard = view->Viewing() ? double(NodeText(view->Viewing()).TextFontSize())
                                            : view->document()->defaultFont().pointSizeF();
    Edit(factor > 1 ? "Magnify" : "Shrink", [&] {
        // Each run is scaled from its own size, so mixed sizes keep their proportions: with a
        // factor of 2, runs of 10 and 14 points become 20 and 28.
        for (QTextCursor& run :
             Runs(*view->document(), selection.selectionStart(), selection.selectionEnd())) {
            QTextCharFormat const format = run.charFormat();
            double const size =
                format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : standard;
            QTextCharFormat sized;
            sized.setFontPointSize(size * factor);
            run.mergeCharFormat(sized);
        }
    });
}

void PlxTextViewCommands::Insert(std::string const& utf8) {
    PlxTextView* view = TextView();
    if (!Allowed()) return;
    // Inserted text replaces the selection, if there is one. Despite its name the entry is a
    // command's own and does not join a typing run.
    Edit("Typing", [&] { view->insertPlainText(QString::fromStdString(utf8)); });
}

void PlxTextViewCommands::InsertStamp(Stamp stamp) {
    Insert(STime().AsExportString(StampFormat(stamp)));
}

bool PlxTextViewCommands::PrintDocument(QObject* sender) {
    PlxTextView* view = TextView();
    if (!view || !view->Viewing()) return false;
    // Looked up before the margins are touched, so the text stays unchanged when there is nobody
    // to pass the printing on to.
    platform::Responder* next = view->NextResponder();
    if (!next) return false;
    if (Allowed()) {
        // Paragraphs pasted or typed without it end at the note's right margin on paper too.
        Edit("Print", [&] {
            for (QTextBlock block = view->document()->begin(); block.isValid();
                 block = block.next()) {
                QTextBlockFormat const kept = block.blockFormat();
                // A paragraph is skipped only if Qt's margin (20) and the bridge's property (-20)
                // both agree with the tail indent. The others get the two together by a merge,
                // which keeps their remaining format.
                if (kept.rightMargin() == -PlxTextView::kTailIndent &&
                    kept.doubleProperty(Bridge::kTailIndent) == PlxTextView::kTailIndent)
                    continue;
                QTextBlockFormat format;
                format.setRightMargin(-PlxTextView::kTailIndent);
                format.setProperty(Bridge::kTailIndent, PlxTextView::kTailIndent);
                QTextCursor(block).mergeBlockFormat(format);
            }
        });
    }
    // The search starts after the view because ActionFor answers this same name with this method.
    return next->TryToPerform("printDocument:", sender);
}

platform::Responder::ActionHandler PlxTextViewCommands::ActionFor(std::string_view name) const {
    // Handlers call commands that are not const, hence the cast. They hold a bare pointer and must
    // not outlive this object.
    auto* self = const_cast<PlxTextViewCommands*>(this);
    struct Colour {
        std::string_view name;
        PColor color;
        bool highlight;
    };
    static Colour const kColours[] = {
        {"redText:", PColor::BrightRed(), false},
        {"greenText:", PColor::BrightGreen(), false},
        {"blueText:", PColor::BrightBlue(), false},
        {"grayText:", PColor::WarmGray(), false},
        {"redHighlight:", PColor(65535, 21845, 13107, 0.5), true},
        {"blueHighlight:", PColor(13107, 39321, 65535, 0.5), true},
        {"yellowHighlight:", PColor(65535, 65535, 0), true},
        {"noHighlight:", PColor::ClearColor(), true},
    };
    for (Colour const& colour : kColours) {
        if (name != colour.name) continue;
        platform::TextColor const color = Color(colour.color);
        if (colour.highlight) return [self, color](QObject*) { self->ChangeHighlightColor(color); };
        return [self, color](QObject*) { self->ChangeTextColor(color); };
    }
    // The note's own text colour, looked up when the handler runs and not when it is requested;
    // black is used only without a note.
    if (name == "blackText:")
        return [self](QObject*) {
            PlxTextView* view = self->TextView();
            Node* note = view ? view->Viewing() : nullptr;
            self->ChangeTextColor(Color(note ? NodeLook(note).TextColor() : PColor(0, 0, 0)));
        };
    using Command = void (PlxTextViewCommands::*)();
    // The member pointer type also picks the Indent without arguments from its two overloads.
    struct Plain {
        std::string_view name;
        Command command;
    };
    static Plain const kPlain[] = {
        {"strikeThrough:", &PlxTextViewCommands::StrikeThrough},
        {"indentSelectedNotes:", &PlxTextViewCommands::Indent},
        {"outdentSelectedNotes:", &PlxTextViewCommands::Outdent},
        {"standardSize:", &PlxTextViewCommands::StandardSize},
        {"standardFont:", &PlxTextViewCommands::StandardFont},
        {"standardMargins:", &PlxTextViewCommands::StandardMargins},
        {"magnify:", &PlxTextViewCommands::Magnify},
        {"shrink:", &PlxTextViewCommands::Shrink},
    };
    for (Plain const& plain : kPlain)
        if (name == plain.name) return [self, c = plain.command](QObject*) { (self->*c)(); };
    if (name == "insertShortDate:") return [self](QObject*) { self->InsertStamp(Stamp::kDate); };
    if (name == "insertShortTime:") return [self](QObject*) { self->InsertStamp(Stamp::kTime); };
    if (name == "insertShortDateTime:")
        return [self](QObject*) { self->InsertStamp(Stamp::kDateTime); };
    if (name == "printDocument:") {
        PlxTextView* view = TextView();
        if (!view || !view->Viewing()) return {};
        return [self](QObject* sender) { self->PrintDocument(sender); };
    }
    return {};
}

std::optional<bool> PlxTextViewCommands::Validate(QAction& item) const {
    std::string const name = platform::Responder::ActionName(item);
    if (name == "webLink:") return TextView() && TextView()->HasSelection();
    // Enabled whatever the state of the view. The list is tested before ActionFor, so only
    // commands missing from it, such as the highlights and magnify:, depend on Allowed().
    static char const* const kAlways[] = {
        "redText:",       "greenText:",       "blueText:",        "grayText:",
        "blackText:",     "standardSize:",    "standardFont:",    "indentSelectedNotes:",
        "strikeThrough:", "insertShortDate:", "insertShortTime:", "insertShortDateTime:",
    };
    for (char const* always : kAlways)
        if (name == always) return true;
    if (ActionFor(name)) return Allowed();
    // No value means that the name is not answered here, which is also the case for printDocument:
    // while no note is shown.
    return std::nullopt;
}

}  // namespace plx
