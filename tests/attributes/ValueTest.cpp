/*
 * Pins down how values are made from a type code and text, what each conversion answers, and how
 * values compare, clone and count as the same. Most checks are table driven: a row holds the input
 * with the expected answers, and a parameterized test builds the values and asks them.
 * Value::Create picks the class from the text as well as the code, and some results are
 * process-wide shared objects, so tables also state object identity. Date rows need a fixed time
 * zone, language and text reader, which the factory fixture keeps in place while a test runs.
 */
#include "attributes/Value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ValueTestSupport.h"
#include "attributes/AttributeType.h"
#include "attributes/ColorValue.h"
#include "attributes/DoubleValue.h"
#include "attributes/LongValue.h"
#include "attributes/StringValue.h"
#include "foundation/DateSettings.h"
#include "foundation/STime.h"
#include "foundation/UnicodeString.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;
using test::ClassOf;

// --- Making values from text by type code ---

enum class Shared { No, True, False, One, Zero, Empty, Never };

// One row of the factory table: the type code and text given to Value::Create, then what the
// resulting value must answer. The defaulted fields suit a private value that is neither a colour
// nor a date.
struct FactoryCase {
    int type;
    std::string text;
    // The class name as ClassOf reports it; shared objects have classes of their own, such as
    // "CountedLongValue" against "LongValue".
    std::string cls;
    std::string xml;
    std::string string;
    // Expected AsDouble(). NaN is allowed and is checked apart.
    double number;
    // Expected AsLong(), limited to 32 bits: a double of 99999999999 gives 2147483647, while an
    // unsigned 4294967295 gives -1.
    int32_t whole;
    bool truth;
    std::string color = "#000000";
    // No means a private value whose one reference is the caller's; the other entries name the
    // shared object that must come back.
    Shared shared = Shared::No;
    std::string moment = "never";  // AsTime as ISO 8601 text
};

// Lets GoogleTest print a failing row as its type and text instead of raw bytes.
std::ostream& operator<<(std::ostream& os, FactoryCase const& c) {
    return os << "type " << c.type << " \"" << c.text << "\"";
}

// Maps a table entry to the shared object it stands for. The pointer is for comparing identity,
// and the callers here never give up a reference through it. No yields null.
Value* SharedValue(Shared shared) {
    switch (shared) {
        case Shared::True:
            return Value::True();
        case Shared::False:
            return Value::False();
        case Shared::One:
            return Value::One();
        case Shared::Zero:
            return Value::Zero();
        case Shared::Empty:
            return Value::NullStringValue();
        case Shared::Never:
            return Value::Never();
        case Shared::No:
            break;
    }
    return nullptr;
}

// Reads "today" as 1 May 2024 09:00 and "YYYY-MM-DD HH:MM" texts, in place of the date words.
std::optional<STime> ReadTestDate(std::string const& text, Node*) {
    // STime takes month, day, year, hour, minute, second, so 5, 1, 2024 is the first of May.
    if (text == "today") return STime(5L, 1L, 2024L, 9L, 0L, 0L);
    // The length is tested first, which keeps the index checks within the text. Only the
    // separators are verified here, not the digits.
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':')
        return std::nullopt;
    auto part = [&](size_t at, size_t length) {
        // A part that is not a number counts as 0 and does not reject the text.
        return number_text::ParseInt(std::string_view(text).substr(at, length)).value_or(0);
    };
    // The text has the year first and the constructor the month: "2024-05-01 13:45" becomes
    // STime(5, 1, 2024, 13, 45, 0).
    return STime(long(part(5, 2)), long(part(8, 2)), long(part(0, 4)), long(part(11, 2)),
                 long(part(14, 2)), 0L);
}

// Dates in UTC and American English, read by ReadTestDate.
class DateReading {
public:
    // The reader is a process-wide setting, so one of these objects at a time should be alive: the
    // destructor sets the reader to null and does not restore an earlier one.
    DateReading() { STime::SetTextReader(ReadTestDate); }
    ~DateReading() { STime::SetTextReader(nullptr); }

private:
    // As a member it is set up before the constructor body installs the reader and is torn down
    // after the destructor has removed it.
    test::DateSettings settings_{"UTC", "en_US"};
};

class ValueFactoryTest : public ::testing::TestWithParam<FactoryCase> {
protected:
    // Held by the fixture, so the date settings are in force before the test body makes its value
    // and until the body has finished.
    DateReading dates_;
};

// Builds the value of one row and asks it for each conversion in turn. The same object answers
// them all, so a conversion that disturbed the value would show in a later one.
TEST_P(ValueFactoryTest, MakesTheClassAndAnswersEachConversion) {
    FactoryCase const& c = GetParam();
    auto value = Value::Create(c.type, c.text);
    // Stops here on null, since the lines below dereference the value.
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(ClassOf(value.Get()), c.cls);
    EXPECT_EQ(value->AsXML(), c.xml);
    EXPECT_EQ(value->AsString(), c.string);
    // NaN is unequal to itself, so an equality check could not pass for such a row.
    if (std::isnan(c.number)) {
        EXPECT_TRUE(std::isnan(value->AsDouble()));
    } else {
        EXPECT_DOUBLE_EQ(value->AsDouble(), c.number);
    }
    EXPECT_EQ(value->AsLong(), c.whole);
    EXPECT_EQ(value->AsBoolean(), c.truth);
    EXPECT_EQ(value->AsColor().AsString(), c.color);
    STime const moment = value->AsTime();
    // A time that is never has no date to print, so it is mapped to the word the table uses.
    EXPECT_EQ(moment.IsNever() ? std::string("never") : moment.ISO8601DateString(), c.moment);
    if (c.shared == Shared::No) {
        // A count of 1 shows that the value is new and that no cache or pool holds it as well.
        EXPECT_EQ(value->RefCount(), 1);
    } else {
        // Identity is checked and the count is not, because a shared object's count depends on who
        // else holds it.
        EXPECT_EQ(value.Get(), SharedValue(c.shared));
    }
}

