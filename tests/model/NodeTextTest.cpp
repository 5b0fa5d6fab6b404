/*
 * Tests how a note's text is read and changed through NodeText, a light wrapper that is often made
 * afresh around a node for a single call. A note can hold plain text, RTF and RTFD side by side,
 * and the tests pin which setter replaces which form and which form a reader answers from. Setting
 * text also stamps Modified, marks the document, reports a change and refreshes the word index, so
 * tests that watch these effects reset them first. Parameterised suites cover alignment, font size
 * over a range and ill-formed UTF-8, built on the same one-note fixture.
 */
#include "model/NodeText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "attributes/BuiltDocument.h"
#include "model/Content.h"
#include "model/History.h"
#include "model/Lynx.h"
#include "model/NodeIndexing.h"
#include "model/NodeMaker.h"
#include "platform/core/Log.h"
#include "platform/core/RtfdArchive.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;

// Binary mode keeps the bytes as stored, with no line-end translation. A file that can't be opened
// raises nothing here: the result is an empty string, and the caller's HasText check is what
// fails.
std::string TextFixture(std::string const& name) {
    std::ifstream file(std::filesystem::path(PLX_TEST_FIXTURES_DIR) / "rtf" / name,
                       std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// RTF of the given body with enough font and colour table to pass the size given.
std::string PaddedRtf(std::string const& body, std::size_t atLeast) {
    // The loop measures the table alone, so the finished RTF is longer than the size asked for.
    // For 100, the 9 opening characters grow by 21 with each entry and stop at 114 after five; the
    // braces and header bring the whole to 127 bytes when the body is empty.
    std::string tables = "{\\fonttbl";
    for (int i = 0; tables.size() < atLeast; ++i)
        tables += "\\f" + std::to_string(i) + "\\fswiss Helvetica;";
    tables += "}";
    return "{\\rtf1\\ansi" + tables + body + "}";
}

class NodeTextTest : public test::BuiltDocument {
protected:
    void SetUp() override {
        BuiltDocument::SetUp();
        // The base SetUp has to run first, because root is the parent given here. The name matters
        // too: it is indexed beside the text and appears in a log line that one test looks for.
        note = Make("Note", root);
    }
    // The word index's count of a word.
    int Indexed(Node* n, char const* word) { return NodeIndexing(n).GetLynx()->Get(word); }
    Node* note = nullptr;
};

TEST_F(NodeTextTest, SettingTheSameTextChangesNothing) {
    NodeText(note).SetText("same words");
    // The first SetText has effects of its own, so the date, the document flag and the pending
    // changes are cleared after it. Otherwise the checks below would see the traces of that call.
    note->Set("Modified", "");
    doc->SetModified(false);
    TakeChanges();
    // Puts a word into the index that the note's text doesn't contain. A rebuild from the text
    // would lose it, so finding it later shows that the index was left alone.
    NodeIndexing(note).GetLynx()->Scan("other");

    NodeText(note).SetText("same words");

    EXPECT_TRUE(note->GetDate("Modified").IsNever());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(TakeChanges().empty());
    EXPECT_EQ(Indexed(note, "other"), 1) << "not indexed again";
}

TEST_F(NodeTextTest, SettingNewTextMarksModifiedReportsAndReindexes) {
    note->Set("Modified", "");
    doc->SetModified(false);
    TakeChanges();
    EXPECT_EQ(Indexed(note, "words"), 0);

    NodeText(note).SetText("new words");

    EXPECT_EQ(NodeText(note).GetText(), "new words");
    EXPECT_FALSE(note->GetDate("Modified").IsNever());
    EXPECT_TRUE(doc->IsModified());
    auto const changes = TakeChanges();
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(Indexed(note, "words"), 1);
    // The name is looked up in lower case though the note is called Note. It must still count
    // after new text is set, so indexing takes in the name as well as the text.
    EXPECT_EQ(Indexed(note, "note"), 1) << "and the name";
}

TEST_F(NodeTextTest, SettingAnAliasTextMarksItsOriginal) {
    Node* alias = NodeMaker(doc.get()).MakeAlias(note, root, root->YoungestSon());
    ASSERT_NE(alias, nullptr);
    note->Set("Modified", "");
    alias->Set("Modified", "");

    // The write goes through to the original, and it is the original's date that must be stamped.
    NodeText(alias).SetText("through the alias");

    EXPECT_EQ(NodeText(note).GetText(), "through the alias");
    EXPECT_FALSE(note->GetDate("Modified").IsNever());
}

TEST_F(NodeTextTest, SetTextDropsStylesAndDoSetTextKeepsThem) {
    NodeText text(note);
    text.SetRTF("{\\rtf1\\ansi {\\b bold}}");
    // DoSetText replaces the plain form alone, so RTF that says "bold" and plain text that says
    // "plain beside" can stand side by side. SetText below also removes the styled forms, which
    // keeps them from disagreeing with the new words.
    text.DoSetText("plain beside");
    EXPECT_TRUE(text.HasRTF());
    EXPECT_EQ(text.GetText(), "plain beside");
    text.SetText("plain only");
    EXPECT_FALSE(text.HasRTF());
    EXPECT_FALSE(text.HasRTFD());
}

TEST_F(NodeTextTest, StyledTextRoundTripsThroughRtfd) {
    platform::TextAttributes bold;
    bold.bold = true;
    bold.fontName = "Helvetica";
    bold.fontSize = 14;
    platform::TextAttributes italic;
    italic.italic = true;
    italic.fontSize = 12;
    italic.SetForeground(platform::TextColor::FromRgb8(0, 128, 0));
    platform::AttributedString styled("Bold ", bold);
    styled.Append("and green italic", italic);

    // Each check below makes a new NodeText, so it reads what was stored in the note and not
    // something kept in a wrapper. This one call has to supply the plain text as well as the RTFD.
    NodeText(note).SetRTFD(&styled);

    EXPECT_TRUE(NodeText(note).HasRTFD());
    EXPECT_EQ(NodeText(note).CreateAttributedString(), styled);
    EXPECT_EQ(NodeText(note).GetText(), "Bold and green italic");
    EXPECT_EQ(NodeText(note).IndexText(), "Bold and green italic");
    // A null string leaves the stored text as it was; it is not a way to clear the note.
    NodeText(note).SetRTFD(static_cast<platform::AttributedString const*>(nullptr));
    EXPECT_EQ(NodeText(note).CreateAttributedString(), styled);
}

// A form that isn't there comes back as an empty optional and not as an empty string, so callers
// must test it before use.
TEST_F(NodeTextTest, DataFormsAreNothingWhenEmpty) {
    EXPECT_FALSE(NodeText(note).GetRTFAsNSData());
    EXPECT_FALSE(NodeText(note).GetRTFDAsNSData());
    NodeText(note).SetRTF("{\\rtf1 x}");
    EXPECT_EQ(NodeText(note).GetRTFAsNSData().value_or(""), "{\\rtf1 x}");
}

// HasText can say yes in two ways: visible characters, or styled data that is long although it
// yields none. Here the RTF is over 1000 bytes, nearly all font table, and the text size is 0.
TEST_F(NodeTextTest, LongStyledDataCountsAsTextAndAHiddenNoteHasNone) {
    std::string const rtf = PaddedRtf("", 1200);
    ASSERT_GT(rtf.size(), 1000u);
    NodeText(note).SetRTF(rtf);
    EXPECT_EQ(NodeText(note).TextSize(), 0u);
    EXPECT_EQ(NodeText(note).CreateAttributedString().Length(), 0u);
    EXPECT_TRUE(NodeText(note).HasText());

    Node* other = Make("Other", root);
    NodeText(other).SetText("visible");
    EXPECT_TRUE(NodeText(other).HasText());
    // The same note answered true just above, so the change to false comes from hiding it.
    other->Hide();
    EXPECT_FALSE(NodeText(other).HasText());
}

// Counterpart of the long case: 127 bytes without characters don't count as text, while more than
// 1000 do. The tests leave the exact limit between the two open.
TEST_F(NodeTextTest, ShortEmptyStyledDataIsNoText) {
    NodeText(note).SetRTF(PaddedRtf("", 100));
    EXPECT_FALSE(NodeText(note).HasText());
}

struct NodeTextAlignCase {
    std::string name;
    std::string align;
    int own;
    int expected;
};

class NodeTextAlignTest : public NodeTextTest,
                          public ::testing::WithParamInterface<NodeTextAlignCase> {};

TEST_P(NodeTextAlignTest, TextAlignWinsOverTheContent) {
    note->GetContent()->SetJustification(GetParam().own);
    note->Set("TextAlign", GetParam().align);
    EXPECT_EQ(NodeText(note).Justification(), GetParam().expected);
}

// Of these values, the exact words center and right override the content, as 1 and -1. With left,
// an empty value or a capital C the content's own number comes back; 7 is used there because
// neither word produces it.
INSTANTIATE_TEST_SUITE_P(Cases, NodeTextAlignTest,
                         ::testing::Values(NodeTextAlignCase{"Center", "center", -1, 1},
                                           NodeTextAlignCase{"Right", "right", 1, -1},
                                           NodeTextAlignCase{"LeftTakesOwn", "left", 1, 1},
                                           NodeTextAlignCase{"CaseMatters", "Center", 7, 7},
                                           NodeTextAlignCase{"Empty", "", -1, -1}),
                         test::CaseName());

struct NodeTextSizeCase {
    std::string name;
    size_t location;
    size_t length;
    double expected;
};

class NodeTextConstantSizeTest : public NodeTextTest,
                                 public ::testing::WithParamInterface<NodeTextSizeCase> {};

TEST_P(NodeTextConstantSizeTest, OneSizeOrNone) {
    // "twelve" at 12 points, "fourteen" at 14, "thirteen" at 13.
    NodeText(note).SetRTF("{\\rtf1\\ansi\\fs24 twelve\\fs28 fourteen\\fs26 thirteen}");
    // RTF gives sizes in half points, so 24 means 12. The ranges rely on the words lying at 0-5,
    // 6-13 and 14-21, and this stops the test if conversion added or lost a character.
    ASSERT_EQ(NodeText(note).GetText(), "twelvefourteenthirteen");
    EXPECT_EQ(NodeText(note).ConstantFontSize({GetParam().location, GetParam().length}),
              GetParam().expected);
}

// The text has 22 characters. Start 16 with length 100 is cut to 16-21 and still finds 13. Start
// 22 is the end itself and leaves an empty range, so -1; start 23 lies beyond it and gives 0, the
// same answer as mixed sizes.
INSTANTIATE_TEST_SUITE_P(Cases, NodeTextConstantSizeTest,
                         ::testing::Values(NodeTextSizeCase{"TwelveAndFourteenAreMixed", 0, 14, 0},
                                           NodeTextSizeCase{"AllThirteen", 14, 8, 13},
                                           NodeTextSizeCase{"PartOfTwelve", 1, 3, 12},
                                           NodeTextSizeCase{"ClippedAtTheEnd", 16, 100, 13},
                                           NodeTextSizeCase{"AtTheEndIsEmpty", 22, 5, -1},
                                           NodeTextSizeCase{"EmptyRange", 3, 0, -1},
                                           NodeTextSizeCase{"BeyondTheEnd", 23, 1, 0}),
                         test::CaseName());

TEST_F(NodeTextTest, RecursiveWordCountCountsDescendantsButNotAliases) {
    NodeText(note).SetText("one two");
    Node* child = Make("Child", note);
    NodeText(child).SetText("three");
    Node* grandchild = Make("Grandchild", child);
    NodeText(grandchild).SetText("four five six");
    Node* alias = NodeMaker(doc.get()).MakeAlias(note, root, root->YoungestSon());
    ASSERT_NE(alias, nullptr);
    // Two words in the note, one in the child and three in the grandchild make 6; the names add
    // nothing. The alias answers 0, since its words already count with the original.
    EXPECT_EQ(NodeText(note).RecursiveWordCount(), 6);
    EXPECT_EQ(NodeText(alias).RecursiveWordCount(), 0);
}

TEST_F(NodeTextTest, ThumbnailOfUnreadableRtfdAndNoRtfIsThePlainTextSilently) {
    note->GetContent()->SetRTFD("not an archive");
    note->GetContent()->DoSetText("plain words");
    // The capture starts after the content is set, so it holds what the thumbnail call logs. With
    // no RTF to fall back on, the plain text is used without a message.
    platform::Log::Capture log;
    platform::AttributedString const thumb = NodeText(note).CreateAttributedThumbnail();
    EXPECT_EQ(thumb.String(), "plain words");
    EXPECT_FALSE(log.Contains("Unable to read"));
}

TEST_F(NodeTextTest, ThumbnailOfUnreadableRtfIsThePlainTextAndALogLine) {
    note->GetContent()->SetRTF("no rtf here");
    note->GetContent()->DoSetText("plain words");
    platform::Log::Capture log;
    platform::AttributedString const thumb = NodeText(note).CreateAttributedThumbnail();
    EXPECT_EQ(thumb.String(), "plain words");
    // A single run means the fallback text has one set of attributes throughout.
    EXPECT_EQ(thumb.Runs().size(), 1u);
    EXPECT_TRUE(log.Contains("Unable to read RTF or RTFD for Note"));
}

TEST_F(NodeTextTest, ThumbnailKeepsNoRightIndent) {
    NodeText(note).SetRTF("{\\rtf1\\ansi\\pard\\ri720\\fs24 indented\\par}");
    // Makes sure the indent of 720 twips was read at all. Had the reader dropped it, the loop
    // below would pass without showing that the thumbnail removes it.
    ASSERT_NE(
        NodeText(note).CreateAttributedString().Runs().front().attributes.paragraph.tailIndent, 0);
    platform::AttributedString const thumb = NodeText(note).CreateAttributedThumbnail();
    ASSERT_FALSE(thumb.Empty());
    for (auto const& run : thumb.Runs()) EXPECT_EQ(run.attributes.paragraph.tailIndent, 0);
    EXPECT_FALSE(NodeText(note).SetRightMargin(nullptr, 10));
}

TEST_F(NodeTextTest, RtfFromOtherProgramsReadsAsText) {
    for (char const* name : {"mac.rtf", "wordprocessor.rtf", "unicode.rtf", "hyperlink.rtf"}) {
        // Adds the file name to a failure inside the loop, which otherwise wouldn't show which
        // fixture was being read.
        SCOPED_TRACE(name);
        Node* n = Make(name, root);
        NodeText(n).SetRTF(TextFixture(name));
        EXPECT_TRUE(NodeText(n).HasText());
        EXPECT_FALSE(NodeText(n).GetText().empty());
        EXPECT_EQ(NodeText(n).IndexText(), NodeText(n).GetText());
        EXPECT_FALSE(NodeText(n).CreateAttributedThumbnail().Empty());
    }
    NodeText(note).SetRTF(TextFixture("mac.rtf"));
    EXPECT_NE(NodeText(note).GetText().find("Caf\xC3\xA9 au lait"), std::string::npos);
}

// The indexed text of plain text skips the trip through the styled string, and answers what
// that trip answers: the text itself when it is well-formed, U+FFFD for each ill-formed sequence.
struct IndexTextCase {
    char const* name;
    std::string text;
};

class NodeTextIndexTextTest : public NodeTextTest,
                              public ::testing::WithParamInterface<IndexTextCase> {};

TEST_P(NodeTextIndexTextTest, IsTheStyledStringsCharacters) {
    NodeText(note).SetText(GetParam().text);
    EXPECT_EQ(NodeText(note).IndexText(), NodeText(note).CreateAttributedString().String());
}

// The length 3 in ZeroByte keeps the byte after the zero, which a plain literal would lose.
// StrayByte is split in two because b is a hex digit and would join the escape. The last four are
// ill-formed in different ways: cut short, a surrogate, longer than needed, and above U+10FFFF.
INSTANTIATE_TEST_SUITE_P(
    Texts, NodeTextIndexTextTest,
    ::testing::Values(IndexTextCase{"Empty", ""}, IndexTextCase{"Ascii", "plain words\r\nand more"},
                      IndexTextCase{"Accented", "caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x94\x8E"},
                      IndexTextCase{"ZeroByte", std::string("a\0b", 3)},
                      IndexTextCase{"StrayByte", "a\xFF" "b"},
                      IndexTextCase{"CutSequence", "end \xE2\x80"},
                      IndexTextCase{"EncodedSurrogate", "x\xED\xA0\x80y"},
                      IndexTextCase{"Overlong", "\xC0\xAF!"},
                      IndexTextCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80"}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(NodeTextTest, IndexTextOfStyledTextIsItsCharacters) {
    NodeText text(note);
    text.SetRTF("{\\rtf1\\ansi styled form}");
    // The two forms differ on purpose, so the answer shows which one is read: with RTF present,
    // the index takes the styled characters.
    text.DoSetText("plain form");
    EXPECT_EQ(text.IndexText(), text.CreateAttributedString().String());
    EXPECT_EQ(text.IndexText(), "styled form");
}

TEST_F(NodeTextTest, FontsAreDescriptions) {
    note->Set("TextFont", "Andale Mono");
    note->Set("TextFontSize", "15");
    SFont const font = NodeText(note).GetTextFont();
    EXPECT_EQ(font.Name(), "Andale Mono");
    EXPECT_EQ(font.GetSize(), 15);
    // The initial font doesn't follow the TextFont set on the note above.
    EXPECT_EQ(NodeText(note).InitialTextFont(), "HelveticaNeue");
}

TEST(NodeTextNullTest, TheNullNoteAnswersNeutrally) {
    NodeText text(nullptr);
    EXPECT_EQ(text.TextFontSize(), 12);
    EXPECT_EQ(text.GetText(), "");
    EXPECT_FALSE(text.HasText());
    EXPECT_EQ(text.WordCount(), 0);
    EXPECT_EQ(text.ImageCount(), 0);
    EXPECT_EQ(text.Justification(), 0);
    EXPECT_FALSE(text.CanGoBack());
    EXPECT_EQ(text.GoBack(), nullptr);
    // With no node to write to, the setter does nothing, and the next read is still empty.
    text.SetText("ignored");
    EXPECT_EQ(text.GetText(), "");
}

TEST_F(NodeTextTest, PicturesAreCountedFromTheStyledText) {
    platform::TextAttachment picture{"dot.png", std::string("\x89PNG", 4)};
    platform::AttributedString styled("before ");
    styled.Append(platform::AttributedString::WithAttachment(picture));
    styled.Append(" after", {});
    NodeText(note).SetRTFD(&styled);
    EXPECT_EQ(NodeText(note).ImageCount(), 1);
    EXPECT_EQ(NodeText(note).PictureCount(), 1);
    // The picture takes one character place. The seven characters of "before " fill 0-6, so it
    // stands at 7; pictures themselves are numbered from 0.
    EXPECT_EQ(NodeText(note).GetPicturePosition(0), 7);
    ASSERT_NE(NodeText(note).GetPicture(0), nullptr);
    EXPECT_EQ(NodeText(note).GetPicture(0)->fileName, "dot.png");
}

TEST_F(NodeTextTest, GoingBackFollowsTheReadingHistory) {
    Node* other = Make("Other", root);
    // The order of the two Remember calls decides the result: one entry leaves nothing to go back
    // to, and the second makes the first the target.
    doc->GetHistory()->Remember(note);
    EXPECT_FALSE(NodeText(note).CanGoBack());
    doc->GetHistory()->Remember(other);
    EXPECT_TRUE(NodeText(other).CanGoBack());
    EXPECT_EQ(NodeText(other).GoBack(), note);
}

}  // namespace
}  // namespace plx
