#include "foundation/ISBN.h"

#include <gtest/gtest.h>

#include <string>

namespace plx {
namespace {

struct IsbnCase {
    std::string text;
    std::string isbn10;
    std::string isbn13;
};

void PrintTo(IsbnCase const& c, std::ostream* out) { *out << c.text; }

class IsbnForms : public ::testing::TestWithParam<IsbnCase> {};

TEST_P(IsbnForms, Are) {
    ISBN isbn(GetParam().text);
    EXPECT_EQ(isbn.isValid(), !GetParam().isbn10.empty());
    EXPECT_EQ(isbn.isbn10(), GetParam().isbn10);
    EXPECT_EQ(isbn.isbn13(), GetParam().isbn13);
    // Asked again, the derived form is the one kept.
    EXPECT_EQ(isbn.isbn10(), GetParam().isbn10);
}

// The examples of ISO 2108 and their other forms, each way round.
INSTANTIATE_TEST_SUITE_P(
    Published, IsbnForms,
    ::testing::Values(IsbnCase{"0-306-40615-2", "0306406152", "9780306406157"},
                      IsbnCase{"978-0-306-40615-7", "0306406152", "9780306406157"},
                      IsbnCase{"0-8044-2957-X", "080442957X", "9780804429573"},
                      // The derived check value 10 is written as the capital X.
                      IsbnCase{"978-0-8044-2957-3", "080442957X", "9780804429573"},
                      IsbnCase{"ISBN 978-1-4028-9462-6", "1402894627", "9781402894626"},
                      // Any prefix gives a 10-character form from the 4th to the 12th.
                      IsbnCase{"979-10-90636-07-1", "1090636075", "9791090636071"}));

INSTANTIATE_TEST_SUITE_P(
    ByLengthAlone, IsbnForms,
    ::testing::Values(
        // A wrong check character is kept; only the derived form's is computed.
        IsbnCase{"0-306-40615-3", "0306406153", "9780306406157"},
        IsbnCase{"978-0-306-40615-8", "0306406152", "9780306406158"},
        // The small x is dropped: nine characters are no number.
        IsbnCase{"0-8044-2957-x", "", ""},
        // Digits past the thirteenth are never looked at.
        IsbnCase{"97803064061571234567", "0306406152", "9780306406157"},
        IsbnCase{"letters", "", ""}, IsbnCase{"", "", ""}, IsbnCase{"030640615", "", ""}));

// The label's own digits would otherwise lead the number: "13" and twelve of its digits.
INSTANTIATE_TEST_SUITE_P(
    LabelSkipped, IsbnForms,
    ::testing::Values(IsbnCase{"ISBN-13: 978-0-306-40615-7", "0306406152", "9780306406157"},
                      IsbnCase{"isbn-13 9780306406157", "0306406152", "9780306406157"},
                      IsbnCase{"  Isbn-10:0-8044-2957-X", "080442957X", "9780804429573"},
                      IsbnCase{"ISBN-10: 0-306-40615-2", "0306406152", "9780306406157"}));

TEST(IsbnFilter, KeepsDigitsAndCapitalXUpToThirteen) {
    EXPECT_EQ(ISBN::stripUnwantedCharacters("a1-x2 X3"), "12X3");
    EXPECT_EQ(ISBN::stripUnwantedCharacters("12345678901234567890"), "1234567890123");
    EXPECT_EQ(ISBN::stripUnwantedCharacters("ISBN-13:"), "");
    // Only at the start is it a label.
    EXPECT_EQ(ISBN::stripUnwantedCharacters("no ISBN-10 here"), "10");
    ISBN const isbn("ISBN-13: 978-0-306-40615-7");
    EXPECT_EQ(isbn.rawData(), "9780306406157");
    EXPECT_FALSE(isbn.data10().has_value());
    EXPECT_EQ(isbn.data13(), "9780306406157");
}

}  // namespace
}  // namespace plx