// Saves a value with AsXML and reads it back under the same type code. The second save must give
// the same text, and the two values must compare equal, so repeated saving cannot drift.
TEST(ValueFactoryTest, WrittenTextReadsBackAsAnEqualValue) {
    struct Written {
        int type;
        char const* text;
    };
    for (Written w :
         {Written{2, "1,234.5"}, Written{2, "-7"}, Written{2, "#ff"}, Written{2, "1e10"},
          Written{4, "yes"}, Written{6, "42"}, Written{8, "b;\"x;y\";a"}, Written{1, "red"},
          Written{0, "Rect[ 1.5 2 3 4]"}, Written{3, "/a b/c"},
          // Doubles written without "." or "e".
          Written{2, "3e9"}, Written{2, "-3e9"}, Written{2, "1e999"}, Written{2, "-1e999"},
          Written{2, "nan."}, Written{2, "12345678901"}, Written{2, "0.1"},
          Written{2, "1.2345678901234567"}}) {
        auto value = Value::Create(w.type, w.text);
        // The written text may look unlike the input: "1,234.5" is written as "1234.5", and that
        // form is the one read here.
        auto reread = Value::Create(w.type, value->AsXML());
        EXPECT_EQ(reread->AsXML(), value->AsXML()) << w.text;
        EXPECT_EQ(value->compare(reread.Get()), 0) << w.text;
        // NaN rows still have to agree in text and in compare(); only the numeric equality is left
        // out, as NaN never equals itself.
        if (!std::isnan(value->AsDouble())) {
            // Exact equality, not a tolerance: the text must carry enough digits to restore the
            // same double.
            EXPECT_EQ(reread->AsDouble(), value->AsDouble()) << w.text;
        }
    }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The text decides the class under code 2. A "." or a lower-case "e" makes a double, so "1.0" is
// one and so is "none", with value 0. A leading "#" means unsigned hexadecimal: "#ff" is 255.
// Other text is a whole number read up to the first character that does not fit, with commas
// dropped, so "1,234" gives 1234 and "abc" the shared Zero. Rounding shows in "1,234.5", whose
// AsLong() is 1235. Code 6 limits to the unsigned range: "-5" gives 0 and "99999999999" gives
// 4294967295.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ValueFactoryTest,
    ::testing::Values(
        FactoryCase{2, "12", "LongValue", "12", "12", 12, 12, true},
        FactoryCase{2, "-7", "LongValue", "-7", "-7", -7, -7, true},
        FactoryCase{2, "1", "CountedLongValue", "1", "1", 1, 1, true, "#000000", Shared::One},
        FactoryCase{2, "abc", "CountedLongValue", "0", "0", 0, 0, false, "#000000", Shared::Zero},
        FactoryCase{2, "", "CountedLongValue", "0", "0", 0, 0, false, "#000000", Shared::Zero},
        FactoryCase{2, "1,234", "LongValue", "1234", "1234", 1234, 1234, true},
        // Short whole numbers are read at once: these stand at the edges of that reading (nine
        // digits, a sign alone, leading zeros, a sign or a blank that leaves it to the rest).
        FactoryCase{2, "999999999", "LongValue", "999999999", "999999999", 999999999.0, 999999999,
                    true},
        FactoryCase{2, "-999999999", "LongValue", "-999999999", "-999999999", -999999999.0,
                    -999999999, true},
        FactoryCase{2, "1000000000", "LongValue", "1000000000", "1000000000", 1000000000.0,
                    1000000000, true},
        FactoryCase{2, "007", "LongValue", "7", "7", 7, 7, true},
        FactoryCase{2, "-0", "CountedLongValue", "0", "0", 0, 0, false, "#000000", Shared::Zero},
        FactoryCase{2, "0", "CountedLongValue", "0", "0", 0, 0, false, "#000000", Shared::Zero},
        FactoryCase{2, "-1", "LongValue", "-1", "-1", -1, -1, true},
        FactoryCase{2, "-", "CountedLongValue", "0", "0", 0, 0, false, "#000000", Shared::Zero},
        FactoryCase{2, "+5", "LongValue", "5", "5", 5, 5, true},
        FactoryCase{2, " 5", "LongValue", "5", "5", 5, 5, true},
        FactoryCase{2, "5 ", "LongValue", "5", "5", 5, 5, true},
        // A whole number beyond 32 bits is a double, as large doubles are written.
        FactoryCase{2, "99999999999", "DoubleValue", "99999999999", "99999999999", 99999999999.0,
                    2147483647, true},
        FactoryCase{2, "-99999999999", "DoubleValue", "-99999999999", "-99999999999",
                    -99999999999.0, std::numeric_limits<int32_t>::min(), true},
        // Written with every digit it needs to read back the same (not cut to ten digits); the
        // ten-digit text that older files hold reads as it always did.
        FactoryCase{2, "12345678901", "DoubleValue", "12345678901", "12345678901", 12345678901.0,
                    2147483647, true},
        FactoryCase{2, "1.23456789e+10", "DoubleValue", "12345678900", "12345678900", 12345678900.0,
                    2147483647, true},
        FactoryCase{2, "2147483647", "LongValue", "2147483647", "2147483647", 2147483647.0,
                    2147483647, true},
        FactoryCase{2, "-2147483648", "LongValue", "-2147483648", "-2147483648", -2147483648.0,
                    std::numeric_limits<int32_t>::min(), true},
        FactoryCase{2, "3000000000 apples", "DoubleValue", "3e+09", "3e+09", 3e9, 2147483647, true},
        FactoryCase{2, "inf", "DoubleValue", "inf", "inf", std::numeric_limits<double>::infinity(),
                    2147483647, true},
        FactoryCase{2, "info", "CountedLongValue", "0", "0", 0, 0, false, "#000000", Shared::Zero},
        FactoryCase{2, "1.0", "DoubleValue", "1", "1", 1, 1, true},
        FactoryCase{2, "1,234.5", "DoubleValue", "1234.5", "1234.5", 1234.5, 1235, true},
        FactoryCase{2, "2e3", "DoubleValue", "2000", "2000", 2000, 2000, true},
        // Only a lower-case "e" makes a double: "2E3" is read as a whole number up to the "E".
        FactoryCase{2, "2E3", "LongValue", "2", "2", 2, 2, true},
        FactoryCase{2, "none", "DoubleValue", "0", "0", 0, 0, false},
        FactoryCase{2, "0.1", "DoubleValue", "0.1", "0.1", 0.1, 0, true},
        FactoryCase{2, "0.333333333333", "DoubleValue", "0.333333333333", "0.333333333333",
                    0.333333333333, 0, true},
        FactoryCase{2, "1e10", "DoubleValue", "1e+10", "1e+10", 1e10, 2147483647, true},
        FactoryCase{2, "0.00001", "DoubleValue", "1e-05", "1e-05", 1e-5, 0, true},
        FactoryCase{2, "123456789.0", "DoubleValue", "123456789", "123456789", 123456789, 123456789,
                    true},
        // Whole numbers answer themselves; halves round away from zero.
        FactoryCase{2, "-2.5", "DoubleValue", "-2.5", "-2.5", -2.5, -3, true},
        FactoryCase{2, "-1.0", "DoubleValue", "-1", "-1", -1, -1, true},
        FactoryCase{2, "-3.0", "DoubleValue", "-3", "-3", -3, -3, true},
        FactoryCase{2, "nan.", "DoubleValue", "nan", "nan", kNaN, 0, true},
        FactoryCase{2, "#ff", "UnsignedValue", "255", "255", 255, 255, true},
        FactoryCase{2, "#", "UnsignedValue", "0", "0", 0, 0, false},
        FactoryCase{2, "#ffffffff", "UnsignedValue", "4294967295", "4294967295", 4294967295.0, -1,
                    true},
        FactoryCase{6, "", "UnsignedValue", "0", "0", 0, 0, false},
        FactoryCase{6, "42 things", "UnsignedValue", "42", "42", 42, 42, true},
        FactoryCase{6, "-5", "UnsignedValue", "0", "0", 0, 0, false},
        FactoryCase{6, "99999999999", "UnsignedValue", "4294967295", "4294967295", 4294967295.0, -1,
                    true}));

