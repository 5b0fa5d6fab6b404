/*
 * Checks how text is cut into pieces at matches of a delimiter pattern. A test gives text and
 * delimiter through WithText, then asks for pieces or ranges by index, or has them enumerated
 * through a callback. Ranges come in two units, UTF-8 bytes and UTF-16 units, which differ as soon
 * as the text is not plain ASCII. A search also leaves its match lengths in the chunker, so they
 * have to be read before the next one.
 */
#include "import/Chunker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CaseName.h"

namespace plx {
namespace {

using Range = Chunker::Range;
using test::operator<<;

// One row: the input, whether delimiters are dropped from the pieces, and the pieces expected in
// order.
struct ChunkCase {
    std::string name;
    std::string text;
    std::string delimiter;
    bool deleteDelimiter;
    std::vector<std::string> chunks;
    std::vector<Range> unicodeRanges;  // empty: not checked
};

// Every piece is asked for by index, and the index after the last answers the remainder's
// (empty) range at the end of the text.
class ChunkerCases : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(ChunkerCases, SplitsIntoPieces) {
    ChunkCase const& c = GetParam();
    Chunker chunker;
    // Set before the text is given, so the choice is in place whenever the cutting is done.
    chunker.SetDeleteDelimiter(c.deleteDelimiter);
    chunker.WithText(c.text, c.delimiter);
    // A wrong count ends the test here, since comparing piece by piece would then only add
    // misleading failures.
    ASSERT_EQ(chunker.Chunks(), int64_t(c.chunks.size()));
    for (size_t i = 0; i < c.chunks.size(); ++i) {
        EXPECT_EQ(chunker.GetChunk(int64_t(i)), c.chunks[i]) << "piece " << i;
        Range range = chunker.GetRange(int64_t(i));
        // Cutting the text by the range must give the piece itself, which shows that GetRange
        // counts bytes, as substr does, and leaves out a deleted delimiter.
        EXPECT_EQ(c.text.substr(size_t(range.location), size_t(range.length)), c.chunks[i]);
        if (!c.unicodeRanges.empty()) {
            EXPECT_EQ(chunker.GetUnicodeRange(int64_t(i)), c.unicodeRanges[i]) << "piece " << i;
        }
    }
}

// One character of three UTF-8 bytes but a single UTF-16 unit, which makes the two kinds of range
// differ.
std::string const kBullet = "\xE2\x80\xA2";
// Must stay after kBullet, since globals in one file are initialized in order. It is 9 bytes but 5
// UTF-16 units long: "b" with its bullet is {4, 4} in bytes and {2, 2} in units.
std::string const kBulletText = "a" + kBullet + "b" + kBullet + "c";

// With deletion, a delimiter at the start or next to another leaves an empty piece, but one at the
// end does not: ";a;b" gives "", "a", "b", while "one\ntwo\n" gives just two. A pattern that never
// matches, or is malformed, leaves the text whole, and empty text has no pieces at all.
INSTANTIATE_TEST_SUITE_P(
    Chunker, ChunkerCases,
    ::testing::Values(
        ChunkCase{"BulletsKept",
                  kBulletText,
                  kBullet,
                  false,
                  {"a" + kBullet, "b" + kBullet, "c"},
                  {{0, 2}, {2, 2}, {4, 1}}},
        ChunkCase{"BulletsDeleted",
                  kBulletText,
                  kBullet,
                  true,
                  {"a", "b", "c"},
                  {{0, 1}, {2, 1}, {4, 1}}},
        ChunkCase{"NoMatchIsOnePiece", "plain text", ";", false, {"plain text"}, {{0, 10}}},
        ChunkCase{"LeadingDelimiterKept", ";a;b", ";", false, {";", "a;", "b"}, {}},
        ChunkCase{"LeadingDelimiterDeleted", ";a;b", ";", true, {"", "a", "b"}, {}},
        ChunkCase{"TrailingDelimiterMakesNoEmptyPiece", "a;b;", ";", false, {"a;", "b;"}, {}},
        ChunkCase{"AdjacentDelimitersDeleted", "a;;b", ";", true, {"a", "", "b"}, {}},
        ChunkCase{"Lines", "one\ntwo\nthree", "\n", false, {"one\n", "two\n", "three"}, {}},
        ChunkCase{"LinesDeleted", "one\ntwo\n", "\n", true, {"one", "two"}, {}},
        ChunkCase{"CommaAndBlankCutWhole", "a, b, c", ", ", true, {"a", "b", "c"}, {}},
        // "." is a pattern matching any character; an escaped one is the full stop alone.
        ChunkCase{"DotMatchesEveryCharacter", "ab.", ".", false, {"a", "b", "."}, {}},
        ChunkCase{"EscapedDot", "ab.cd", "\\.", false, {"ab.", "cd"}, {}},
        // BMP characters count one UTF-16 unit, others two; bytes count their UTF-8 length.
        ChunkCase{"NonAscii",
                  "\xC3\xA9t\xC3\xA9;\xF0\x9F\x98\x80x",
                  ";",
                  false,
                  {"\xC3\xA9t\xC3\xA9;", "\xF0\x9F\x98\x80x"},
                  {{0, 4}, {4, 3}}},
        // A match of no length is no cut; the search goes on one character later.
        ChunkCase{"StarCutsOnlyWhereItMatches", "axxbxc", "x*", true, {"a", "b", "c"}, {}},
        ChunkCase{"EmptyMatchesOnlyIsOnePiece", "abc", "x?", false, {"abc"}, {}},
        ChunkCase{"EmptyMatchSkipsWholeCharacters",
                  "\xC3\xA9x\xC3\xA9",
                  "x*",
                  true,
                  {"\xC3\xA9", "\xC3\xA9"},
                  {{0, 1}, {2, 1}}},
        ChunkCase{"BadPatternMatchesNowhere", "a(b", "(", false, {"a(b"}, {}},
        ChunkCase{"EmptyTextHasNoPieces", "", ";", false, {}, {}}),
    test::CaseName());

TEST(ChunkerTest, EmptyDelimiterHasNoPiecesAndEmptyRanges) {
    Chunker chunker;
    chunker.WithText("a;b", "");
    // An empty delimiter differs from one that is not found: it gives no pieces, not the whole
    // text as one.
    EXPECT_EQ(chunker.Chunks(), 0);
    EXPECT_EQ(chunker.GetRange(0), (Range{0, 0}));
    EXPECT_EQ(chunker.GetUnicodeRange(0), (Range{0, 0}));
}

TEST(ChunkerTest, IndexPastThePiecesAnswersTheRemainderAtTheEnd) {
    Chunker chunker;
    chunker.WithText("a;b;", ";");
    EXPECT_EQ(chunker.GetRange(2), (Range{4, 0}));
    // The lookup just before found no further delimiter, so the recorded match length is 0 rather
    // than that of the last real match.
    EXPECT_EQ(chunker.MatchLength(), 0);
    // Going further past the end changes nothing: the answer stays the empty range at byte 4, the
    // length of the text.
    EXPECT_EQ(chunker.GetRange(7), (Range{4, 0}));
    EXPECT_EQ(chunker.GetUnicodeRange(2), (Range{4, 0}));
}

TEST(ChunkerTest, StartsWithTheBulletAndRecordsMatchLengths) {
    Chunker chunker;
    EXPECT_EQ(chunker.Delim(), kBullet);
    EXPECT_FALSE(chunker.DeleteDelimiter());
    // The position and MatchLength are in bytes, 2 and 3, while UnicodeMatchLength counts the same
    // bullet as 1. Text without a match answers -1.
    EXPECT_EQ(chunker.IndexOfDelimiter("ab" + kBullet), 2);
    EXPECT_EQ(chunker.MatchLength(), 3);
    EXPECT_EQ(chunker.UnicodeMatchLength(), 1);
    EXPECT_EQ(chunker.IndexOfDelimiter(""), -1);
}

TEST(ChunkerTest, EnumerateReportsPositionsFromWhereEachSearchStartedAndStops) {
    Chunker chunker;
    // Only the delimiter matters here; Enumerate is given its own text.
    chunker.WithText("", ";");
    std::vector<int64_t> positions;
    chunker.Enumerate("ab;c;def;g", [&](int64_t p, std::string const&, bool& stop) {
        positions.push_back(p);
        stop = positions.size() == 2;
    });
    // The first ";" is at 2 in "ab;c;def;g". The second search starts after it, at "c;def;g", and
    // finds 1, not the overall position 4.
    EXPECT_EQ(positions, (std::vector<int64_t>{2, 1}));
    // Stopping at the second match still consumes its delimiter, so the remainder begins right
    // after it.
    EXPECT_EQ(chunker.Remainder(), "def;g");
}

}  // namespace
}  // namespace plx
