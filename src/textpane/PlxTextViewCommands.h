#pragma once

// The text view's own commands: text and highlight colours, strike-through, indent and outdent,
// the note's standard size, font and margins, magnify and shrink, inserting text and the date,
// printing, and which of their menu items are enabled.
//
// Each command that changes the text is one entry of the window's undo manager (the view's
// EditAsUser) and sends the view's text-did-change, so the write-back hears of it. A view that
// is not editable (no note shown) changes nothing; the colour and strike-through commands still
// set the style typed next.
//
// Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/AttributedString.h"
#include "platform/qt/Responder.h"
#include "textpane/PlxTextViewHelper.h"

class QAction;
class QTextCursor;

namespace plx {

class PlxTextViewCommands : public PlxTextViewHelper {
public:
    static constexpr double kIndentStep = 36.0;
    static constexpr double kMagnification = 1.125;

    using PlxTextViewHelper::PlxTextViewHelper;

    void ChangeTextColor(platform::TextColor color);
    void ChangeHighlightColor(platform::TextColor color);
    // Toggles from the first selected character (or the typing style without a selection).
    void StrikeThrough();
    // Moves every paragraph the selection touches by one step; never left of 0.
    void Indent();
    void Outdent();
    // The selection's fonts at the note's text size, each keeping its name.
    void StandardSize();
    // The note's font and size, without colours or paragraph styles.
    void StandardFont();
    // The note's default paragraph style on the selection.
    void StandardMargins();
    // Every font size of the selection × or ÷ kMagnification.
    void Magnify();
    void Shrink();
    // Replaces the selection by plain text.
    void Insert(std::string const& utf8);
    enum class Stamp { kDate, kTime, kDateTime };
    void InsertStamp(Stamp stamp);
    // The right margin put back on the whole text, then the window prints (the next responder
    // answering "printDocument:"). False without a note or without a window that prints.
    bool PrintDocument(QObject* sender);

    platform::Responder::ActionHandler ActionFor(std::string_view name) const;
    // Enables (and titles) the items of these commands; nothing for other items.
    std::optional<bool> Validate(QAction& item) const;

private:
    bool Allowed() const;
    void Edit(std::string const& name, std::function<void()> const& edit);
    void Indent(double step);
    void Scale(double factor);
    void StandardParagraphs(QTextCursor const& selection);
};

}  // namespace plx
