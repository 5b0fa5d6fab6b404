#pragma once

// Rows of the stamp table dragged inside it: what the drag carries (our own text of row numbers,
// "0,2,3", under the stamps drag type), reading it back with every number checked against the
// list, and moving the dragged stamps as one block.
//
// Plain logic; main thread only, like the stamp list it changes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plx {

class StampList;

namespace StampRows {

inline constexpr char kDragType[] = "com.morlenby.plenthorn.stamps";

// The rows, ascending, each once.
std::string Encode(std::vector<int> rows);
// The rows a drag carries, ascending and each once; none when the text is anything but decimal
// row numbers separated by commas, or a number is not a row of a list of `count` stamps.
std::optional<std::vector<int>> Decode(std::string_view text, int count);
// Moves the stamps at `rows` (ascending, each a row of the list), kept in their order, to stand
// before the stamp at `target` (the list's size: the end); a target among them moves the block
// before the first stamp after it that is not moved. False (nothing changed) for no rows or a
// target outside 0 to the size.
bool MoveAsBlock(StampList& list, std::vector<int> const& rows, int target);

}  // namespace StampRows

}  // namespace plx
