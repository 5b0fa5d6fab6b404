/*
 * Checks that the link type reader hands the direct children of whatever root it finds to a
 * callback, in document order and whatever their kind, and that a missing callback, a path that
 * can't be opened or malformed XML makes reading fail.
 */
#include "document/QelvoLinkTypeReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/XMLItem.h"

namespace plx {
namespace {

TEST(QelvoLinkTypeReaderTest, HandsEveryChildOfTheRootInOrder) {
    std::vector<std::string> seen;
    QelvoLinkTypeReader reader(
        [&](XMLItem const* item) { seen.push_back(item->Kind() + ":" + item->Get("name")); });
    ASSERT_TRUE(
        reader.Parse("<anything>"
                     "<linkType name=\"b\" visible=\"1\"/>"
                     "<linkType name=\"a\"><inner name=\"not a type\"/></linkType>"
                     "<other name=\"c\"/>"
                     "</anything>"));
    EXPECT_EQ(seen, (std::vector<std::string>{"linkType:b", "linkType:a", "other:c"}));
}

TEST(QelvoLinkTypeReaderTest, FailsWithoutATableOrAFile) {
    QelvoLinkTypeReader noTable(nullptr);
    EXPECT_FALSE(noTable.Parse("<linkTypes><linkType name=\"a\"/></linkTypes>"));
    int calls = 0;
    QelvoLinkTypeReader reader([&](XMLItem const*) { ++calls; });
    EXPECT_FALSE(reader.ParseFile("/nonexistent/linkTypes.xml"));
    // The root is left open here, so even the complete linkType inside it must not reach the
    // callback.
    EXPECT_FALSE(reader.Parse("<linkTypes><linkType name=\"a\"/>"));
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace plx