// Exactly three texts are false here: "false", "0" and the empty text. The match is by case and
// spelling, so "FALSE" and "no" are true. The results are the two shared objects, never private
// ones.
INSTANTIATE_TEST_SUITE_P(
    Booleans, ValueFactoryTest,
    ::testing::Values(FactoryCase{4, "true", "CountedBooleanValue", "true", "true", 1, 1, true,
                                  "#000000", Shared::True},
                      FactoryCase{4, "1", "CountedBooleanValue", "true", "true", 1, 1, true,
                                  "#000000", Shared::True},
                      FactoryCase{4, "True", "CountedBooleanValue", "true", "true", 1, 1, true,
                                  "#000000", Shared::True},
                      FactoryCase{4, "FALSE", "CountedBooleanValue", "true", "true", 1, 1, true,
                                  "#000000", Shared::True},
                      FactoryCase{4, "no", "CountedBooleanValue", "true", "true", 1, 1, true,
                                  "#000000", Shared::True},
                      FactoryCase{4, "false", "CountedBooleanValue", "false", "false", 0, 0, false,
                                  "#000000", Shared::False},
                      FactoryCase{4, "0", "CountedBooleanValue", "false", "false", 0, 0, false,
                                  "#000000", Shared::False},
                      FactoryCase{4, "", "CountedBooleanValue", "false", "false", 0, 0, false,
                                  "#000000", Shared::False}));

