#pragma once

// The key characters the map's key handling tests: the event's first UTF-16 unit, or for keys
// that type nothing (arrows, Home, End, Forward Delete) the codes those keys carry in the
// function-key range; Return, Enter, Tab, Shift-Tab, Escape and Delete by their control codes.
//
// Main thread only.

#include <optional>
#include <string_view>

#include "platform/qt/PEvent.h"

namespace plx {

namespace mapkeys {
inline constexpr char16_t kEnter = 3;
inline constexpr char16_t kTab = 9;
inline constexpr char16_t kReturn = 13;
inline constexpr char16_t kBackTab = 25;
inline constexpr char16_t kEscape = 27;
inline constexpr char16_t kSpace = 32;
inline constexpr char16_t kDelete = 127;
inline constexpr char16_t kUpArrow = 0xF700;
inline constexpr char16_t kDownArrow = 0xF701;
inline constexpr char16_t kLeftArrow = 0xF702;
inline constexpr char16_t kRightArrow = 0xF703;
inline constexpr char16_t kForwardDelete = 0xF728;
inline constexpr char16_t kHome = 0xF72C;
inline constexpr char16_t kEnd = 0xF72D;
inline constexpr char16_t kPageUp = 0xF72E;
inline constexpr char16_t kPageDown = 0xF72F;
}  // namespace mapkeys

// The key's character; none for a key that types nothing and has no code here.
std::optional<char16_t> KeyCharacter(platform::PEvent const& event);

// The command an unmodified arrow, Page Up, Page Down, Home or End stands for when no responder
// took the key ("moveUp:" ... "pageDown:", "moveToStart:", "moveToEnd:"); empty for every other
// key.
std::string_view KeyBinding(platform::PEvent const& event);

}  // namespace plx
