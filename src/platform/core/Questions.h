#pragma once

// Whether the calling thread may stop now to put a question to the user (a modal dialog, which
// runs a nested event loop). Laying out and painting never wait on the user: code that does
// either holds StNoQuestions for its scope, and whatever would ask then refuses at once and
// posts its question to the main queue, to be put later from the event loop, with nothing of a
// layout or a paint on the stack beneath it. Threads other than the main thread never ask.
//
// Per thread; scopes nest. Any thread.

namespace plx::platform {

// For its lifetime the calling thread puts no question.
class StNoQuestions {
public:
    StNoQuestions();
    ~StNoQuestions();
    StNoQuestions(StNoQuestions const&) = delete;
    StNoQuestions& operator=(StNoQuestions const&) = delete;
};

// The main thread, outside every StNoQuestions scope.
bool MayAskUser();

}  // namespace plx::platform
