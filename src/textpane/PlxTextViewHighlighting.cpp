/*
 * Finds misspelt words and search matches as ranges of document positions and lays them over the
 * view as extra selections. Refresh does the finding and ends in Apply, which only draws, so a
 * change of the links' look can be shown without searching again. Schedule leads to Refresh
 * through a single-shot timer, while setting a pattern or switching spelling refreshes at once.
 * The two range lists are the state shared between finding and drawing.
 */
#include "textpane/PlxTextViewHighlighting.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextEdit>

#include <memory>

#include "textpane/PlxSpelling.h"
#include "textpane/PlxTextView.h"
#include "textpane/PlxTextViewLinks.h"

namespace plx {

namespace {

QColor const kSearchColor(255, 235, 90);
QColor const kMisspeltColor(220, 0, 0);

}  // namespace

// Starting a running timer starts its 150 ms over, so a burst of scrolling ends in one Refresh
// after the last movement. Scrolling matters because words are checked only in the blocks in
// sight.
PlxTextViewHighlighting::PlxTextViewHighlighting(PlxTextView& view) : view_(view) {
    timer_.setSingleShot(true);
    timer_.setInterval(150);
    connect(&timer_, &QTimer::timeout, this, [this] { Refresh(); });
    connect(view_.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Schedule(); });
}

void PlxTextViewHighlighting::Schedule() {
    if (spelling_ || !pattern_.empty()) timer_.start();
}

void PlxTextViewHighlighting::SetSpelling(bool on) {
    if (spelling_ == on) return;
    spelling_ = on;
    Refresh();
}

void PlxTextViewHighlighting::HighlightText(std::string const& pattern) {
    pattern_ = pattern;
    Refresh();
}

// Drops the pattern and its matches but keeps the misspelt words. Apply is enough here, since the
// words found last can be drawn again without another check.
void PlxTextViewHighlighting::RemoveHighlighting() {
    if (pattern_.empty() && matches_.empty()) return;
    pattern_.clear();
    matches_.clear();
    Apply();
}

// The matcher refers to the input string, and that string refers to the caller's buffer without
// copying it. Both therefore have to outlive the matcher, which is why the input is a named local
// declared before it.
std::vector<platform::TextRange> PlxTextViewHighlighting::Find(std::u16string const& text,
                                                               std::string const& pattern) {
    std::vector<platform::TextRange> found;
    if (pattern.empty() || text.empty()) return found;
    icu::UnicodeString const input(false, text.data(), int32_t(text.size()));
    icu::UnicodeString const source = icu::UnicodeString::fromUTF8(pattern);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(
        new icu::RegexMatcher(source, input, UREGEX_CASE_INSENSITIVE, status));
    // ICU calls do nothing when handed a failed status, so it is reset before the second try. The
    // pattern "a(" does not compile, for example; taken literally it matches "f(a(b))" at 2 with
    // length 2.
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        matcher = std::make_unique<icu::RegexMatcher>(
            source, input, UREGEX_CASE_INSENSITIVE | UREGEX_LITERAL, status);
        if (U_FAILURE(status)) return found;
    }
    matcher->setTimeLimit(kTimeLimit, status);
    // Running out of time sets a failed status, which ends the loop and keeps the ranges found so
    // far. With "x*" over "axxb" the empty matches are dropped and only {1, 2} is kept.
    while (U_SUCCESS(status) && matcher->find(status)) {
        int32_t const start = matcher->start(status);
        int32_t const end = matcher->end(status);
        if (U_FAILURE(status)) break;
        // An empty match marks nothing and must not hold the search in place.
        if (end > start) found.push_back({size_t(start), size_t(end - start)});
    }
    return found;
}

// Does now what a pending timer would do, hence the stop. Both lists are emptied first, so marks
// of a kind that has been switched off disappear with the final Apply.
void PlxTextViewHighlighting::Refresh() {
    timer_.stop();
    misspelt_.clear();
    matches_.clear();
    QTextDocument* document = view_.document();
    if (spelling_) {
        // The blocks in sight: from the one at the top left to the one at the bottom right.
        QRect const sight = view_.viewport()->rect();
        QTextBlock block = view_.cursorForPosition(sight.topLeft()).block();
        int const last = view_.cursorForPosition(sight.bottomRight()).block().blockNumber();
        PlxSpelling const& checker = PlxSpelling::Shared();
        for (; block.isValid() && block.blockNumber() <= last; block = block.next()) {
            QString const text = block.text();
            QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
            int start = 0;
            while (words.toNextBoundary() >= 0) {
                int const end = words.position();
                // Boundaries fall on both sides of a space, and only the one that ends a word
                // counts. In "Teh cat" they come at 3, 4 and 7: the ends at 3 and 7 give the two
                // words, while 4 only moves the start. In a block at position 10, a misspelt "Teh"
                // becomes {10, 3}.
                if (words.boundaryReasons() & QTextBoundaryFinder::EndOfItem) {
                    QString const word = text.mid(start, end - start);
                    if (!word.isEmpty() && word.front().isLetter() &&
                        !checker.IsCorrect(word.toStdString()))
                        misspelt_.push_back(
                            {size_t(block.position() + start), size_t(end - start)});
                }
                start = end;
            }
        }
    }
    if (!pattern_.empty()) {
        // The raw text has one UTF-16 unit for each document position, so the ranges from Find
        // serve as cursor positions unchanged.
        QString const all = document->toRawText();
        std::u16string const text(reinterpret_cast<char16_t const*>(all.utf16()),
                                  size_t(all.size()));
        matches_ = Find(text, pattern_);
    }
    Apply();
}

// The view's whole list is replaced on each call, so links, matches and misspelt words have to be
// gathered together; an empty list clears the marks.
void PlxTextViewHighlighting::Apply() {
    QList<QTextEdit::ExtraSelection> marks;
    auto add = [&](platform::TextRange range, QTextCharFormat const& format) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(view_.document());
        mark.cursor.setPosition(int(range.location));
        mark.cursor.setPosition(int(range.End()), QTextCursor::KeepAnchor);
        mark.format = format;
        marks.append(mark);
    };
    QTextCharFormat search;
    search.setBackground(kSearchColor);
    for (platform::TextRange const& range : matches_) add(range, search);
    QTextCharFormat wrong;
    wrong.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    wrong.setUnderlineColor(kMisspeltColor);
    for (platform::TextRange const& range : misspelt_) add(range, wrong);
    // The links' look goes first: a search match over a link still shows.
    QTextCharFormat const link = view_.Links().Look();
    // With an empty look the link marks would show nothing, so the walk through the document for
    // the runs is spared.
    if (!link.properties().isEmpty()) {
        QList<QTextEdit::ExtraSelection> links;
        for (PlxTextViewLinks::Run const& run : view_.Links().Runs()) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(view_.document());
            mark.cursor.setPosition(int(run.range.location));
            mark.cursor.setPosition(int(run.range.End()), QTextCursor::KeepAnchor);
            mark.format = link;
            links.append(mark);
        }
        marks = links + marks;
    }
    view_.setExtraSelections(marks);
}

}  // namespace plx
