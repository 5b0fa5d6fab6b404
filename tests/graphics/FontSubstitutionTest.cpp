/*
 * Checks the table that turns font names into an installed family plus bold and italic flags. Each
 * row goes through FontSubstitution::Lookup and is compared field by field, or is expected to be
 * unknown to both Lookup and Knows. The fallback face is checked on its own.
 */
#include "graphics/FontSubstitution.h"

#include <gtest/gtest.h>

namespace plx {
namespace {

struct NameCase {
    char const* name;
    char const* family;  // null: not known
    // The defaults let a row for a regular face stop after the family; an italic row has to spell
    // out bold as well.
    bool bold = false;
    bool italic = false;
};

class FontSubstitutionTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FontSubstitutionTest, MapsNamesToInstalledFamilies) {
    NameCase const& c = GetParam();
    std::optional<FontFace> face = FontSubstitution::Lookup(c.name);
    if (!c.family) {
        // The message is built only when the check fails, which is when face holds a value, so
        // reading face->family here does not touch an empty optional.
        EXPECT_FALSE(face) << c.name << " -> " << face->family;
        EXPECT_FALSE(FontSubstitution::Knows(c.name));
        return;
    }
    // This must stop the test, since the lines below dereference face.
    ASSERT_TRUE(face) << c.name;
    EXPECT_EQ(face->family, c.family) << c.name;
    EXPECT_EQ(face->bold, c.bold) << c.name;
    EXPECT_EQ(face->italic, c.italic) << c.name;
}

// A name may be spelled with or without blanks, in lower case, or with a style suffix. Light sets
// neither flag. An unreadable suffix rejects the whole name, even after a known family such as
// Helvetica, and a suffix without a family is unknown too.
INSTANTIATE_TEST_SUITE_P(
    Names, FontSubstitutionTest,
    ::testing::Values(
        NameCase{"Helvetica", "Liberation Sans"}, NameCase{"HelveticaNeue", "Liberation Sans"},
        NameCase{"Helvetica Neue", "Liberation Sans"},
        NameCase{"HelveticaNeue-Bold", "Liberation Sans", true},
        NameCase{"Helvetica-Oblique", "Liberation Sans", false, true},
        NameCase{"Helvetica-BoldOblique", "Liberation Sans", true, true},
        NameCase{"HelveticaNeue-Light", "Liberation Sans"},
        NameCase{"Lucida Grande", "DejaVu Sans"}, NameCase{"LucidaGrande", "DejaVu Sans"},
        NameCase{"LucidaGrande-Bold", "DejaVu Sans", true}, NameCase{"Times", "Liberation Serif"},
        NameCase{"Times-Roman", "Liberation Serif"},
        NameCase{"Times-BoldItalic", "Liberation Serif", true, true},
        NameCase{"TimesNewRomanPSMT", "Liberation Serif"},
        NameCase{"Arial-BoldMT", "Liberation Sans", true}, NameCase{"Courier", "Liberation Mono"},
        NameCase{"Courier New", "Liberation Mono"}, NameCase{"Menlo-Regular", "DejaVu Sans Mono"},
        NameCase{"Monaco", "DejaVu Sans Mono"}, NameCase{"Andale Mono", "DejaVu Sans Mono"},
        NameCase{"HoeflerText-Regular", "Liberation Serif"}, NameCase{"Cochin", "Liberation Serif"},
        NameCase{"Georgia", "DejaVu Serif"}, NameCase{"Verdana", "DejaVu Sans"},
        NameCase{"helvetica", "Liberation Sans"}, NameCase{"Liberation Serif", "Liberation Serif"},
        NameCase{"DejaVu Sans Mono", "DejaVu Sans Mono"},
        // Names no installed family stands for, and faces the table cannot read.
        NameCase{"Gentium Plus", nullptr}, NameCase{"Zapfino", nullptr}, NameCase{"", nullptr},
        NameCase{"-Bold", nullptr}, NameCase{"Helvetica-Wobbly", nullptr},
        NameCase{"Nothing-Bold", nullptr}));

TEST(FontSubstitutionFallbackTest, FallbackIsTheSansOfHelveticaNeue) {
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(FontSubstitution::Fallback(), (FontFace{"Liberation Sans", false, false}));
}

}  // namespace
}  // namespace plx
