#include "platform/core/SMenu.h"

#include <gtest/gtest.h>

namespace plx {
namespace {

TEST(SMenuTest, PopUpReplacesSameTitleAndKeepsSelection) {
    SMenu menu;
    int changes = 0;
    menu.SetChangeHandler([&] { ++changes; });
    menu.Add("red");
    menu.Add("green", 7);
    menu.Add("blue");
    menu.Select("blue");
    EXPECT_EQ(menu.GetCurrentItem(), 2);
    menu.Add("red");  // moves to the end; the selection follows its item
    EXPECT_EQ(menu.GetCount(), 3);
    EXPECT_EQ(menu.GetString(2), "red");
    EXPECT_EQ(menu.GetCurrentItem(), 1);
    EXPECT_EQ(menu.GetTag(0), 7);
    EXPECT_EQ(menu.GetString(9), "");
    menu.Enable(-1, false);  // ignored
    menu.Disable(0);
    EXPECT_FALSE(menu.Items()[0].enabled);
    menu.Select("missing");
    EXPECT_EQ(menu.GetCurrentItem(), 1);
    menu.Clear();
    EXPECT_EQ(menu.GetCount(), 0);
    EXPECT_EQ(menu.GetCurrentItem(), -1);
    EXPECT_GT(changes, 5);
}

TEST(SMenuTest, ContextualMenuKeepsDuplicatesAndChecksCurrent) {
    ContextualMenu menu;
    menu.Add("a");
    menu.AddSeparator();
    menu.Add("a");
    EXPECT_EQ(menu.GetCount(), 3);
    menu.SetCurrentItem(2);
    EXPECT_TRUE(menu.Items()[2].checked);
    menu.SetCurrentItem(0);
    EXPECT_FALSE(menu.Items()[2].checked);
    EXPECT_TRUE(menu.Items()[0].checked);
    EXPECT_FALSE(menu.Has(""));  // separators have no title to find
}

}  // namespace
}  // namespace plx
