/*
 * Checks how items, the selection and the change and click handlers behave in a pop-up menu and in
 * a contextual one. A pop-up keeps titles unique under Add and Insert and holds its selection on
 * an item while indices shift. A contextual menu accepts repeated titles, reports no current title
 * and marks items with checks. Unknown titles and out-of-range indices are tolerated in the calls
 * tried here.
 */
#include "platform/core/SMenu.h"
#include "support/MenuTitles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
    EXPECT_EQ(menu.Current(), "blue");
    menu.Add("red");  // moves to the end; the selection follows its item
    EXPECT_EQ(test::MenuTitles(menu), (std::vector<std::string>{"green", "blue", "red"}));
    // blue was at 2; taking the old red from 0 moved it to 1, and green went to 0 with its tag 7.
    EXPECT_EQ(menu.GetCurrentItem(), 1);
    EXPECT_EQ(menu.GetTag(0), 7);
    EXPECT_EQ(menu.GetString(9), "");
    menu.Enable(menu.IndexOf("missing"), false);  // ignored
    menu.Disable(0);
    EXPECT_FALSE(menu.IsEnabled(0));
    EXPECT_TRUE(menu.IsEnabled(1));
    EXPECT_FALSE(menu.IsEnabled(5));
    menu.Select("missing");  // callers rely on the selection staying
    EXPECT_EQ(menu.GetCurrentItem(), 1);
    menu.Clear();
    EXPECT_EQ(menu.GetCount(), 0);
    EXPECT_EQ(menu.GetCurrentItem(), -1);
    EXPECT_EQ(menu.Current(), "");
    // A lower bound, so the exact number of notifications per call stays open.
    EXPECT_GT(changes, 5);
}

TEST(SMenuTest, DuplicatesOnlyWhenAllowed) {
    SMenu popup;
    popup.Add("a");
    popup.Add("a");
    EXPECT_EQ(popup.GetCount(), 1);
    popup.AddAllowingDuplicates("a");
    popup.AddAllowingDuplicates("a");
    EXPECT_EQ(popup.GetCount(), 3);
    EXPECT_EQ(popup.IndexOf("a"), 0);
    EXPECT_FALSE(popup.Has("b"));
    EXPECT_EQ(popup.IndexOf("b"), -1);
}

TEST(SMenuTest, InsertAndRemoveKeepTheSelectionOnItsItem) {
    SMenu menu;
    for (char const* title : {"normal", "custom", "apple"}) menu.Add(title);
    menu.Select("apple");
    menu.Insert("automatic", 2);
    EXPECT_EQ(test::MenuTitles(menu),
              (std::vector<std::string>{"normal", "custom", "automatic", "apple"}));
    EXPECT_EQ(menu.Current(), "apple");
    menu.Insert("apple", 0);  // the pop-up keeps titles unique: the old item goes first
    EXPECT_EQ(test::MenuTitles(menu),
              (std::vector<std::string>{"apple", "normal", "custom", "automatic"}));
    // The item removed was the selected one, and the new item with the same title does not inherit
    // the selection.
    EXPECT_EQ(menu.GetCurrentItem(), -1);
    menu.Select("custom");
    // custom moves from 2 to 1 and stays selected.
    menu.Remove(0);
    EXPECT_EQ(menu.Current(), "custom");
    menu.Remove(menu.GetCurrentItem());
    EXPECT_EQ(menu.GetCurrentItem(), -1);
    menu.Remove(-1);
    menu.Remove(10);
    EXPECT_EQ(menu.GetCount(), 2);
}

TEST(SMenuTest, ItalicKeepsThePlainTitle) {
    SMenu menu;
    menu.Add("Prototype");
    menu.Italic(0);
    EXPECT_TRUE(menu.Items()[0].italic);
    EXPECT_EQ(menu.GetString(0), "Prototype");
    EXPECT_EQ(menu.IndexOf("Prototype"), 0);
}

TEST(SMenuTest, ClickSendsThePopUpsActionOnly) {
    SMenu popup;
    ContextualMenu contextual;
    int clicks = 0;
    popup.SetClickHandler([&] { ++clicks; });
    contextual.SetClickHandler([&] { ++clicks; });
    popup.Click();
    contextual.Click();
    EXPECT_EQ(clicks, 1);
    // The menu is empty, so index 0 does not exist.
    popup.SetText(0, "ignored");
    popup.AutoenableItems(false);
    EXPECT_FALSE(popup.AutoenablesItems());
}

TEST(SMenuTest, ContextualMenuHasNoSelection) {
    ContextualMenu menu;
    menu.Add("a");
    menu.AddSeparator();
    menu.Add("a");
    menu.Add("b");
    EXPECT_EQ(menu.GetCount(), 4);
    menu.Select("b");
    // A contextual menu reports 0 even after Select("b"), so 0 is no sign that the first item was
    // chosen; Current() stays empty to match.
    EXPECT_EQ(menu.GetCurrentItem(), 0);
    EXPECT_EQ(menu.Current(), "");
    menu.SetCurrentItem(2);
    menu.SetCurrentItem(0);
    // Checks without unchecking the others.
    EXPECT_TRUE(menu.Items()[0].checked);
    EXPECT_TRUE(menu.Items()[2].checked);
    EXPECT_FALSE(menu.Items()[3].checked);
    EXPECT_EQ(menu.GetCurrentItem(), 0);
    EXPECT_FALSE(menu.Has(""));  // separators have no title to find
}

// An item takes the selector in force when it is added, so SetSelector does not change "first".
// Insert at 0 moves "first" to 1 and "second" to 2.
TEST(SMenuTest, ContextualItemsSendTheSelectorButInsertedOnesNothing) {
    ContextualMenu menu;
    menu.Add("first");
    menu.SetSelector("doPrototypeMenu:");
    menu.AddAllowingDuplicates("second");
    menu.Insert("inserted", 0);
    EXPECT_EQ(menu.Items()[0].action, "");
    EXPECT_EQ(menu.Items()[1].action, SMenu::kContextualSelector);
    EXPECT_EQ(menu.Items()[2].action, "doPrototypeMenu:");
    SMenu popup;
    popup.SetSelector("ignored:");
    popup.Add("x");
    EXPECT_EQ(popup.Items()[0].action, "");  // a pop-up's items act through the pop-up
}

}  // namespace
}  // namespace plx
