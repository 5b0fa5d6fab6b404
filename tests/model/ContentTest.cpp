/*
 * Checks how a Content keeps plain text, RTF and RTFD side by side and which of them answers each
 * question. Plain text wins for GetText and is the one source of WordCount, while the styled
 * string is taken from RTFD first, then RTF, then the plain text. The styled tests build an
 * AttributedString, turn it into bytes with RtfWriter or RtfdArchive, hand these to SetRTF or
 * SetRTFD and read the forms back. The choice of setter matters: SetText drops the styled forms
 * and DoSetText leaves them, so tests that need plain text beside styled data use DoSetText. Bytes
 * that cannot be read are still stored, and reading falls through to the next form.
 */
#include "model/Content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/RtfReader.h"
#include "platform/core/RtfWriter.h"
#include "platform/core/RtfdArchive.h"

namespace plx {
namespace {

using platform::AttributedString;
using platform::RtfdArchive;
using platform::RtfReader;
using platform::RtfWriter;
using platform::TextAttachment;
using platform::TextAttributes;

TextAttributes Bold() {
    TextAttributes a;
    a.bold = true;
    a.fontName = "Helvetica";
    a.fontSize = 14;
    return a;
}

// Gives two runs, an unstyled "plain " and then the bold text, so Styled("x") reads "plain x". The
// expected strings further down rely on that prefix.
AttributedString Styled(std::string const& text) {
    AttributedString s("plain ");
    s.Append(text, Bold());
    return s;
}

// Text, then three pictures; an astral character first so that positions count UTF-16 units.
AttributedString WithThreePictures() {
    AttributedString s("\xF0\x9F\x98\x80 one ");
    // The length is passed because the bytes hold a zero: without it the string would end after
    // "\x89PNG" and the test would no longer show that binary contents survive.
    s.Append(AttributedString::WithAttachment({"a.png", std::string("\x89PNG\0a", 6)}));
    s.Append(" two ", Bold());
    s.Append(AttributedString::WithAttachment({"b.tiff", "bbbb"}));
    s.Append(AttributedString::WithAttachment({"c.jpg", std::string(3000, '\xFF')}));
    s.Append(" end", {});
    return s;
}

// A file that cannot be opened gives an empty string rather than an error, so callers have to
// check for that. Binary mode keeps the line ends as they are in the file.
std::string ReadFixture(std::string const& name) {
    std::ifstream in(std::string(PLX_TEST_FIXTURES_DIR) + "/rtf/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(ContentTest, NewContentIsEmpty) {
    Content c;
    EXPECT_EQ(c.GetText(), "");
    EXPECT_EQ(c.TextSize(), 0u);
    EXPECT_FALSE(c.HasRTF());
    EXPECT_FALSE(c.HasRTFD());
    EXPECT_EQ(c.GetRTF(), "");
    EXPECT_EQ(c.GetRTFD(), "");
    EXPECT_EQ(c.Justification(), 0);
    EXPECT_EQ(c.WordCount(), 0);
    EXPECT_TRUE(c.GetAttributedString().Empty());
    EXPECT_EQ(c.CountPictures(), 0);
    // An index with no picture gives null here but 0 from GetPicturePosition, which is also a
    // valid position. Only GetPicture tells the two cases apart.
    EXPECT_EQ(c.GetPicture(0), nullptr);
    EXPECT_EQ(c.GetPicturePosition(0), 0);
    EXPECT_EQ(c.InitialFont(), "HelveticaNeue");
}

// Plain text in and out, byte for byte; sizes in bytes, the styled string in UTF-16 units.
struct PlainCase {
    const char* name;
    std::string text;
    // Differs from text.size() as soon as the text leaves ASCII: "caf\xC3\xA9" is 5 bytes but 4
    // units, and the emoji with "!" is 5 bytes but 3 units, since the emoji takes a surrogate
    // pair.
    size_t utf16Length;
};

// GoogleTest prints parameters through this operator. It has to stay in the namespace of the type
// to be found; otherwise a failure would be reported with a dump of the object's bytes.
std::ostream& operator<<(std::ostream& out, PlainCase const& c) { return out << c.name; }

class ContentPlainTest : public testing::TestWithParam<PlainCase> {};

TEST_P(ContentPlainTest, RoundTrips) {
    Content c;
    c.SetText(GetParam().text);
    EXPECT_EQ(c.GetText(), GetParam().text);
    EXPECT_EQ(c.TextSize(), GetParam().text.size());
    AttributedString s = c.GetAttributedString();
    EXPECT_EQ(s.Length(), GetParam().utf16Length);
    EXPECT_EQ(s.String(), GetParam().text);
    EXPECT_FALSE(c.HasRTF());
    EXPECT_FALSE(c.HasRTFD());
}

// The rtfLookalike case shows that SetText does not look for markup: text starting with "{\rtf1"
// stays plain, braces included, and HasRTF stays false.
INSTANTIATE_TEST_SUITE_P(Texts, ContentPlainTest,
                         testing::Values(PlainCase{"ascii", "Hello, world", 12},
                                         PlainCase{"lineEnds", "one\ntwo\r\nthree\rfour", 19},
                                         PlainCase{"accented", "caf\xC3\xA9", 4},
                                         PlainCase{"astral", "\xF0\x9F\x98\x80!", 3},
                                         PlainCase{"rtfLookalike", "{\\rtf1 not styled}", 18}),
                         [](auto const& info) { return std::string(info.param.name); });

// Styled text set as RTF or as RTFD and read back in every form.
struct StyledCase {
    const char* name;
    // A function rather than a finished string, so the text is built inside the running test and
    // not while the parameters are being listed.
    AttributedString (*make)();
    bool asRtfd;
};

std::ostream& operator<<(std::ostream& out, StyledCase const& c) {
    return out << c.name << (c.asRtfd ? " as RTFD" : " as RTF");
}

class ContentStyledTest : public testing::TestWithParam<StyledCase> {};

// Neither branch sets a plain text, so GetText and TextSize have to derive theirs from the styled
// form, while WordCount stays 0.
TEST_P(ContentStyledTest, RoundTripsThroughTheStoredForm) {
    AttributedString original = GetParam().make();
    Content c;
    if (GetParam().asRtfd) {
        std::string data = RtfdArchive::Write(original);
        ASSERT_TRUE(c.SetRTFD(data));
        EXPECT_TRUE(c.HasRTFD());
        EXPECT_FALSE(c.HasRTF());
        EXPECT_EQ(c.GetRTFD(), data);
        // RTF made from the RTFD form carries the same text, without attachments.
        AttributedString fromRtf;
        ASSERT_TRUE(RtfReader::Read(c.GetRTF(), fromRtf));
        // Equality with the whole original holds because none of the StyledCase strings has an
        // attachment. A case with pictures would fail here, as RTF drops them.
        EXPECT_EQ(fromRtf, original);
    } else {
        std::string data = RtfWriter::Write(original);
        ASSERT_TRUE(c.SetRTF(data));
        EXPECT_TRUE(c.HasRTF());
        EXPECT_FALSE(c.HasRTFD());
        EXPECT_EQ(c.GetRTF(), data);
        // Conversion goes one way: RTF is made from a stored RTFD, but RTFD is not made from a
        // stored RTF.
        EXPECT_EQ(c.GetRTFD(), "");
    }
    EXPECT_EQ(c.GetAttributedString(), original);
    EXPECT_EQ(c.GetText(), original.String());
    EXPECT_EQ(c.TextSize(), original.String().size());
    // Only the stored plain text is counted.
    EXPECT_EQ(c.WordCount(), 0);
}

AttributedString BoldWord() { return Styled("bold"); }
AttributedString NonLatin() {
    return Styled(
        "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE6\x97\xA5\xE6\x9C\xAC "
        "\xF0\x9F\x98\x80");
}
AttributedString Linked() {
    AttributedString s("see ");
    TextAttributes a;
    a.link = "https://example.org/a?b=c";
    s.Append("here", a);
    return s;
}
AttributedString Paragraphs() {
    AttributedString s("first\nsecond\n");
    platform::ParagraphStyle centred;
    centred.alignment = platform::TextAlignment::Center;
    // The first six units are "first\n", line end included, so one whole paragraph is centred and
    // "second\n" keeps the default. A reader that spreads a paragraph's style over its neighbour
    // fails the comparison.
    s.SetParagraphStyle({0, 6}, centred);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ContentStyledTest,
    testing::Values(StyledCase{"bold", BoldWord, false}, StyledCase{"bold", BoldWord, true},
                    StyledCase{"nonLatin", NonLatin, false}, StyledCase{"nonLatin", NonLatin, true},
                    StyledCase{"link", Linked, false}, StyledCase{"link", Linked, true},
                    StyledCase{"paragraphs", Paragraphs, false},
                    StyledCase{"paragraphs", Paragraphs, true}),
    [](auto const& info) {
        // Test names must be unique within a suite and each text appears twice, so the form is
        // added: "bold" becomes "bold_rtf" and "bold_rtfd".
        return std::string(info.param.name) + (info.param.asRtfd ? "_rtfd" : "_rtf");
    });

TEST(ContentTest, RtfOfOtherProgramsReads) {
    for (const char* name : {"wordprocessor.rtf", "mac.rtf", "unicode.rtf", "hyperlink.rtf"}) {
        SCOPED_TRACE(name);
        std::string data = ReadFixture(name);
        // Catches a missing fixture here, before it can be mistaken for a reading error. A failed
        // ASSERT leaves the whole test, so the remaining files are then not tried.
        ASSERT_FALSE(data.empty());
        AttributedString expected;
        // The expected value comes from RtfReader itself, so this test pins that Content passes on
        // what the reader gives, not what the text of each file should be.
        ASSERT_TRUE(RtfReader::Read(data, expected));
        Content c;
        ASSERT_TRUE(c.SetRTF(data));
        EXPECT_EQ(c.GetText(), expected.String());
        EXPECT_EQ(c.GetAttributedString(), expected);
    }
}

TEST(ContentTest, EmptyRtfLeavesThePlainText) {
    Content c;
    c.SetText("plain words");
    // Empty data means "no such form" and counts as success, unlike unreadable data, for which the
    // setter returns false.
    EXPECT_TRUE(c.SetRTF(""));
    EXPECT_FALSE(c.HasRTF());
    EXPECT_EQ(c.GetText(), "plain words");
    EXPECT_EQ(c.GetAttributedString().String(), "plain words");
}

// Peels the forms off one at a time. With both held, RTFD hides the RTF; clearing RTFD brings
// "plain x" back from the RTF, and clearing that leaves nothing, as no plain text was ever set.
TEST(ContentTest, EmptyDataClearsAStyledForm) {
    Content c;
    ASSERT_TRUE(c.SetRTF(RtfWriter::Write(Styled("x"))));
    ASSERT_TRUE(c.SetRTFD(RtfdArchive::Write(Styled("y"))));
    EXPECT_TRUE(c.SetRTFD(""));
    EXPECT_FALSE(c.HasRTFD());
    EXPECT_EQ(c.GetText(), "plain x");
    EXPECT_TRUE(c.SetRTF(""));
    EXPECT_FALSE(c.HasRTF());
    EXPECT_EQ(c.GetText(), "");
}

TEST(ContentTest, PlainTextWinsForGetTextStyledFormsForTheStyledString) {
    Content c;
    c.DoSetText("the plain text");
    ASSERT_TRUE(c.SetRTF(RtfWriter::Write(Styled("rtf"))));
    EXPECT_EQ(c.GetText(), "the plain text");
    // Counts "the plain text", not the two words of "plain rtf", though a styled form is held.
    EXPECT_EQ(c.WordCount(), 3);
    EXPECT_EQ(c.GetAttributedString(), Styled("rtf"));
}

TEST(ContentTest, RtfdTakesPrecedenceOverRtf) {
    Content c;
    ASSERT_TRUE(c.SetRTF(RtfWriter::Write(Styled("from rtf"))));
    ASSERT_TRUE(c.SetRTFD(RtfdArchive::Write(Styled("from rtfd"))));
    EXPECT_TRUE(c.HasRTF());
    EXPECT_TRUE(c.HasRTFD());
    // GetRTF does not return the stored RTF bytes here. While a readable RTFD is held, the RTF is
    // written anew from it, so both getters describe the same text.
    EXPECT_EQ(c.GetRTF(), RtfWriter::Write(Styled("from rtfd")));
    EXPECT_EQ(c.GetText(), "plain from rtfd");
    EXPECT_EQ(c.GetAttributedString(), Styled("from rtfd"));
}

TEST(ContentTest, SetTextDropsStyledFormsDoSetTextKeepsThem) {
    Content c;
    ASSERT_TRUE(c.SetRTF(RtfWriter::Write(Styled("x"))));
    ASSERT_TRUE(c.SetRTFD(RtfdArchive::Write(WithThreePictures())));

    // The copy is taken while both styled forms are held, so the two setters start from the same
    // state. Changing the copy must not touch c, which is used next.
    Content kept(c);
    kept.DoSetText("new plain");
    EXPECT_TRUE(kept.HasRTF());
    EXPECT_TRUE(kept.HasRTFD());
    EXPECT_EQ(kept.GetText(), "new plain");
    EXPECT_EQ(kept.CountPictures(), 3);

    c.SetText("new plain");
    EXPECT_FALSE(c.HasRTF());
    EXPECT_FALSE(c.HasRTFD());
    EXPECT_EQ(c.GetRTF(), "");
    EXPECT_EQ(c.GetRTFD(), "");
    EXPECT_EQ(c.GetText(), "new plain");
    EXPECT_EQ(c.CountPictures(), 0);
}

TEST(ContentTest, CopiesCarryEveryField) {
    Content c;
    c.DoSetText("words here");
    c.SetJustification(-1);
    ASSERT_TRUE(c.SetRTF(RtfWriter::Write(Styled("r"))));
    ASSERT_TRUE(c.SetRTFD(RtfdArchive::Write(WithThreePictures())));

    Content copy(c);
    Content assigned;
    assigned.SetText("old");
    // Assigned over an object that already holds text, so a leftover "old" would show that a field
    // was not replaced.
    assigned = c;
    for (Content const* x : {&copy, &assigned}) {
        EXPECT_EQ(x->GetText(), "words here");
        EXPECT_EQ(x->Justification(), -1);
        EXPECT_EQ(x->GetRTFD(), c.GetRTFD());
        EXPECT_EQ(x->GetRTF(), c.GetRTF());
        EXPECT_TRUE(x->HasRTF());
        EXPECT_TRUE(x->HasRTFD());
        // Compares the pictures by value, not by address, so the check does not depend on whether
        // copies share their pictures.
        EXPECT_EQ(*x->GetPicture(2), *c.GetPicture(2));
    }

    // Self-assignment through a reference: an assignment that cleared its own fields before
    // copying would lose the text and the pictures here.
    Content& self = c;
    c = self;
    EXPECT_EQ(c.GetText(), "words here");
    EXPECT_EQ(c.CountPictures(), 3);
}

TEST(ContentTest, PicturesAreFoundInTextOrder) {
    Content c;
    ASSERT_TRUE(c.SetRTFD(RtfdArchive::Write(WithThreePictures())));
    ASSERT_EQ(c.CountPictures(), 3);
    // ASSERT rather than EXPECT, because the next lines dereference the pointer and a null would
    // crash the test program.
    ASSERT_NE(c.GetPicture(0), nullptr);
    EXPECT_EQ(c.GetPicture(0)->fileName, "a.png");
    EXPECT_EQ(c.GetPicture(0)->contents, std::string("\x89PNG\0a", 6));
    ASSERT_NE(c.GetPicture(2), nullptr);
    EXPECT_EQ(c.GetPicture(2)->fileName, "c.jpg");
    EXPECT_EQ(c.GetPicture(2)->contents, std::string(3000, '\xFF'));
    EXPECT_EQ(c.GetPicture(3), nullptr);
    EXPECT_EQ(c.GetPicture(-1), nullptr);
    // The emoji before the first picture is two UTF-16 units: "😀 one " is 7 units.
    EXPECT_EQ(c.GetPicturePosition(0), 7);
    // Each attachment takes one unit: the first is at 7, " two " fills 8 to 12, the second is at
    // 13 and the third follows directly at 14.
    EXPECT_EQ(c.GetPicturePosition(1), 13);
    EXPECT_EQ(c.GetPicturePosition(2), 14);
    EXPECT_EQ(c.GetPicturePosition(3), 0);
    EXPECT_EQ(c.GetPicturePosition(-1), 0);
}

TEST(ContentTest, PicturesSurviveRtfdRoundTrips) {
    Content first;
    ASSERT_TRUE(first.SetRTFD(RtfdArchive::Write(WithThreePictures())));
    // As the text pane would store an edited text: the styled string written back as RTFD.
    Content second;
    ASSERT_TRUE(second.SetRTFD(RtfdArchive::Write(first.GetAttributedString())));
    EXPECT_EQ(second.GetAttributedString(), WithThreePictures());
    EXPECT_EQ(second.CountPictures(), 3);
    // RTF carries no attachments.
    Content rtfOnly;
    ASSERT_TRUE(rtfOnly.SetRTF(first.GetRTF()));
    EXPECT_EQ(rtfOnly.CountPictures(), 0);
    EXPECT_EQ(rtfOnly.GetPicture(0), nullptr);
}

TEST(ContentTest, JustificationIsKeptNotInterpreted) {
    Content c;
    c.SetJustification(7);
    // Set after the justification on purpose: SetText drops the styled forms but must leave this
    // field alone.
    c.SetText("x");
    EXPECT_EQ(c.Justification(), 7);
}

// Word counts of the plain text.
struct WordCase {
    const char* name;
    std::string text;
    int words;
};

std::ostream& operator<<(std::ostream& out, WordCase const& c) { return out << c.name; }

class ContentWordCountTest : public testing::TestWithParam<WordCase> {};

TEST_P(ContentWordCountTest, Counts) {
    Content c;
    c.SetText(GetParam().text);
    EXPECT_EQ(c.WordCount(), GetParam().words);
}

// Some literals are split in two because a hex escape takes in every hex digit after it: "\x01b"
// would be one escape, not byte 1 followed by "b". As for the counts, an apostrophe does not split
// a word ("don't" is 1), but a hyphen or a full stop does ("3.14" is 2). Bytes that are not valid
// UTF-8 count as word characters, so "ab\xFF\xFEcd ef" is 2.
INSTANTIATE_TEST_SUITE_P(
    Texts, ContentWordCountTest,
    testing::Values(
        WordCase{"empty", "", 0}, WordCase{"blanksOnly", " \t\n\v\f\r  ", 0},
        WordCase{"fullStopsOnly", "....", 0}, WordCase{"punctuationOnly", "-- !? () \"\"", 0},
        WordCase{"oneWord", "word", 1}, WordCase{"twoWords", "two words", 2},
        WordCase{"wordBetweenBlanks", "   alone   ", 1}, WordCase{"apostropheInside", "don't", 1},
        WordCase{"apostrophesAround", "'tis ok'", 2}, WordCase{"hyphenSplits", "well-known", 2},
        WordCase{"commaSplits", "a,b", 2}, WordCase{"digits", "route 66 in 1926", 4},
        WordCase{"decimalSplits", "3.14", 2}, WordCase{"lineEnds", "one\ntwo\r\nthree\rfour", 4},
        WordCase{"tabs", "a\tb\t\tc", 3},
        WordCase{"controlBytesJoin",
                 std::string("a\x01"
                             "b"),
                 1},
        WordCase{"accented", "caf\xC3\xA9 cr\xC3\xA8me", 2},
        WordCase{"cyrillic",
                 "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, "
                 "\xD0\xBC\xD0\xB8\xD1\x80!",
                 2},
        WordCase{"greek", "\xCE\xB3\xCE\xB5\xCE\xB9\xCE\xB1 \xCF\x83\xCE\xBF\xCF\x85", 2},
        WordCase{"hebrew", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D", 2},
        WordCase{"devanagariWithMarks",
                 "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87 "
                 "\xE0\xA4\xA6\xE0\xA5\x81\xE0\xA4\xA8\xE0\xA4\xBF\xE0\xA4\xAF\xE0\xA4\xBE",
                 2},
        // Without blanks or punctuation, a run of ideographs is one word.
        WordCase{"cjkRun", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 1},
        WordCase{"ideographicFullStop", "\xE6\x97\xA5\xE3\x80\x82\xE6\x9C\xAC", 2},
        WordCase{"ideographicSpace", "\xE6\x97\xA5\xE3\x80\x80\xE6\x9C\xAC", 2},
        WordCase{"noBreakSpace",
                 "a\xC2\xA0"
                 "b",
                 2},
        WordCase{"lineSeparator",
                 "a\xE2\x80\xA8"
                 "b",
                 2},
        WordCase{"emDash", "yes\xE2\x80\x94no", 2},
        WordCase{"typographicApostrophe", "don\xE2\x80\x99t", 1},
        WordCase{"typographicQuotes", "\xE2\x80\x9Cquoted\xE2\x80\x9D text", 2},
        WordCase{"emoji", "\xF0\x9F\x98\x80 ok", 2},
        WordCase{"invalidUtf8JoinsTheWord",
                 "ab\xFF\xFE"
                 "cd ef",
                 2},
        WordCase{"truncatedSequenceAtEnd", "ab \xE6\x97", 2}),
    [](auto const& info) { return std::string(info.param.name); });

// IsWordBreak judges one byte on its own, so bytes from 0x80 up are not breaks. The em dash, which
// contains \x80, still splits words in WordCount, so that count cannot rest on this function
// alone.
TEST(ContentTest, WordBreakBytes) {
    Content c;
    for (char ch : std::string(" \t\n\v\f\r.,;:!?-\"()[]{}<>/\\@#$%^&*_+=|~`"))
        EXPECT_TRUE(c.IsWordBreak(ch)) << int(ch);
    // The literal has 12 characters; a length of 13 takes in its terminating zero, so the zero
    // byte is checked as well.
    for (char ch : std::string("azAZ09'\x01\x7F\x80\xC3\xFF", 13))
        EXPECT_FALSE(c.IsWordBreak(ch)) << int(ch);
}

// Data that does not read as its form is kept byte for byte, to go back into the file as it
// came; reading styled text passes over it to the next form, and nothing held before is lost.
struct BadDataCase {
    const char* name;
    std::string data;
    bool asRtfd;
};

std::ostream& operator<<(std::ostream& out, BadDataCase const& c) { return out << c.name; }

class ContentBadDataTest : public testing::TestWithParam<BadDataCase> {};

// Starts with all three forms held and readable, then overwrites one with bad data. This shows
// both that the bad bytes are kept and that the other two forms come through unchanged.
TEST_P(ContentBadDataTest, IsKeptUnreadAndReadingPassesOverIt) {
    Content c;
    c.DoSetText("the plain text");
    std::string rtf = RtfWriter::Write(Styled("rtf"));
    std::string rtfd = RtfdArchive::Write(WithThreePictures());
    ASSERT_TRUE(c.SetRTF(rtf));
    ASSERT_TRUE(c.SetRTFD(rtfd));

    // Starts after the valid data has been set, so the message found below comes from the
    // unreadable data.
    platform::Log::Capture log;
    std::string const& data = GetParam().data;
    bool reads = GetParam().asRtfd ? c.SetRTFD(data) : c.SetRTF(data);
    EXPECT_FALSE(reads);
    EXPECT_TRUE(log.Contains("cannot read"));
    EXPECT_EQ(c.GetText(), "the plain text");
    EXPECT_TRUE(c.HasRTF());
    EXPECT_TRUE(c.HasRTFD());
    if (GetParam().asRtfd) {
        EXPECT_EQ(c.GetRTFD(), data);
        EXPECT_EQ(c.GetRTF(), rtf);  // not hidden by the RTFD form it cannot read
        EXPECT_EQ(c.GetAttributedString(), Styled("rtf"));
        EXPECT_EQ(c.CountPictures(), 0);
    } else {
        EXPECT_EQ(c.GetRTFD(), rtfd);
        EXPECT_EQ(c.GetAttributedString(), WithThreePictures());
        EXPECT_EQ(c.CountPictures(), 3);
        // The RTFD has to go first: while it can be read, GetRTF answers from it, and the
        // unreadable RTF bytes would not be seen. With it gone, the styled string falls back to
        // the plain text.
        c.SetRTFD("");
        EXPECT_EQ(c.GetRTF(), data);
        EXPECT_EQ(c.GetAttributedString(), AttributedString("the plain text"));
    }
    Content copy(c);
    EXPECT_EQ(copy.GetRTF(), c.GetRTF());
    EXPECT_EQ(copy.GetRTFD(), c.GetRTFD());
}

std::string Truncated() {
    std::string data = RtfdArchive::Write(WithThreePictures());
    return data.substr(0, data.size() - 10);
}
std::string WithTrailingBytes() { return RtfdArchive::Write(Styled("x")) + "junk"; }
std::string UnknownVersion() {
    std::string data = RtfdArchive::Write(Styled("x"));
    // Changes a single byte, the one after the first eight, and leaves the length as it was, so
    // the refusal can come only from that value.
    data[8] = 9;
    return data;
}
// Pack builds the archive properly around text that is not RTF, so SetRTFD has to look at the RTF
// inside as well and not just at the container.
std::string RtfdHoldingNoRtf() {
    RtfdArchive::Contents contents;
    contents.rtf = "not rtf at all";
    return RtfdArchive::Pack(contents);
}

INSTANTIATE_TEST_SUITE_P(
    Data, ContentBadDataTest,
    testing::Values(BadDataCase{"textAsRtf", "just some words", false},
                    BadDataCase{"zerosAsRtf", std::string(64, '\0'), false},
                    BadDataCase{"rtfdAsRtf", RtfdArchive::Write(Styled("x")), false},
                    BadDataCase{"textAsRtfd", "just some words", true},
                    BadDataCase{"rtfAsRtfd", RtfWriter::Write(Styled("x")), true},
                    BadDataCase{"truncatedRtfd", Truncated(), true},
                    BadDataCase{"rtfdWithTrailingBytes", WithTrailingBytes(), true},
                    BadDataCase{"rtfdOfUnknownVersion", UnknownVersion(), true},
                    BadDataCase{"rtfdHoldingNoRtf", RtfdHoldingNoRtf(), true},
                    BadDataCase{"magicOnly", std::string("PLXRTFD\x1a", 8), true}),
    [](auto const& info) { return std::string(info.param.name); });

// Damage is not the same as unreadable: both groups are left open, yet SetRTF returns true and
// text and bold are recovered. The empty plain text set first does not win in GetText, which goes
// on to the RTF.
TEST(ContentTest, DamagedRtfIsReadAsFarAsItGoes) {
    Content c;
    c.SetText("");
    ASSERT_TRUE(c.SetRTF("{\\rtf1\\ansi {\\b cut off here"));
    EXPECT_EQ(c.GetText(), "cut off here");
    EXPECT_TRUE(c.GetAttributedString().AttributesAt(0).bold);
}

TEST(ContentTest, UnreadableDataOnAnEmptyContentIsKeptAndReadsEmpty) {
    Content c;
    platform::Log::Capture log;
    std::string const garbage = "\xFF\xFE garbage";
    EXPECT_FALSE(c.SetRTF(garbage));
    EXPECT_FALSE(c.SetRTFD(garbage));
    EXPECT_TRUE(c.HasRTF());
    EXPECT_TRUE(c.HasRTFD());
    // Both forms are held and neither reads, so each getter returns its own bytes. The RTFD takes
    // over GetRTF only when it can be read.
    EXPECT_EQ(c.GetRTF(), garbage);
    EXPECT_EQ(c.GetRTFD(), garbage);
    EXPECT_EQ(c.GetText(), "");
    EXPECT_TRUE(c.GetAttributedString().Empty());
    EXPECT_EQ(c.CountPictures(), 0);
}

}  // namespace
}  // namespace plx