// Plain text answers numbers from its start: " 1.5e1x" is 15 as a double but 1 as a long, which
// stops at the point. "0", "false" and empty text are false, yet "00" is true. Code 8 drops blank
// and repeated items, so "b;a;b; ;c" becomes "b;a;c". A legacy tag overrides the code only when a
// blank follows the bracket: "Long[ 7 ]" is the number 7 and "Long[7]" stays text. In a Rect an
// unreadable number counts as 0, and it is written back without a blank before the closing
// bracket.
INSTANTIATE_TEST_SUITE_P(
    TextsAndLegacyTags, ValueFactoryTest,
    ::testing::Values(
        FactoryCase{0, "3 apples", "StringValue", "3 apples", "3 apples", 3, 3, true},
        FactoryCase{0, "apples", "StringValue", "apples", "apples", 0, 0, true},
        FactoryCase{0, "0", "StringValue", "0", "0", 0, 0, false},
        FactoryCase{0, "00", "StringValue", "00", "00", 0, 0, true},
        FactoryCase{0, "false", "StringValue", "false", "false", 0, 0, false},
        FactoryCase{0, " 1.5e1x", "StringValue", " 1.5e1x", " 1.5e1x", 15, 1, true},
        FactoryCase{0, "", "CountedStringValue", "", "", 0, 0, false, "#000000", Shared::Empty},
        FactoryCase{8, "b;a;b; ;c", "StringValue", "b;a;c", "b;a;c", 0, 0, true},
        // A quoted item is kept as it is, so the text is the same after any number of saves.
        FactoryCase{8, "\"x;y\";z", "StringValue", "\"x;y\";z", "\"x;y\";z", 0, 0, true},
        FactoryCase{8, "", "CountedStringValue", "", "", 0, 0, false, "#000000", Shared::Empty},
        FactoryCase{7, "$Color=\"red\"", "StringValue", "$Color=\"red\"", "$Color=\"red\"", 0, 0,
                    true},
        FactoryCase{7, "", "CountedStringValue", "", "", 0, 0, false, "#000000", Shared::Empty},
        FactoryCase{0, "Long[ 7 ]", "LongValue", "7", "7", 7, 7, true},
        // Only a text whose first word could be a tag is asked which: blanks before the tag, and
        // a capital that starts no tag.
        FactoryCase{0, " \tLong[ 7 ]", "LongValue", "7", "7", 7, 7, true},
        FactoryCase{0, "Lamp", "StringValue", "Lamp", "Lamp", 0, 0, true},
        FactoryCase{0, "   ", "StringValue", "   ", "   ", 0, 0, true},
        FactoryCase{9, "Long[ 7 ]", "LongValue", "7", "7", 7, 7, true},
        FactoryCase{10, "Long[ 7 ]", "LongValue", "7", "7", 7, 7, true},
        FactoryCase{11, "Long[ 7 ]", "LongValue", "7", "7", 7, 7, true},
        FactoryCase{-1, "Long[ 7 ]", "LongValue", "7", "7", 7, 7, true},
        FactoryCase{13, "Long[ -3 ]", "LongValue", "-3", "-3", -3, -3, true},
        FactoryCase{0, "Long[7]", "StringValue", "Long[7]", "Long[7]", 0, 0, true},
        FactoryCase{0, "Double[ 2.5 ]", "DoubleValue", "2.5", "2.5", 2.5, 3, true},
        FactoryCase{0, "Color[ red ]", "ColorValue", "Color[ red ]", "Color[ red ]", 0, 1, true},
        FactoryCase{10, "Color[ red ]", "ColorValue", "Color[ red ]", "Color[ red ]", 0, 1, true},
        FactoryCase{0, "Rect[ 1 2 3 4]", "RectValue", "Rect[ 1 2 3 4]", "Rect[ 1 2 3 4]", 0, 0,
                    false},
        FactoryCase{0, "Rect[ 1.5 x 3 4 ]", "RectValue", "Rect[ 1.5 0 3 4]", "Rect[ 1.5 0 3 4]", 0,
                    0, false},
        FactoryCase{0, "Rect[1 2 3 4]", "StringValue", "Rect[1 2 3 4]", "Rect[1 2 3 4]", 0, 0,
                    true}));

INSTANTIATE_TEST_SUITE_P(
    DatesAndIntervals, ValueFactoryTest,
    ::testing::Values(
        FactoryCase{5, "", "DateValue", "never", "never", 0, 0, false, "#000000", Shared::Never},
        FactoryCase{5, "never", "DateValue", "never", "never", 0, 0, false, "#000000",
                    Shared::Never},
        FactoryCase{5, "0", "DateValue", "never", "never", 0, 0, false, "#000000", Shared::Never},
        FactoryCase{5, "no date at all", "DateValue", "never", "never", 0, 0, false, "#000000",
                    Shared::Never},
        FactoryCase{5, "2024-05-01 13:45", "DateValue", "2024-05-01T13:45:00+00:00",
                    "5/1/24, 1:45\u202fPM", 1714571100, 1714571100, true, "#000000", Shared::No,
                    "2024-05-01T13:45:00+00:00"},
        // An expression is kept as written and worked out before the value answers anything else.
        FactoryCase{5, "\"today\"", "DateValue", "2024-05-01T09:00:00+00:00", "\"today\"",
                    1714554000, 1714554000, true, "#000000", Shared::No,
                    "2024-05-01T09:00:00+00:00"},
        FactoryCase{5, "(today)", "DateValue", "2024-05-01T09:00:00+00:00", "\"today\"", 1714554000,
                    1714554000, true, "#000000", Shared::No, "2024-05-01T09:00:00+00:00"},
        FactoryCase{0, "Date[ 2024-05-01 13:45 ]", "DateValue", "never", "never", 0, 0, false,
                    "#000000", Shared::Never},
        FactoryCase{12, "1:30", "IntervalValue", "01:30", "01:30", 90, 90, true},
        FactoryCase{12, "2 days 03:04:05", "IntervalValue", "2 days 03:04:05", "2 days 03:04:05",
                    183845, 183845, true},
        FactoryCase{12, "-90", "IntervalValue", "-01:30", "-01:30", -90, -90, true},
        FactoryCase{12, "", "IntervalValue", "00:00", "00:00", 0, 0, false}));

