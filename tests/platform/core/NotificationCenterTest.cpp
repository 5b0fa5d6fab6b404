/*
 * Checks that a post reaches the observers registered for its name and sender, in the order they
 * were added, and only while they keep their token.
 */
#include "platform/core/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plx::platform {
namespace {

TEST(NotificationCenterTest, ObserversHearTheirNameAndSenderWhileTheyHoldTheirToken) {
    NotificationCenter center;
    int sender = 0;
    int other = 0;
    std::vector<std::string> heard;
    // A null sender means posts from all senders; the two integers serve only as distinct
    // addresses.
    auto any = center.AddObserver("changed", nullptr, [&](std::string const&, void const* o) {
        heard.push_back(o == &sender ? "any:sender" : "any:other");
    });
    auto mine = center.AddObserver(
        "changed", &sender, [&](std::string const&, void const*) { heard.push_back("mine"); });
    center.Post("changed", &sender);
    center.Post("changed", &other);
    center.Post("unrelated", &sender);
    EXPECT_EQ(heard, (std::vector<std::string>{"any:sender", "mine", "any:other"}));
    // Giving up the token ends the observation without a separate call.
    mine.reset();
    heard.clear();
    center.Post("changed", &sender);
    EXPECT_EQ(heard, (std::vector<std::string>{"any:sender"}));
}

}  // namespace
}  // namespace plx::platform
