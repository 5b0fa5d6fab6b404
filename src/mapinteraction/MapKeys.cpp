/*
 * Translates key events for the map in two independent ways: into one UTF-16 unit, and into a
 * command name. Both look at the key code, but KeyCharacter falls back on the typed text, while
 * KeyBinding gives up with an empty name.
 */
#include "mapinteraction/MapKeys.h"

#include <QString>

namespace plx {

std::optional<char16_t> KeyCharacter(platform::PEvent const& event) {
    using namespace mapkeys;
    // Named keys are settled by key code before the text is read, so they give the mapkeys
    // constants whatever text the event carries.
    switch (event.KeyCode()) {
        case Qt::Key_Up: return kUpArrow;
        case Qt::Key_Down: return kDownArrow;
        case Qt::Key_Left: return kLeftArrow;
        case Qt::Key_Right: return kRightArrow;
        case Qt::Key_Delete: return kForwardDelete;
        case Qt::Key_Home: return kHome;
        case Qt::Key_End: return kEnd;
        case Qt::Key_PageUp: return kPageUp;
        case Qt::Key_PageDown: return kPageDown;
        case Qt::Key_Return: return kReturn;
        case Qt::Key_Enter: return kEnter;
        case Qt::Key_Tab: return kTab;
        // Control-Shift-Tab is Tab with both keys held.
        case Qt::Key_Backtab:
            return platform::Has(event.Modifiers(), platform::ModifierFlags::Control) ? kTab
                                                                                    : kBackTab;
        case Qt::Key_Escape: return kEscape;
        // Backspace gives 127 (kDelete), while the Delete key above gives 0xF728 (kForwardDelete).
        case Qt::Key_Backspace: return kDelete;
        default: break;
    }
    QString const text = QString::fromStdString(event.Characters());
    if (text.isEmpty()) return std::nullopt;
    // Only the first unit is returned: for a character beyond U+FFFF, such as U+1F600, that is the
    // high surrogate 0xD83D.
    return static_cast<char16_t>(text.at(0).unicode());
}

std::string_view KeyBinding(platform::PEvent const& event) {
    using platform::ModifierFlags;
    // One held modifier of these four is enough for no command: Shift-Up gives an empty name, a
    // bare Up gives "moveUp:".
    if (platform::HasAny(event.Modifiers(), ModifierFlags::Shift | ModifierFlags::Control |
                                                ModifierFlags::Option | ModifierFlags::Command))
        return {};
    switch (event.KeyCode()) {
        case Qt::Key_Up: return "moveUp:";
        case Qt::Key_Down: return "moveDown:";
        case Qt::Key_Left: return "moveLeft:";
        case Qt::Key_Right: return "moveRight:";
        case Qt::Key_PageUp: return "pageUp:";
        case Qt::Key_PageDown: return "pageDown:";
        case Qt::Key_Home: return "moveToStart:";
        case Qt::Key_End: return "moveToEnd:";
        default: return {};
    }
}

}  // namespace plx
