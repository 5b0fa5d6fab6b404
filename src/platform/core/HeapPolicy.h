#pragma once

// How the program's heap gives memory back to the system.
//
// Painting allocates and frees the same few blocks thousands of times a frame: the paint engine
// makes one for every clip, sized by the height of what it paints on, and frees it when the clip
// goes. With the C library's start-up settings a freed block at the top of the heap goes back to
// the system at once and the next clip fetches it again: a system call, a flush of every
// processor's address cache and fresh zeroed pages each time, costing more than the painting.
// Kept, the heap hands the same block out again. The settings chosen are the ones the C library
// itself settles on once it has seen a large block freed.
//
// Called once at start-up, before other threads run; benchmarks of what the program paints call
// it as the program does.

namespace plx::platform {

void KeepFreedMemoryForReuse();

}  // namespace plx::platform
