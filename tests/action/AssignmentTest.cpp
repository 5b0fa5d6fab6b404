// A node's value written into a note: plain attributes, sets, variables and the twelve facets.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ExpressionTestSupport.h"
#include "action/AttributeToken.h"
#include "graphics/PColor.h"
#include "foundation/DateSettings.h"
#include "foundation/FixedNow.h"
#include "model/HypertextFacade.h"

namespace plx {
namespace {

// Writes text into a note through the assignment code of a quoted literal and checks both the
// returned text and what was stored. The target text is split by AttributeToken into name, path
// and facet, and these decide whether a whole attribute, a variable in the match list or one
// component of a date or colour changes. The fixture gives each test a fresh note and an empty
// match list, and the helper passes both to every assignment. The first test checks the splitting
// alone, and the last checks how long a literal keeps the date it has read.
class AssignmentTest : public test::ExpressionDocument {
protected:
    void SetUp() override {
        ExpressionDocument::SetUp();
        note = Make("apple");
    }
    // Assigns the text (a quoted literal, whose value is itself) to the target text.
    std::string Assign(std::string const& target, std::string const& value) {
        AAQuotedStringValue node(ExpressionToken(value), '"');
        return node.DoAssign(note, note, AttributeToken(target), context);
    }
    // Reads the stored text back as a colour, so tests can compare channels without depending on
    // how the colour was written.
    PColor ColorOf(std::string const& name) {
        return HypertextFacade(note).TranslateColor(note->GetString(name));
    }

