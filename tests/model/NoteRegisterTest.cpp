#include "model/NoteRegister.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>

namespace plx {
namespace {

// The register never reads a note: distinct addresses stand for notes, and an address that
// comes back stands for a note made where a deleted one was.
class NoteRegisterTest : public ::testing::Test {
protected:
    Node* At(std::size_t k) { return reinterpret_cast<Node*>(&places_[k]); }

    void Add(Node* note) {
        live_.insert(note);
        order_.push_back(note);
        register_.Add(note);
    }
    void Remove(Node* note) {
        live_.erase(note);
        order_.erase(std::find(order_.begin(), order_.end(), note));
        register_.Remove(note);
    }
    void ExpectSame(char const* step) {
        EXPECT_EQ(register_.Count(), order_.size()) << step;
        EXPECT_EQ(register_.Newest(), order_.empty() ? nullptr : order_.back()) << step;
        EXPECT_EQ(static_cast<std::vector<Node*> const&>(register_.Notes()), order_) << step;
    }

    std::array<long, 256> places_{};
    std::set<Node const*> live_;
    std::vector<Node*> order_;  // what a search and an erase per removal keeps
    NoteRegister register_{[this](Node const* note) { return live_.count(note) > 0; }};
};

TEST_F(NoteRegisterTest, NotesThatLeaveAndComeBackTakeTheLastPlace) {
    for (std::size_t k = 0; k < 5; ++k) Add(At(k));
    // b leaves and comes back before anything reads the list: it is last, once.
    Remove(At(1));
    Add(At(1));
    EXPECT_EQ(register_.Newest(), At(1));
    ExpectSame("b came back");
    // The newest goes: the one before it is the newest, with no stale place left behind.
    Remove(At(2));
    Remove(At(1));
    EXPECT_EQ(register_.Newest(), At(4));
    ExpectSame("the newest went");
    // Everything goes, the oldest first.
    for (std::size_t k : {0, 3, 4}) Remove(At(k));
    ExpectSame("empty");
}

// Random runs against the plain list: additions (some at addresses that left), removals of the
// oldest, the newest or any, and reads in between; each read must give the same notes in the
// same order. Even seeds read only at the end, so that stale places pile up and the list is
// compacted while notes leave.
TEST_F(NoteRegisterTest, AgreesWithSearchingAndErasingOverRandomRuns) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        for (Node* note : std::vector<Node*>(order_)) Remove(note);
        register_.Clear();
        std::mt19937 random(seed);
        bool const reads = seed % 2 == 1;
        for (int step = 0; step < 2000; ++step) {
            int const what = std::uniform_int_distribution<int>(0, reads ? 9 : 7)(random);
            if (what < 4 || order_.empty()) {
                std::size_t const k = std::uniform_int_distribution<std::size_t>(
                    0, places_.size() - 1)(random);
                if (!live_.count(At(k))) Add(At(k));
            } else if (what < 8) {
                std::size_t const i = what == 4   ? 0
                                      : what == 5 ? order_.size() - 1
                                                  : std::uniform_int_distribution<std::size_t>(
                                                        0, order_.size() - 1)(random);
                Remove(order_[i]);
            } else {
                ExpectSame("read");
            }
            ASSERT_EQ(register_.Count(), order_.size());
            ASSERT_EQ(register_.Newest(), order_.empty() ? nullptr : order_.back());
        }
        ExpectSame("end");
    }
}

}  // namespace
}  // namespace plx