// Truth goes by the text, not by the resulting colour: "black", "normal" and empty text are false,
// while "#000000" is true although it is black as well. The name "red" answers black because no
// document is there to resolve it; literals such as "rgb(0,128,255)" need none and give "#0080ff".
// AsLong() is 1 for each colour row though AsDouble() is 0. Both file rows, a path to nothing and
// an empty path, are false.
INSTANTIATE_TEST_SUITE_P(
    ColorsAndFiles, ValueFactoryTest,
    ::testing::Values(FactoryCase{1, "red", "ColorValue", "red", "red", 0, 1, true},
                      FactoryCase{1, "normal", "ColorValue", "normal", "normal", 0, 1, false},
                      FactoryCase{1, "black", "ColorValue", "black", "black", 0, 1, false},
                      FactoryCase{1, "", "ColorValue", "", "", 0, 1, false},
                      FactoryCase{1, "#000000", "ColorValue", "#000000", "#000000", 0, 1, true},
                      FactoryCase{1, "#ff0000", "ColorValue", "#ff0000", "#ff0000", 0, 1, true,
                                  "#ff0000"},
                      FactoryCase{1, "rgb(0,128,255)", "ColorValue", "rgb(0,128,255)",
                                  "rgb(0,128,255)", 0, 1, true, "#0080ff"},
                      FactoryCase{3, "/no/such/file.txt", "FileValue", "/no/such/file.txt",
                                  "/no/such/file.txt", 0, 0, false},
                      FactoryCase{3, "", "FileValue", "", "", 0, 0, false}));

TEST(ValueFactoryTest, UnicodeTextGoesThroughItsUtf8Form) {
    // Commas are dropped wherever they stand, not just between groups of three digits, so "1,5.25"
    // becomes 15.25.
    auto number = Value::Create(AttributeType::kNumber, UnicodeString("1,5.25"));
    EXPECT_EQ(number->AsXML(), "15.25");
    auto file = Value::Create(AttributeType::kFile, UnicodeString("/tmp/caf\xc3\xa9"));
    EXPECT_EQ(ClassOf(file.Get()), "FileValue");
    // The two bytes of "é" must come back unchanged from the trip through UnicodeString.
    EXPECT_EQ(file->AsXML(), "/tmp/caf\xc3\xa9");
}

// OldTypeTag looks at the text alone and returns the type code that a legacy tag stands for, or 0
// when it names none.
TEST(ValueFactoryTest, OldTypeTagNamesTheTypeOfALegacyForm) {
    EXPECT_EQ(Value::OldTypeTag("Date[ 12 ]"), AttributeType::kDate);
    EXPECT_EQ(Value::OldTypeTag("Color[ red ]"), AttributeType::kColor);
    // Blanks before the tag are skipped.
    EXPECT_EQ(Value::OldTypeTag("  Double[ 1 ]"), AttributeType::kNumber);
    EXPECT_EQ(Value::OldTypeTag("Long[ 1 ]"), AttributeType::kNumber);
    // A Rect has a legacy form but no type code to report, so it gives the same 0 as ordinary
    // text.
    EXPECT_EQ(Value::OldTypeTag("Rect[ 1 2 3 4]"), 0);
    // Without the blank after the bracket this is not a tag.
    EXPECT_EQ(Value::OldTypeTag("Long[1]"), 0);
    // The text overload of ForInt also understands the tag: the 12 comes from inside the brackets.
    auto tagged = Value::ForInt("Long[ 12 ]");
    EXPECT_EQ(tagged->AsLong(), 12);
    // Going through text does not bypass sharing: "1" still yields the shared One.
    auto plain = Value::ForInt("1");
    EXPECT_EQ(plain.Get(), Value::One());
}

TEST(ValueFactoryTest, DoubleTextIgnoresTheProcessLocale) {
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    std::string const saved = std::setlocale(LC_ALL, nullptr);
    // German writes a decimal comma, which would expose locale-dependent parsing or printing.
    // Where that locale is not installed the call returns null and C.UTF-8 is used; it has a
    // decimal point, so the test then proves less.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) std::setlocale(LC_ALL, "C.UTF-8");
    auto value = Value::Create(AttributeType::kNumber, "1.5");
    std::string const xml = value->AsXML();
    double const number = value->AsDouble();
    // The answers were collected under the foreign locale and are checked after it is undone, so
    // the setting does not leak into the checks or into later tests.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(xml, "1.5");
    EXPECT_EQ(number, 1.5);
}

// --- Conversions that the table does not show ---

