/*
 * Makes and compares note IDs, each a number paired with a creator name. New numbers come from one
 * atomic counter shared by the process and seeded from the clock. Its updates are atomic, so
 * threads can draw numbers without a lock.
 */
#include "model/NodeID.h"

#include <atomic>
#include <cmath>

#include "document/Prefs.h"
#include "foundation/STime.h"
#include "model/Hypertext.h"

namespace plx {

namespace {

constexpr uint32_t kWrapLimit = 0xFFFFFFF1u;

double ClockSeconds() { return STime::Now().SecondsSince1970(); }

// The negated test also turns NaN into 0, and the cap keeps the cast within range.
uint32_t WholeSeconds(double seconds) {
    if (!(seconds > 0)) return 0;
    if (seconds >= 4294967295.0) return 0xFFFFFFFFu;
    return static_cast<uint32_t>(std::trunc(seconds));
}

// Seeded from the clock on first use, so its start does not depend on the order in which static
// objects of different files are made.
std::atomic<uint32_t>& Counter() {
    static std::atomic<uint32_t> counter{WholeSeconds(ClockSeconds())};
    return counter;
}

}  // namespace

// Reuses the last string on this thread, so a run of IDs with one creator shares a single
// allocation.
NodeID::Creator NodeID::Share(std::string const& creator) {
    thread_local Creator last;
    if (!last || *last != creator) last = std::make_shared<std::string const>(creator);
    return last;
}

// Moves the counter off a number already in use: with the counter at 500, taking 500 makes it 501,
// while taking 499 leaves it alone. A failed exchange reloads `seen` and the step is worked out
// again.
NodeID::NodeID(uint32_t number, std::string const& creator)
    : number_(number), creator_(Share(creator)) {
    auto& counter = Counter();
    uint32_t seen = counter.load();
    for (;;) {
        uint32_t next = seen >= kWrapLimit ? 0 : seen;
        if (next == number) next = number + 1;
        if (next == seen || counter.compare_exchange_weak(seen, next)) break;
    }
}

std::string const& NodeID::CreatorOf(Hypertext const* document) {
    static std::string const system(kSystemCreator);
    Prefs const* prefs = document ? document->GetPreferences() : nullptr;
    return prefs ? prefs->fCreator : system;
}

NodeID::NodeID(Hypertext const* document) : creator_(Share(CreatorOf(document))) {
    MakeUnique(document);
}

// At clock 1000.4 with the counter at 900, the number is 1001 and the counter becomes 1002. A
// second call at that moment finds the counter ahead of the clock and takes 1002.
void NodeID::MakeUnique(Hypertext const*) {
    double now = ClockSeconds();
    auto& counter = Counter();
    uint32_t seen = counter.load();
    for (;;) {
        uint32_t mine = now >= static_cast<double>(seen) ? WholeSeconds(now + 1.0) : seen;
        if (counter.compare_exchange_weak(seen, mine + 1)) {
            number_ = mine;
            return;
        }
    }
}

// Comparing pointers first spares the string comparison for shared creators.
bool NodeID::Equal(NodeID const& other) const {
    return other.number_ == number_ && (other.creator_ == creator_ || *other.creator_ == *creator_);
}

bool NodeID::Equal(uint32_t number, std::string const& creator) const {
    return number == number_ && creator == *creator_;
}

int NodeID::Compare(NodeID const& other) const {
    if (other.GetID() < number_) return 1;
    if (other.GetID() > number_) return -1;
    // std::string compares as unsigned bytes, a prefix first.
    int order = creator_->compare(other.GetCreator());
    return order > 0 ? 1 : (order < 0 ? -1 : 0);
}

uint32_t NodeID::NextID() { return Counter().fetch_add(1); }

uint32_t NodeID::LastID() { return Counter().load(); }

void NodeID::SetLastIDForTesting(uint32_t value) { Counter().store(value); }

}  // namespace plx
