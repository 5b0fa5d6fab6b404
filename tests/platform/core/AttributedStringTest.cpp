/*
 * Checks a styled text that is held as UTF-16 with runs of equal attributes. Positions and lengths
 * are counted in UTF-16 units, and a TextRange is a start and a length. Most tests edit a text and
 * then look at the runs: their number shows whether neighbours with equal attributes were merged,
 * and their ranges show whether later runs were shifted. Ranges that reach past the end are
 * clipped, and attachments travel as attributes of a character.
 */
#include "platform/core/AttributedString.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plx::platform {
namespace {

TextAttributes Bold() {
    TextAttributes a;
    a.bold = true;
    return a;
}

TextAttributes Font(const std::string& name, double size) {
    TextAttributes a;
    a.fontName = name;
    a.fontSize = size;
    return a;
}

TEST(AttributedStringTest, PlainTextCountsUtf16Units) {
    // The units are 1 for a, 1 for é and 2 for the emoji's surrogate pair, so 4 units from 7 bytes
    // of UTF-8. Position 3 below is the second half of the pair and still lies in the bold run.
    AttributedString s("a\xC3\xA9\xF0\x9F\x98\x80", Bold());  // a, é, an emoji outside the BMP
    EXPECT_EQ(s.Length(), 4u);
    EXPECT_EQ(s.String(), "a\xC3\xA9\xF0\x9F\x98\x80");
    TextRange range;
    EXPECT_TRUE(s.AttributesAt(3, &range).bold);
    EXPECT_EQ(range, (TextRange{0, 4}));
}

TEST(AttributedStringTest, InvalidUtf8BecomesReplacementCharacters) {
    // The literal is split because a hex escape takes in all hex digits that follow; written as
    // one piece, the b would be read as part of the escape.
    AttributedString s(
        "a\xFF"
        "b");
    // The bad byte becomes a single U+FFFD when the text is made, so String gives back its
    // three-byte UTF-8 form and not the original byte.
    EXPECT_EQ(s.Utf16(), u"a\uFFFDb");
    EXPECT_EQ(s.String(),
              "a\xEF\xBF\xBD"
              "b");
}

TEST(AttributedStringTest, PositionPastTheEndAnswersDefaults) {
    AttributedString s("abc", Bold());
    // Starts with values that cannot be the answer, so the check below proves that the range was
    // written: an empty range at the end of the text.
    TextRange range{7, 7};
    EXPECT_FALSE(s.AttributesAt(3, &range).bold);
    EXPECT_EQ(range, (TextRange{3, 0}));
    EXPECT_FALSE(AttributedString().AttributesAt(0).bold);
}

TEST(AttributedStringTest, SettingAttributesSplitsAndMergesRuns) {
    AttributedString s("hello world");
    // Covers positions 2 to 4 and cuts the single run into three: 0 to 1, 2 to 4 and 5 to 10.
    s.SetAttributes(TextRange{2, 3}, Bold());
    ASSERT_EQ(s.Runs().size(), 3u);
    TextRange range;
    EXPECT_TRUE(s.AttributesAt(4, &range).bold);
    EXPECT_EQ(range, (TextRange{2, 3}));
    EXPECT_FALSE(s.AttributesAt(5, &range).bold);
    EXPECT_EQ(range, (TextRange{5, 6}));

    // Making the neighbours bold too leaves one run.
    s.ModifyAttributes(TextRange{0, 100}, [](TextAttributes& a) { a.bold = true; });
    // The length of 100 is clipped to the 11 units of text. All three runs are then equal, so they
    // must be joined into one.
    ASSERT_EQ(s.Runs().size(), 1u);
    EXPECT_EQ(s.Runs()[0].range, (TextRange{0, 11}));
}

TEST(AttributedStringTest, ModifyKeepsOtherAttributes) {
    AttributedString s("abcdef", Font("Helvetica", 12));
    s.SetLink(TextRange{1, 2}, "https://example.com/");
    // The link covers 1 and 2, the colour 2 to 4, so they overlap at position 2, which must carry
    // both along with the font.
    s.SetForeground(TextRange{2, 3}, TextColor::FromRgb8(255, 0, 0));
    const TextAttributes& at2 = s.AttributesAt(2);
    EXPECT_EQ(at2.fontName, "Helvetica");
    EXPECT_EQ(at2.link, "https://example.com/");
    EXPECT_TRUE(at2.hasForeground);
    EXPECT_EQ(at2.foreground, TextColor::FromRgb8(255, 0, 0));
    EXPECT_EQ(s.AttributesAt(1).link, "https://example.com/");
    EXPECT_FALSE(s.AttributesAt(1).hasForeground);
    // The runs are 0 plain, 1 linked, 2 linked and coloured, 3 to 4 coloured, and 5 plain.
    EXPECT_EQ(s.Runs().size(), 5u);
}

TEST(AttributedStringTest, ReplacedTextTakesAttributesOfWhatItReplaces) {
    AttributedString s("one two");
    s.SetAttributes(TextRange{4, 3}, Bold());
    // Five units take the place of three, so the bold run grows from a length of 3 to 5.
    s.ReplaceCharacters(TextRange{4, 3}, "three");
    EXPECT_EQ(s.String(), "one three");
    TextRange range;
    EXPECT_TRUE(s.AttributesAt(4, &range).bold);
    EXPECT_EQ(range, (TextRange{4, 5}));

    // An insertion takes the attributes of the character before it.
    s.ReplaceCharacters(TextRange{9, 0}, "!");
    EXPECT_TRUE(s.AttributesAt(9).bold);
    // There is no character before position 0, and the text that follows is not bold, so the new
    // character must not be bold.
    s.ReplaceCharacters(TextRange{0, 0}, ">");
    EXPECT_FALSE(s.AttributesAt(0).bold);
    EXPECT_EQ(s.String(), ">one three!");

    // Deleting shifts the runs after the range.
    s.ReplaceCharacters(TextRange{0, 5}, "");
    // The five units of ">one " are gone, so the bold run that began at 5 now begins at 0.
    EXPECT_EQ(s.String(), "three!");
    EXPECT_TRUE(s.AttributesAt(0, &range).bold);
    EXPECT_EQ(range, (TextRange{0, 6}));
}

TEST(AttributedStringTest, ReplaceWithStyledTextAndOutOfRangeIsClipped) {
    AttributedString s("abc");
    AttributedString styled("XY", Bold());
    // Clipped to the two units from position 1 on, so "bc" is replaced. A styled replacement keeps
    // its own attributes.
    s.ReplaceCharacters(TextRange{1, 100}, styled);
    EXPECT_EQ(s.String(), "aXY");
    EXPECT_TRUE(s.AttributesAt(1).bold);
    // A start past the end is moved to the end, so this appends. The z stays plain although the
    // character before it is bold, because it comes as a styled text.
    s.ReplaceCharacters(TextRange{50, 2}, AttributedString("z"));
    EXPECT_EQ(s.String(), "aXYz");
    EXPECT_FALSE(s.AttributesAt(3).bold);
}

TEST(AttributedStringTest, AppendAndSubstringKeepAttributes) {
    AttributedString s("plain ");
    s.Append("bold", Bold());
    s.Append(AttributedString(" tail"));
    EXPECT_EQ(s.String(), "plain bold tail");
    // Covers positions 3 to 10. The bold run that starts at 6 in the whole text starts at 3 in the
    // piece.
    AttributedString middle = s.Substring(TextRange{3, 8});
    EXPECT_EQ(middle.String(), "in bold ");
    TextRange range;
    EXPECT_TRUE(middle.AttributesAt(3, &range).bold);
    EXPECT_EQ(range, (TextRange{3, 4}));
    EXPECT_EQ(s.Substring(TextRange{20, 5}).Length(), 0u);

    // Cuts at position 6, where the bold run starts, and joins the halves again. Equality and the
    // count of three runs show that nothing was lost or split at the cut.
    AttributedString rebuilt = s.Substring(TextRange{0, 6});
    rebuilt.Append(s.Substring(TextRange{6, 100}));
    EXPECT_EQ(rebuilt, s);
    EXPECT_EQ(rebuilt.Runs().size(), 3u);
}

// Appending merges at the seam only: alike runs become one, and an empty tail changes nothing.
TEST(AttributedStringTest, AppendedRunsMergeAtTheSeam) {
    AttributedString s;
    s.Append(AttributedString());
    // An empty text has no runs at all, not one run of length zero.
    EXPECT_TRUE(s.Runs().empty());
    for (int i = 0; i < 3; ++i) s.Append("ab", Bold());
    s.Append(AttributedString());
    s.Append("cd", {});
    s.Append("e", {});
    EXPECT_EQ(s.String(), "abababcde");
    ASSERT_EQ(s.Runs().size(), 2u);
    EXPECT_EQ(s.Runs()[0].range, (TextRange{0, 6}));
    EXPECT_EQ(s.Runs()[1].range, (TextRange{6, 3}));
    // Its plain x joins the plain run in front, which grows from 3 to 4 units, while the bold y
    // follows as a new run at position 10.
    AttributedString tail("x");
    tail.Append("y", Bold());
    s.Append(tail);
    ASSERT_EQ(s.Runs().size(), 3u);
    EXPECT_EQ(s.Runs()[2].range, (TextRange{10, 1}));
    EXPECT_EQ(s.Runs()[1].range, (TextRange{6, 4}));
}

// A tail appended as a temporary gives up its attributes instead of copying them; the result is
// the same either way, and a text appended to itself doubles.
TEST(AttributedStringTest, AMovedTailAppendsAsACopiedOneDoes) {
    TextAttributes linked;
    // Longer than the in-place buffer of the usual std::string implementations, so a move takes
    // over allocated memory instead of copying a few characters.
    linked.link = "https://example.org/a-link-longer-than-a-short-string";
    AttributedString tail("x", Bold());
    tail.Append("y", linked);
    tail.Append(AttributedString::WithAttachment({"a.png", "bytes"}));
    AttributedString copied("a", Bold());
    // Reserving room must not show in the result: the text built without it has to compare equal.
    copied.ReserveRuns(8);
    copied.Append(tail);
    AttributedString moved("a", Bold());
    moved.Append(AttributedString(tail));
    EXPECT_EQ(moved, copied);
    // The bold a and x join at the seam; the linked y and the attachment make the other two runs.
    ASSERT_EQ(moved.Runs().size(), 3u);
    EXPECT_EQ(moved.Runs()[0].range, (TextRange{0, 2}));
    EXPECT_EQ(moved.Runs()[1].attributes.link, linked.link);
    EXPECT_EQ(moved.Attachments().size(), 1u);

    AttributedString twice = copied;
    // Source and target are the same object here, so the append must not lose its place in the
    // runs it reads while it adds to them.
    twice.Append(twice);
    AttributedString expected = copied;
    expected.Append(AttributedString(copied));
    EXPECT_EQ(twice, expected);
    EXPECT_EQ(twice.Length(), 2 * copied.Length());
}

TEST(AttributedStringTest, EqualityComparesTextAndEveryAttribute) {
    AttributedString a("same", Bold());
    EXPECT_EQ(a, AttributedString("same", Bold()));
    EXPECT_NE(a, AttributedString("same"));
    EXPECT_NE(a, AttributedString("other", Bold()));
    TextAttributes colored;
    colored.SetForeground(TextColor::FromRgb8(1, 2, 3));
    EXPECT_NE(AttributedString("x", colored), AttributedString("x"));
    // Attachments compare by their contents, not their identity.
    EXPECT_EQ(AttributedString::WithAttachment({"a.png", "bytes"}),
              AttributedString::WithAttachment({"a.png", "bytes"}));
    EXPECT_NE(AttributedString::WithAttachment({"a.png", "bytes"}),
              AttributedString::WithAttachment({"a.png", "other"}));
}

TEST(AttributedStringTest, ParagraphRangesIncludeTheirBreak) {
    // The breaks are at 3 and at 7 to 8, so the paragraphs are 0 to 3, 4 to 8 and 9 to 13. The
    // carriage return and line feed count as one break, and a position past the end gives the last
    // paragraph.
    AttributedString s("one\ntwo\r\nthree");
    EXPECT_EQ(s.ParagraphRange(1), (TextRange{0, 4}));
    EXPECT_EQ(s.ParagraphRange(3), (TextRange{0, 4}));
    EXPECT_EQ(s.ParagraphRange(4), (TextRange{4, 5}));
    EXPECT_EQ(s.ParagraphRange(8), (TextRange{4, 5}));  // on the line feed of CR LF
    EXPECT_EQ(s.ParagraphRange(9), (TextRange{9, 5}));
    EXPECT_EQ(s.ParagraphRange(99), (TextRange{9, 5}));
}

TEST(AttributedStringTest, AttachmentsAreFoundInTextOrder) {
    // An attachment takes up one unit of text: a is at 0, the first attachment at 1, b at 2 and
    // the second at 3.
    AttributedString s("a");
    s.Append(AttributedString::WithAttachment({"one.png", "1"}));
    s.Append("b", {});
    s.Append(AttributedString::WithAttachment({"two.png", "2"}));
    auto found = s.Attachments();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].first, 1u);
    EXPECT_EQ(found[0].second->fileName, "one.png");
    EXPECT_EQ(found[1].first, 3u);
    EXPECT_EQ(found[1].second->contents, "2");
    // Typing after an attachment does not copy it.
    s.ReplaceCharacters(TextRange{4, 0}, "c");
    EXPECT_EQ(s.Attachments().size(), 2u);
    // An inserted character otherwise takes the attributes of the one before it; the attachment is
    // the exception, or the text would hold it twice.
    EXPECT_FALSE(s.AttributesAt(4).attachment);
}

TEST(AttributedStringTest, ColoursConvertBetweenForms) {
    // Values outside 0 to 1 are clamped, and 0.5 times 65535 is 32767.5, which rounds up to 32768.
    TextColor c = TextColor::FromDoubles(1.0, 0.5, -3, 2);
    EXPECT_EQ(c.red, 0xFFFF);
    EXPECT_EQ(c.green, 32768);
    EXPECT_EQ(c.blue, 0);
    EXPECT_EQ(c.alpha, 0xFFFF);
    EXPECT_EQ(TextColor::To8(TextColor::FromRgb8(12, 200, 255).green), 200);
    // NaN compares false with any bound, so a plain clamp could let it through to the integer
    // conversion, which is undefined for it.
    EXPECT_EQ(TextColor::FromDoubles(std::nan(""), 0, 0).red, 0);
}

}  // namespace
}  // namespace plx::platform
