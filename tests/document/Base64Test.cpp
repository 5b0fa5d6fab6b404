/*
 * Checks the Base64 encoder and decoder against fixed texts, line breaking and untidy input. The
 * parameterized suites feed tables of cases through Encode and Decode, while the plain tests build
 * longer byte strings and look at the line ends. Encoding is held to exact text, carriage returns
 * included; decoding is held to the bytes alone, since it skips characters outside the alphabet.
 */
#include "document/Base64.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

namespace plx {
namespace {

using test::operator<<;

struct VectorCase {
    std::string bytes;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const VectorCase& c) {
    return out << '"' << c.bytes << '"';
}

class Base64VectorTest : public ::testing::TestWithParam<VectorCase> {};

// RFC 4648 section 10, each ended by the carriage return that every encoding carries.
TEST_P(Base64VectorTest, EncodesAndDecodesStandardVectors) {
    EXPECT_EQ(Base64::Encode(GetParam().bytes), GetParam().text + "\r");
    EXPECT_EQ(Base64::Decode(GetParam().text), GetParam().bytes);
    // The stream overload takes a pointer and a length and must give the same text as the string
    // one, closing carriage return included.
    std::ostringstream out;
    Base64::Encode(out, GetParam().bytes.data(), GetParam().bytes.size());
    EXPECT_EQ(out.str(), GetParam().text + "\r");
}

INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64VectorTest,
                         ::testing::Values(VectorCase{"", ""}, VectorCase{"f", "Zg=="},
                                           VectorCase{"fo", "Zm8="}, VectorCase{"foo", "Zm9v"},
                                           VectorCase{"foob", "Zm9vYg=="},
                                           VectorCase{"fooba", "Zm9vYmE="},
                                           VectorCase{"foobar", "Zm9vYmFy"}));

TEST(Base64Test, BreaksLinesAfterSeventySixCharacters) {
    std::string line57(57, 'x');
    // 57 bytes make 19 groups of three, so 19 * 4 = 76 characters: exactly one full line. The full
    // line gets its carriage return and the end of the text adds another, hence 78.
    std::string encoded = Base64::Encode(line57);
    EXPECT_EQ(encoded.size(), 78u);
    EXPECT_EQ(encoded.substr(76), "\r\r");
    EXPECT_EQ(encoded.find('\r'), 76u);

    std::string encoded58 = Base64::Encode(line57 + "y");
    EXPECT_EQ(encoded58.substr(0, 77), encoded.substr(0, 77));
    // The 58th byte opens a second line at index 77, after 76 characters and one return.
    EXPECT_EQ(encoded58.substr(77), "eQ==\r");

    std::string bytes;
    // 37 is odd, so the products run through all 256 byte values before repeating.
    for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 37 % 256);
    std::string big = Base64::Encode(bytes);
    EXPECT_EQ(big.find('\n'), std::string::npos);
    size_t start = 0;
    for (size_t end; (end = big.find('\r', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 76u);
    EXPECT_EQ(Base64::Decode(big), bytes);
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes);
}

struct LenientCase {
    const char* name;
    std::string text;
    std::string bytes;
};

class Base64LenientTest : public ::testing::TestWithParam<LenientCase> {};

TEST_P(Base64LenientTest, SkipsWhatIsNotAlphabet) {
    EXPECT_EQ(Base64::Decode(GetParam().text), GetParam().bytes);
}

// In PadInside the pads are skipped, not taken as an end: Y, Q, Y, Q are 24, 16, 24, 16, whose 24
// bits make the bytes 0x61, 0x06, 0x10. In HighBitIgnored 0xD9 loses its top bit and becomes 0x59,
// the letter Y. Bits too few for a byte, as from the Z in YWJjZ, give nothing.
INSTANTIATE_TEST_SUITE_P(Cases, Base64LenientTest,
                         ::testing::Values(LenientCase{"BlankInside", "YW Jj", "abc"},
                                           LenientCase{"LineEndsAppended", "YWJj\r\n", "abc"},
                                           LenientCase{"MissingPadding", "YQ", "a"},
                                           LenientCase{"StrayCharacters", "Y!W*J-j", "abc"},
                                           LenientCase{"PadInside",
                                                       "YQ==YQ==", std::string("a\x06\x10", 3)},
                                           LenientCase{"HighBitIgnored", "\xD9\xD7\xCA\xEA", "abc"},
                                           LenientCase{"LeftoverBitsDropped", "YWJjZ", "abc"},
                                           LenientCase{"Nothing", "!!==\r", ""}));

TEST(Base64Test, ClassesCharacters) {
    EXPECT_EQ(Base64Decoder::Class('A'), 0);
    EXPECT_EQ(Base64Decoder::Class('/'), 63);
    EXPECT_EQ(Base64Decoder::Class('/' | 0x80), 63);
    EXPECT_EQ(Base64Decoder::Class('='), -1);
    EXPECT_EQ(Base64Decoder::Class('\r'), -2);
    Base64Decoder decoder;
    decoder.Add('=');
    EXPECT_EQ(decoder.LastType(), -1);
}

}  // namespace
}  // namespace plx
