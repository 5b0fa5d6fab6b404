#pragma once

// How many undo entries have been filed outside undo and redo, by every undo manager, since the
// program started. A caller compares two readings taken around some work on the main thread to
// learn whether that work filed anything (entries filed while undoing or redoing do not count).
//
// Main thread only.

#include <cstdint>

namespace plx::platform {

std::uint64_t UndoRegistrationCount();

}  // namespace plx::platform
