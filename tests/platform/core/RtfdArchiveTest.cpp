/*
 * Packs text with attachments into one RTFD byte string and reads it back, checking that text,
 * attributes and files survive. The sample with two pictures serves the round trip and, damaged in
 * different ways, the failure tests, where Read must return false, give a message and leave the
 * caller's text as it was. Some of the damage is done at fixed byte offsets, so those cases depend
 * on the archive's header layout.
 */
#include "platform/core/RtfdArchive.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/RtfReader.h"
#include "support/CaseName.h"

namespace plx::platform {
namespace {

using test::operator<<;

// An attachment takes one UTF-16 unit. "Before " fills 0 to 6, so the first picture is at 7; "
// between\n" fills 8 to 16, so the second is at 17.
AttributedString TextWithTwoPictures() {
    TextAttributes bold;
    bold.bold = true;
    AttributedString s("Before ", bold);
    // The explicit length keeps the bytes from the NUL on; without it the string would end after
    // PNG.
    s.Append(AttributedString::WithAttachment({"first.png", std::string("\x89PNG\0\1\2", 7)}));
    s.Append(" between\n", {});
    TextAttributes linked;
    linked.link = "https://example.com/";
    s.Append(
        AttributedString::WithAttachment({"caf\xC3\xA9.tiff", std::string(5000, '\xFF')}, linked));
    s.Append(" after", {});
    return s;
}

TEST(RtfdArchiveTest, RoundTripWithTwoAttachments) {
    AttributedString original = TextWithTwoPictures();
    std::string data = RtfdArchive::Write(original);
    EXPECT_TRUE(RtfdArchive::LooksLikeRtfd(data));
    AttributedString read;
    // Preset so that the check below proves a successful Read clears it.
    std::string message = "untouched";
    ASSERT_TRUE(RtfdArchive::Read(data, read, &message));
    EXPECT_EQ(message, "");
    EXPECT_EQ(read, original);
    auto pictures = read.Attachments();
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].first, 7u);
    EXPECT_EQ(pictures[0].second->fileName, "first.png");
    EXPECT_EQ(pictures[0].second->contents, std::string("\x89PNG\0\1\2", 7));
    EXPECT_EQ(pictures[1].first, 17u);
    EXPECT_EQ(pictures[1].second->contents.size(), 5000u);
    EXPECT_TRUE(read.AttributesAt(0).bold);
    EXPECT_EQ(read.AttributesAt(17).link, "https://example.com/");
}

TEST(RtfdArchiveTest, SameFileTwiceAndEmptyNames) {
    AttributedString s = AttributedString::WithAttachment({"", ""});
    s.Append(AttributedString::WithAttachment({"", ""}));
    AttributedString read;
    ASSERT_TRUE(RtfdArchive::Read(RtfdArchive::Write(s), read));
    EXPECT_EQ(read, s);
    EXPECT_EQ(read.Attachments().size(), 2u);
}

TEST(RtfdArchiveTest, PlaceholdersWithoutFilesAreDropped) {
    RtfdArchive::Contents contents;
    // One file is packed, so index 0 resolves and 7 does not. The \* marks a destination that
    // readers may skip if they don't know it.
    contents.rtf = "{\\rtf1 a{\\*\\plxattachment 0}b{\\*\\plxattachment 7}c}";
    contents.attachments.push_back(
        std::make_shared<const TextAttachment>(TextAttachment{"x", "y"}));
    AttributedString read;
    ASSERT_TRUE(RtfdArchive::Read(RtfdArchive::Pack(contents), read));
    EXPECT_EQ(read.Utf16(), u"a\uFFFCbc");
    // Plain RTF readers skip the placeholders altogether.
    ASSERT_TRUE(RtfReader::Read(contents.rtf, read));
    EXPECT_EQ(read.String(), "abc");
}

struct BadArchive {
    const char* name;
    std::string (*make)(std::string good);
};

class RtfdArchiveBadDataTest : public ::testing::TestWithParam<BadArchive> {};

TEST_P(RtfdArchiveBadDataTest, FailsAndLeavesTheTextAlone) {
    std::string good = RtfdArchive::Write(TextWithTwoPictures());
    AttributedString text("kept");
    std::string message;
    EXPECT_FALSE(RtfdArchive::Read(GetParam().make(good), text, &message));
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(text.String(), "kept");
}

// The offsets show the header: magic at 0, version at 8, file count at 12 and RTF length at 16.
// CutInHeader stops two bytes into the count. HugeRtfLength, read as little-endian, is 2^63 - 1,
// far more than the data that follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfdArchiveBadDataTest,
    ::testing::Values(
        BadArchive{"Empty", [](std::string) { return std::string(); }},
        BadArchive{"PlainRtf", [](std::string) { return std::string("{\\rtf1 a}"); }},
        BadArchive{"WrongMagic", [](std::string g) { return g.replace(0, 1, "Q"); }},
        BadArchive{"NewerVersion", [](std::string g) { return g.replace(8, 1, "\x02"); }},
        BadArchive{"CutInHeader", [](std::string g) { return g.substr(0, 14); }},
        BadArchive{"CutInRtf", [](std::string g) { return g.substr(0, 40); }},
        BadArchive{"CutInLastFile", [](std::string g) { return g.substr(0, g.size() - 1); }},
        BadArchive{"TrailingBytes", [](std::string g) { return g + "x"; }},
        BadArchive{"HugeCount", [](std::string g) { return g.replace(12, 4, "\xff\xff\xff\xff"); }},
        BadArchive{
            "HugeRtfLength",
            [](std::string g) { return g.replace(16, 8, "\xff\xff\xff\xff\xff\xff\xff\x7f"); }},
        BadArchive{"RtfThatIsNotRtf",
                   [](std::string) {
                       // The container itself is well formed, so the failure has to come from
                       // reading the RTF.
                       return RtfdArchive::Pack(RtfdArchive::Contents{"not rtf", {}});
                   }}),
    test::CaseName());

}  // namespace
}  // namespace plx::platform
