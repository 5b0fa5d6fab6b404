/*
 * Keeps a per-thread count of held locks for each rank and reports a lock asked for out of order.
 * A caller runs Check before it blocks, Acquired once it has the lock and Released when it gives
 * it up; Check itself records nothing. Violations, found here or by a caller, go through Violated
 * to the installed handler or else to LogAndAbort.
 */
#include "platform/core/LockOrder.h"

#include "platform/core/Log.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <string>

namespace plx::platform {
namespace {

constexpr std::size_t kRanks = static_cast<std::size_t>(LockRank::kCount);

// What the calling thread holds: a count per rank, and the name of the last lock of each rank
// it took (for the message).
struct HeldLocks {
    std::array<int, kRanks> count{};
    std::array<char const*, kRanks> name{};
};

HeldLocks& Held() {
    thread_local HeldLocks held;
    return held;
}

char const* RankName(LockRank rank) {
    switch (rank) {
        case LockRank::kModel:
            return "model";
        case LockRank::kDetached:
            return "detached model";
        case LockRank::kOuter:
            return "outer";
        case LockRank::kLeaf:
            return "leaf";
        case LockRank::kCount:
            break;
    }
    return "?";
}

void LogAndAbort(LockRank held, char const* heldName, LockRank wanted, char const* wantedName) {
    Log::Write(Log::Level::Error, std::string("lock order: ") + wantedName + " (" +
                                      RankName(wanted) + ") taken while holding " + heldName +
                                      " (" + RankName(held) + ")");
    std::abort();
}

std::atomic<LockOrder::ViolationHandler> gHandler{nullptr};

}  // namespace

void LockOrder::Check(LockRank rank, char const* name) {
    HeldLocks const& held = Held();
    auto wanted = static_cast<std::size_t>(rank);
    // Walks from the highest rank down to the wanted one, so the highest held rank is the one
    // reported. With four ranks, asking for kOuter (2) looks at 3 and 2: a held kLeaf or kOuter is
    // a violation, a held kModel (0) is not.
    for (std::size_t r = kRanks; r-- > wanted;) {
        if (held.count[r] == 0) continue;
        // Model locks of several documents: ModelLock checks their order itself.
        if (r == wanted && rank == LockRank::kModel) return;
        Violated(static_cast<LockRank>(r), held.name[r] ? held.name[r] : "?", rank, name);
        return;
    }
}

void LockOrder::Violated(LockRank held, char const* heldName, LockRank wanted,
                         char const* wantedName) {
    // LogAndAbort does not return, but an installed handler may, and Check then returns normally
    // to its caller.
    ViolationHandler handler = gHandler.load();
    (handler ? handler : LogAndAbort)(held, heldName, wanted, wantedName);
}

void LockOrder::Acquired(LockRank rank, char const* name) {
    HeldLocks& held = Held();
    auto r = static_cast<std::size_t>(rank);
    ++held.count[r];
    // Only the pointer is kept, so the name has to outlive the hold.
    held.name[r] = name;
}

void LockOrder::Released(LockRank rank) {
    HeldLocks& held = Held();
    auto r = static_cast<std::size_t>(rank);
    if (held.count[r] > 0) --held.count[r];
}

int LockOrder::HeldCount(LockRank rank) { return Held().count[static_cast<std::size_t>(rank)]; }

LockOrder::ViolationHandler LockOrder::SetViolationHandler(ViolationHandler handler) {
    return gHandler.exchange(handler);
}

}  // namespace plx::platform