TEST(DoubleValueTest, RoundsHalvesAwayFromZeroAndKeepsUnsignedNonNegative) {
    // A tie goes to the larger magnitude, so 2.5 gives 3 and -2.5 gives -3.
    EXPECT_EQ(Value::ForDouble(2.5)->AsLong(), 3);
    // Rounded as IntervalValue rounds, not 0.5 added and truncated toward zero.
    EXPECT_EQ(Value::ForDouble(-2.5)->AsLong(), -3);
    EXPECT_EQ(Value::ForDouble(-2.7)->AsLong(), -3);
    // Below the half the magnitude shrinks: flooring would have given -3 here.
    EXPECT_EQ(Value::ForDouble(-2.2)->AsLong(), -2);
    // Negative numbers stop at 0 and do not wrap round to large unsigned ones.
    EXPECT_EQ(Value::ForDouble(-3.0)->AsUnsignedLong(), 0u);
    EXPECT_EQ(Value::ForDouble(2.5)->AsUnsignedLong(), 3u);
    // Too large a number stops at the largest 32-bit unsigned value.
    EXPECT_EQ(Value::ForDouble(1e12)->AsUnsignedLong(), 4294967295u);
    // NaN has no whole number, so 0 is the agreed answer.
    EXPECT_EQ(Value::ForDouble(kNaN)->AsLong(), 0);
    // Sixteen digits are needed for this double to read back as the same number.
    EXPECT_EQ(Value::ForDouble(1.0 / 3)->AsXML(), "0.3333333333333333");
    // The sign of a negative zero is dropped in the text, as is the sign of NaN on the next line.
    EXPECT_EQ(Value::ForDouble(-0.0)->AsXML(), "0");
    EXPECT_EQ(Value::ForDouble(-kNaN)->AsXML(), "nan");
}

TEST(ColorValueTest, ColourFromAPColorIsWrittenAsHex) {
    // PColor channels run to 65535, and the text has two hex digits for each, so full red becomes
    // ff.
    auto value = Value::ForColor(PColor(65535, 0, 0));
    EXPECT_EQ(value->AsString(), "#ff0000");
    EXPECT_EQ(value->AsColor(), PColor(65535, 0, 0));
}

TEST(ColorValueTest, ExportResolvesLiteralColoursAndNamesWithoutADocumentAsBlack) {
    // A literal needs no document; the export also puts the hex digits in lower case.
    EXPECT_EQ(Value::ForColor("#FF8000")->AsExportString("", nullptr), "#ff8000");
    // The null argument leaves no document in which to look up the name, so the export falls back
    // to black. Empty text ends the same way.
    EXPECT_EQ(Value::ForColor("red")->AsExportString("", nullptr), "#000000");
    EXPECT_EQ(Value::ForColor("")->AsExportString("", nullptr), "#000000");
}

// Value::AsString() is a fallback for classes that do not override it: it returns empty text and
// leaves a message in the log.
TEST(ValueTest, BaseAsStringIsLoggedForAClassWithoutText) {
    class Textless : public Value {
    public:
        // Nothing is overridden, so the call below reaches the base implementation.
        Textless() = default;
    };
    // Must be in place before AsString() is called, or the message would go by uncaptured.
    platform::Log::Capture capture;
    Value* value = new Textless;
    EXPECT_EQ(value->AsString(), "");
    EXPECT_TRUE(capture.Contains("Value::AsString() called for a subtype that cant be a string?"));
    // The raw pointer from new carries the first reference, and no handle owns it, so it is given
    // up here.
    value->Delete();
}

// --- Shared values and references ---

TEST(SharedValueTest, MakersHandOutFurtherReferencesToTheSameObject) {
    // One() lends a pointer without a reference for the caller, so the test gives nothing back for
    // it.
    Value* one = Value::One();
    // The starting count is not assumed: the shared object may already have other holders in the
    // process.
    int const before = one->RefCount();
    {
        ValueRef a = Value::ForInt(1);
        ValueRef b = Value::ForInt(1);
        EXPECT_EQ(a, one);
        EXPECT_EQ(b, one);
        // Each maker call adds one reference that its handle owns, even though both handles name
        // one object.
        EXPECT_EQ(one->RefCount(), before + 2);
    }
    EXPECT_EQ(one->RefCount(), before);
    // Still usable after both handles are gone, since they gave up only their own references.
    EXPECT_EQ(one->AsLong(), 1);
}

// Each shared object must answer for itself, and the makers CloneNullValue and ForBoolean must
// return these same objects and not equal copies.
TEST(SharedValueTest, EachSharedValueIsItsOwnNeutralValue) {
    EXPECT_EQ(Value::True()->AsString(), "true");
    EXPECT_EQ(Value::False()->AsString(), "false");
    EXPECT_EQ(Value::Zero()->AsLong(), 0);
    EXPECT_EQ(Value::NullStringValue()->AsString(), "");
    auto empty = Value::CloneNullValue();
    EXPECT_EQ(empty.Get(), Value::NullStringValue());
    auto yes = Value::ForBoolean(true);
    EXPECT_EQ(yes.Get(), Value::True());
}

// --- Ordering and equality ---

using Maker = std::function<ValueRef()>;

// A pair to compare. It stores makers, not values, so the values come into being inside the test
// body and not when the table is built.
struct OrderCase {
    std::string name;
    Maker left;
    Maker right;
    // Exactly -1, 0 or 1; the test compares the result itself and not just its sign.
    int order;  // left against right
};

class ValueOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Checks compare() and also that equal() is true just where compare() gives 0, so the two cannot
// drift apart.
TEST_P(ValueOrderTest, ComparesAndAgreesWithEqual) {
    OrderCase const& c = GetParam();
    auto left = c.left();
    auto right = c.right();
    EXPECT_EQ(left->compare(right.Get()), c.order);
    EXPECT_EQ(left->equal(right.Get()), c.order == 0);
}

