#pragma once

// What the text view marks over its text without changing it: misspelt words with a red wavy
// underline while spell checking is on, and the matches of the search text with the search
// colour. Both are the view's extra selections: never part of the text, never stored, never
// copied. Only the blocks in sight are checked, again shortly after the text changes or scrolls.
//
// The search text is an ICU regular expression, matched without regard to case under a time
// limit (a pattern that runs out of time marks what it found so far); one that does not compile
// is matched as plain text.
//
// Main thread only.

#include <QObject>
#include <QTimer>

#include <string>
#include <vector>

#include "platform/core/AttributedString.h"

namespace plx {

class PlxTextView;

class PlxTextViewHighlighting : public QObject {
public:
    // ICU's steps of matching, about a millisecond each on a current machine.
    static constexpr int kTimeLimit = 200;

    explicit PlxTextViewHighlighting(PlxTextView& view);

    void SetSpelling(bool on);
    bool Spelling() const { return spelling_; }
    void HighlightText(std::string const& pattern);
    void RemoveHighlighting();
    // Marks again now (otherwise done shortly after a change).
    void Refresh();
    // Soon.
    void Schedule();
    // Draws what was found last again, as the links' look now is.
    void Apply();

    std::vector<platform::TextRange> const& Misspelt() const { return misspelt_; }
    std::vector<platform::TextRange> const& Matches() const { return matches_; }

    // The matches of the pattern in the text, in UTF-16 positions.
    static std::vector<platform::TextRange> Find(std::u16string const& text,
                                                 std::string const& pattern);

private:
    PlxTextView& view_;
    QTimer timer_;
    bool spelling_ = false;
    std::string pattern_;
    std::vector<platform::TextRange> misspelt_;
    std::vector<platform::TextRange> matches_;
};

}  // namespace plx