    Node* note = nullptr;
    // Shared by all assignments in one test: a variable bound here beforehand is visible to them,
    // and a later Lookup shows whether it changed.
    MatchList context;
};

TEST(AttributeTokenTest, TargetsSplitIntoNamePathAndFacet) {
    struct Case {
        char const* text;
        char const* name;
        char const* path;
        char const* facet;
    };
    // The dollar sign is optional, and a dot inside the parentheses belongs to the path:
    // "$Name(find(x.y))" has no facet. Spaces stay in the name, and a closing parenthesis before
    // the opening one leaves the whole text as the name.
    for (Case c :
         {Case{"$Color(parent).red", "Color", "parent", "red"},
          Case{"Color.red", "Color", "", "red"}, Case{"$Name(find(x.y))", "Name", "find(x.y)", ""},
          Case{"$StartDate.year", "StartDate", "", "year"}, Case{"$Name", "Name", "", ""},
          Case{"", "", "", ""}, Case{"$ A (b) ", " A ", "b", ""}, Case{"A)x(", "A)x(", "", ""}}) {
        AttributeToken const token(c.text);
        EXPECT_EQ(token.Name(), c.name) << c.text;
        EXPECT_EQ(token.Path(), c.path) << c.text;
        EXPECT_EQ(token.Facet(), c.facet) << c.text;
    }
}

TEST_F(AssignmentTest, APlainAttributeTakesTheValue) {
    EXPECT_EQ(Assign("$Badge", "star"), "star");
    EXPECT_EQ(note->GetString("Badge"), "star");
}

TEST_F(AssignmentTest, ASetAttributeStoresTheNormalisedSetEvenOverAVariable) {
    // The variable has the same name as a set attribute. The attribute wins, and the variable
    // keeps its old value.
    context.Bind("Tags", "old", 0);
    // Repeats are dropped and the first appearance sets the order, so the result is "b;a" and not
    // sorted.
    EXPECT_EQ(Assign("Tags", "b;a;b"), "b;a");
    EXPECT_EQ(note->GetString("Tags"), "b;a");
    EXPECT_EQ(context.Lookup("Tags"), "old");
}

TEST_F(AssignmentTest, ABoundNameChangesTheVariableAndDropsItsType) {
    context.Bind("Badge", "old", 2);
    EXPECT_EQ(Assign("Badge", "new"), "new");
    EXPECT_EQ(context.Lookup("Badge"), "new");
    // The type given at binding was 2; after the assignment it reads -1.
    EXPECT_EQ(context.Type("Badge"), -1);
    // Badge is also an attribute, but the variable took the value and the note was not written.
    EXPECT_EQ(note->GetString("Badge"), "");
}

TEST_F(AssignmentTest, ADateFacetChangesOneComponent) {
    test::DateSettings settings("Europe/Berlin", "en_US");
    // The arguments run month, day, year, hour, minute, second: this is 5 March 2024, 09:30:15.
    note->SetTime("StartDate", STime(3L, 5L, 2024L, 9L, 30L, 15L));
    Assign("$StartDate.year", "2020");
    STime date = note->GetDate("StartDate");
    EXPECT_EQ(date.Year(), 2020);
    EXPECT_EQ(date.Month(), 3);
    EXPECT_EQ(date.Day(), 5);
    EXPECT_EQ(date.Hour(), 9);
    EXPECT_EQ(date.Minute(), 30);
    // Each assignment starts from the date stored by the one before, so the year 2020 has to
    // survive both.
    Assign("$StartDate.hour", "17");
    Assign("$StartDate.minute", "5");
    date = note->GetDate("StartDate");
    EXPECT_EQ(date.Hour(), 17);
    EXPECT_EQ(date.Minute(), 5);
    EXPECT_EQ(date.Year(), 2020);
}

TEST_F(AssignmentTest, AChannelFacetScalesToSixteenBitsAndKeepsTheOthers) {
    note->Set("Color", "#000000");
    std::string const written = Assign("$Color.red", "255");
    EXPECT_EQ(written, note->GetString("Color"));
    PColor color = ColorOf("Color");
    // The facet takes 0 to 255 and the colour holds 16 bits a channel, so full red is 255 * 257 =
    // 65535.
    EXPECT_EQ(color.Red(), 65535);
    EXPECT_EQ(color.Green(), 0);
    EXPECT_EQ(color.Blue(), 0);
    // A leading # makes the number hexadecimal, so this is 16. The check below compares only the
    // high byte of the channel.
    Assign("$Color.blue", "#10");
    color = ColorOf("Color");
    EXPECT_EQ(color.Red(), 65535);
    EXPECT_EQ(color.Blue() >> 8, 16);
}

TEST_F(AssignmentTest, AHueFacetOnAGreyKeepsItGrey) {
    note->Set("Color", "#808080");
    // A grey has no saturation, so turning its hue leaves the three channels equal.
    Assign("$Color.hue", "120");
    PColor const color = ColorOf("Color");
    EXPECT_EQ(color.Red(), color.Green());
    EXPECT_EQ(color.Green(), color.Blue());
    note->Set("Color", "#ff0000");
    // Pure red is fully saturated, so hue 240 turns it into pure blue.
    Assign("$Color.hue", "240");
    PColor const blue = ColorOf("Color");
    EXPECT_EQ(blue.Red(), 0);
    EXPECT_EQ(blue.Blue(), 65535);
}

TEST_F(AssignmentTest, AFacetOutsideTheTableChangesNothing) {
    note->Set("Color", "#123456");
    EXPECT_EQ(Assign("$Color.colour", "255"), "");
    // Facet names are matched by case: "red" works above, but "Red" is refused like an unknown
    // word.
    EXPECT_EQ(Assign("$Color.Red", "255"), "");
    EXPECT_EQ(note->GetString("Color"), "#123456");
}

TEST_F(AssignmentTest, ALiteralsDateIsReadOnceInFiveMinutes) {
    // A fixed time zone and locale keep the day numbers below independent of the machine.
    test::DateSettings settings("Europe/Berlin", "en_US");
    STime const evening(6L, 1L, 2024L, 23L, 58L, 0L);
    STime::SetNowForTesting(evening);
    // The same node has to serve all three readings, because the date it read is kept in the node.
    AAQuotedStringValue today(ExpressionToken("today"), '"');
    EXPECT_EQ(today.GetDate(note, context).Day(), 1);
    // The clock now says 00:01 on 2 June, but only three minutes have passed since the first
    // reading.
    STime::SetNowForTesting(evening.AddSeconds(3 * 60));
    EXPECT_EQ(today.GetDate(note, context).Day(), 1);  // kept, though "today" moved on
    // Six minutes after the first reading the kept date has expired, and "today" is read again as
    // 2 June.
    STime::SetNowForTesting(evening.AddSeconds(6 * 60));
    EXPECT_EQ(today.GetDate(note, context).Day(), 2);
    // Clears the fixed time, which would otherwise stay in force for later tests.
    STime::SetNowForTesting(std::nullopt);
}

}  // namespace
}  // namespace plx
