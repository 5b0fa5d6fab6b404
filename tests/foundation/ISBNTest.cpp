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
    ISBN const isbn(GetParam().text);
    EXPECT_EQ(isbn.Isbn10(), GetParam().isbn10);
    EXPECT_EQ(isbn.Isbn13(), GetParam().isbn13);
}

INSTANTIATE_TEST_SUITE_P(
    Published, IsbnForms,
    ::testing::Values(IsbnCase{"0-306-40615-2", "0306406152", "9780306406157"},
                      IsbnCase{"ISBN 978-0-306-40615-7", "0306406152", "9780306406157"},
                      IsbnCase{"0-8044-2957-X", "080442957X", "9780804429573"},
                      IsbnCase{"978-1-4028-9462-6", "1402894627", "9781402894626"},
                      // Only the 978 range has ten-digit forms.
                      IsbnCase{"979-10-90636-07-1", "", "9791090636071"}));

INSTANTIATE_TEST_SUITE_P(
    NotBookNumbers, IsbnForms,
    ::testing::Values(IsbnCase{"0-306-40615-3", "", ""}, IsbnCase{"978-0-306-40615-8", "", ""},
                      IsbnCase{"letters", "", ""}, IsbnCase{"", "", ""},
                      IsbnCase{"X-306-40615-2", "", ""}, IsbnCase{"030640615", "", ""},
                      // A lower-case x is no check character.
                      IsbnCase{"0-8044-2957-x", "", ""},
                      // Digits past the thirteenth are not read.
                      IsbnCase{"978030640615799", "0306406152", "9780306406157"}));

}  // namespace
}  // namespace plx
