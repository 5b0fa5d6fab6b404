/*
 * Checks which types and bytes a PasteboardItem keeps, and which item a Pasteboard answers from
 * when several offer the same type.
 */
#include "platform/core/Pasteboard.h"

#include <gtest/gtest.h>

namespace plx::platform {
namespace {

TEST(PasteboardItemTest, KeepsTypesInTheOrderFirstPutAndReplacesInPlace) {
    PasteboardItem item;
    EXPECT_TRUE(item.IsEmpty());
    item.SetString("com.example.first", "one");
    item.SetString(PasteboardItem::kStringType, "text");
    // The explicit length keeps all four bytes; built from the literal alone, the string would end
    // at the zero byte after the t.
    item.SetData("com.example.first", std::string("t\0wo", 4));
    EXPECT_EQ(item.Types(), (std::vector<std::string>{"com.example.first", "text/plain"}));
    EXPECT_EQ(item.DataForType("com.example.first"), std::string("t\0wo", 4));
    EXPECT_FALSE(item.HasType("com.example.missing"));
    // A missing type reads as empty, so HasType is what tells it from a type with empty data.
    EXPECT_EQ(item.DataForType("com.example.missing"), "");
}

TEST(PasteboardTest, AnswersTheFirstItemThatHasTheType) {
    Pasteboard pasteboard;
    PasteboardItem a;
    a.SetString("x", "from a");
    PasteboardItem b;
    b.SetString("x", "from b");
    b.SetString("y", "only b");
    pasteboard.WriteItems({a, b});
    EXPECT_EQ(pasteboard.DataForType("x"), "from a");
    // Item a has no y, so the search goes on to b.
    EXPECT_EQ(pasteboard.DataForType("y"), "only b");
    pasteboard.ClearContents();
    EXPECT_TRUE(pasteboard.Items().empty());
    EXPECT_EQ(pasteboard.DataForType("x"), "");
}

}  // namespace
}  // namespace plx::platform