// Captures by copy because the returned maker runs long after this call has ended.
Maker Text(int type, std::string text) {
    return [type, text] { return Value::Create(type, text); };
}

// Numbers order by value, so 2 comes before 10 although its text would not. A number reads the
// other side as a number too: 12 equals "12 apples". Unsigned 10 is below -1, as the latter reads
// as 4294967295. Text goes by bytes, with 'Z' before 'a'. A Rect lists left, top, right, bottom
// but is ordered by top, left, right, then bottom: "Rect[ 9 1 10 10]" precedes "Rect[ 0 2 10 10]"
// because 1 is less than 2.
INSTANTIATE_TEST_SUITE_P(
    PerClass, ValueOrderTest,
    ::testing::Values(
        OrderCase{"LongLess", Text(2, "2"), Text(2, "10"), -1},
        OrderCase{"LongEqualToDouble", Text(2, "2"), Text(2, "2.0"), 0},
        OrderCase{"LongAgainstTextNumber", Text(2, "12"), Text(0, "12 apples"), 0},
        OrderCase{"BooleanTrueAfterFalse", Text(4, "true"), Text(4, "false"), 1},
        OrderCase{"DoubleLess", Text(2, "1.25"), Text(2, "1.5"), -1},
        OrderCase{"DoubleAgainstLong", Text(2, "2.5"), Text(2, "2"), 1},
        OrderCase{"UnsignedGreater", Text(6, "10"), Text(6, "9"), 1},
        // A negative number of the other value reads as a large unsigned one.
        OrderCase{"UnsignedBelowNegativeLong", Text(6, "10"), Text(2, "-1"), -1},
        OrderCase{"StringsByBytes", Text(0, "Zebra"), Text(0, "apple"), -1},
        OrderCase{"StringPrefixFirst", Text(0, "app"), Text(0, "apple"), -1},
        OrderCase{"StringEqual", Text(0, "same"), Text(9, "same"), 0},
        // Colours order by their texts in reverse: "red" sorts before "blue".
        OrderCase{"ColorsReversed", Text(1, "blue"), Text(1, "red"), 1},
        OrderCase{"ColorsEqual", Text(1, "#ff0000"), Text(1, "#ff0000"), 0},
        OrderCase{"RectTopFirst", Text(0, "Rect[ 9 1 10 10]"), Text(0, "Rect[ 0 2 10 10]"), -1},
        OrderCase{"RectThenLeft", Text(0, "Rect[ 1 2 10 10]"), Text(0, "Rect[ 0 2 10 10]"), 1},
        OrderCase{"RectThenRight", Text(0, "Rect[ 0 2 9 10]"), Text(0, "Rect[ 0 2 10 1]"), -1},
        OrderCase{"RectThenBottom", Text(0, "Rect[ 0 2 10 11]"), Text(0, "Rect[ 0 2 10 10]"), 1},
        OrderCase{"RectEqual", Text(0, "Rect[ 0 2 10 10]"), Text(0, "Rect[ 0 2 10 10 ]"), 0},
        OrderCase{"FilesByBytes", Text(3, "/a/b"), Text(3, "/a/c"), -1}),
    test::CaseName());

// Shows the reversed colour order through a sort: compare() of "blue" with "red" is 1, so "blue"
// moves behind.
TEST(ValueOrderTest, SortingColoursPutsRedBeforeBlue) {
    std::vector<ValueRef> colours;
    colours.push_back(Value::ForColor("blue"));
    colours.push_back(Value::ForColor("red"));
    // Testing for less than 0 gives std::sort the strict order it requires; accepting 0 as well
    // would break that rule for equal colours.
    std::sort(colours.begin(), colours.end(),
              [](auto const& a, auto const& b) { return a->compare(b.Get()) < 0; });
    EXPECT_EQ(colours[0]->AsString(), "red");
}

// A null argument is allowed: it ranks below the value and is equal to none.
TEST(ValueOrderTest, NullComparesBelowEveryValue) {
    auto value = Value::ForInt(5);
    EXPECT_EQ(value->compare(nullptr), 1);
    EXPECT_FALSE(value->equal(static_cast<Value const*>(nullptr)));
}

// --- Cloning keeps the class ---

struct CloneCase {
    std::string name;
    Maker make;
    // True where Clone() returns another reference to the same object, false where it must build a
    // separate one.
    bool sameObject;
};

class ValueCloneTest : public ::testing::TestWithParam<CloneCase> {};

// Compares a clone with its original on class, conversions and order, then drops the original's
// handle to see that the clone stands by itself.
TEST_P(ValueCloneTest, CloneKeepsClassContentsAndOrder) {
    CloneCase const& c = GetParam();
    auto original = c.make();
    auto clone = original->Clone();
    EXPECT_EQ(ClassOf(clone.Get()), ClassOf(original.Get()));
    EXPECT_EQ(clone->AsXML(), original->AsXML());
    EXPECT_EQ(clone->AsString(), original->AsString());
    EXPECT_EQ(clone->AsColor(), original->AsColor());
    EXPECT_EQ(clone->AsRect(), original->AsRect());
    EXPECT_EQ(clone->AsBoolean(), original->AsBoolean());
    EXPECT_EQ(clone->compare(original.Get()), 0);
    // Asked in both directions, since each side runs its own compare().
    EXPECT_EQ(original->compare(clone.Get()), 0);
    EXPECT_EQ(clone.Get() == original.Get(), c.sameObject);
    // The clone is the caller's own: it outlives the original's handle (ASan watches).
    std::string const xml = original->AsXML();
    // The text was saved first because the handle is empty after this line. A private original is
    // freed here, so a clone that leaned on it would fail next.
    original.Reset();
    EXPECT_EQ(clone->AsXML(), xml);
}

