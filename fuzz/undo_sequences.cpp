// Bytes read as a sequence of edits on a small document (eight bytes a step, the same steps as
// the editing tests draw from seeds). Beyond not crashing: undoing every step gives back the
// document file of each earlier state, byte for byte, and redoing every step the file after it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzSettings.h"
#include "platform/core/MainQueue.h"
#include "support/EditSequences.h"

namespace {

constexpr std::size_t kMostSteps = 40;

}  // namespace

// The program's wiring: a drag undone moves its notes back through the drop handler it installs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plx::fuzz::UseTemporaryFolders();
    plx::fuzz::UseCoreServices();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<plx::test::EditStep> const steps =
        plx::test::StepsFromBytes(data, size, kMostSteps);
    std::vector<std::string> log;
    std::string failure;
    {
        plx::test::EditSequence sequence;
        failure = sequence.Run(steps, &log);
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\nafter the steps\n%s", failure.c_str(),
                     plx::test::Describe(steps, log).c_str());
        __builtin_trap();
    }
    plx::platform::MainQueue::Get().RunUntilIdle();
    return 0;
}
