#pragma once

// Quote and dash substitution in the text view, following the viewed note's `SmartQuotes`
// (never for an export template, whose quotes must stay as typed). The substitution itself is
// ours: a straight quote typed becomes an opening or closing curly one by what stands before it,
// and a second hyphen typed after one becomes an em dash.
//
// Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "textpane/PlxTextPaneHelper.h"

class QAction;

namespace plx {

class PlxTextPaneSmartQuotes : public PlxTextPaneHelper {
public:
    using PlxTextPaneHelper::PlxTextPaneHelper;

    // The text view's substitution set from the viewed note (off without one).
    void Update();
    // The menu command: the note's `SmartQuotes` inverted (no undo), then Update.
    void SmartQuotes();
    // For "smartQuotes:": checked when the viewed note's `SmartQuotes` is true; enabled when a
    // note is viewed. False for other items.
    bool ValidateMenuItem(QAction& item) const;

    // What typing `typed` after `before` puts in: the number of characters before the caret it
    // replaces and their replacement (the typed character included). Nothing when the
    // character goes in as typed.
    struct Substitution {
        size_t replaced = 0;
        std::u16string text;
        bool operator==(Substitution const&) const = default;
    };
    static std::optional<Substitution> Substitute(std::u16string_view before, char16_t typed,
                                                  bool quotes, bool dashes);
};

}  // namespace plx