// The rows with true are shared objects: empty text, One, the boolean, never, and also an ordinary
// date, which is not copied either. The others get a new object. Three colour rows cover a name, a
// literal and the legacy form, which must keep its "Color[ red ]" text through cloning.
INSTANTIATE_TEST_SUITE_P(
    PerClass, ValueCloneTest,
    ::testing::Values(
        CloneCase{"String", Text(0, "text"), false}, CloneCase{"EmptyString", Text(0, ""), true},
        CloneCase{"Long", Text(2, "12"), false}, CloneCase{"SharedOne", Text(2, "1"), true},
        CloneCase{"Boolean", Text(4, "true"), true}, CloneCase{"Unsigned", Text(6, "7"), false},
        CloneCase{"Double", Text(2, "2.5"), false}, CloneCase{"ColorName", Text(1, "red"), false},
        CloneCase{"ColorLiteral", Text(1, "#ff8000"), false},
        CloneCase{"ColorLegacy", Text(0, "Color[ red ]"), false},
        CloneCase{"Rect", Text(0, "Rect[ 1 2 3 4]"), false},
        CloneCase{"File", Text(3, "/tmp/x"), false},
        CloneCase{"Date", [] { return Value::ForDate(86400u); }, true},
        CloneCase{"Never", Text(5, "never"), true}, CloneCase{"Interval", Text(12, "1:30"), false}),
    test::CaseName());

// --- Values the same as one another ---

struct SameCase {
    std::string name;
    Maker left;
    Maker right;
    // Stricter than compare() giving 0: whole number 2 and double 2.0 compare equal but are not
    // the same.
    bool same;
};

class ValueSameAsTest : public ::testing::TestWithParam<SameCase> {};

// A holder may keep either of two values that are the same: so only values of one class that
// answer alike are, whatever compare says of them.
TEST_P(ValueSameAsTest, OnlyValuesOfOneClassThatAnswerAlike) {
    SameCase const& c = GetParam();
    auto left = c.left();
    auto right = c.right();
    // Asked from both sides, because the answer must not depend on which value is the receiver.
    EXPECT_EQ(left->SameAs(*right), c.same);
    EXPECT_EQ(right->SameAs(*left), c.same);
}

// Equal numbers of different classes are not the same: 1 and true differ, and so do unsigned 7 and
// whole 7. Among doubles, 0.0 and -0.0 differ although == calls them equal, while two NaN values
// are the same although == does not. Two date expressions are not the same even with identical
// text, and neither are two colours with identical text.
INSTANTIATE_TEST_SUITE_P(
    PerClass, ValueSameAsTest,
    ::testing::Values(SameCase{"EqualTexts", Text(0, "abc"), Text(0, "abc"), true},
                      SameCase{"TextsOfOtherCase", Text(0, "abc"), Text(0, "ABC"), false},
                      SameCase{"TextAndNumberOfOneSpelling", Text(0, "12"), Text(2, "12"), false},
                      SameCase{"EqualDoubles", Text(2, "2.5"), Text(2, "2.5"), true},
                      SameCase{"ZeroAndMinusZero", [] { return Value::ForDouble(0.0); },
                               [] { return Value::ForDouble(-0.0); }, false},
                      SameCase{"NotANumberTwice", Text(2, "nan"), Text(2, "nan"), true},
                      SameCase{"DoubleAndWholeNumber", Text(2, "2.0"), Text(2, "2"), false},
                      SameCase{"EqualWholeNumbers", Text(2, "12"), Text(2, "12"), true},
                      SameCase{"OneAndTrue", Text(2, "1"), Text(4, "true"), false},
                      SameCase{"EqualUnsigned", Text(6, "7"), Text(6, "7"), true},
                      SameCase{"UnsignedAndWholeNumber", Text(6, "7"), Text(2, "7"), false},
                      SameCase{"EqualTimes", [] { return Value::ForDate(86400u); },
                               [] { return Value::ForDate(86400u); }, true},
                      SameCase{"TimesASecondApart", [] { return Value::ForDate(86400u); },
                               [] { return Value::ForDate(86401u); }, false},
                      SameCase{"EqualExpressions", Text(5, "\"today\""), Text(5, "\"today\""),
                               false},
                      SameCase{"EqualColours", Text(1, "#ff8000"), Text(1, "#ff8000"), false}),
    test::CaseName());

// A clone that had turned into plain text would sort by bytes, with "blue" before "red" and a
// result of -1; the expected 1 is the reversed order of colours.
TEST(ValueCloneTest, ClonedColourStillSortsAsAColour) {
    // The temporary original dies at the end of this line, so the checks below rest on the clone
    // alone.
    auto blue = Value::ForColor("blue")->Clone();
    auto red = Value::ForColor("red");
    EXPECT_EQ(blue->compare(red.Get()), 1);
    // The export is also that of a colour: an unresolved name gives black, where plain text would
    // not.
    EXPECT_EQ(blue->AsExportString("", nullptr), "#000000");
}

}  // namespace
}  // namespace plx
