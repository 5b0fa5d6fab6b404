#include <gtest/gtest.h>

#include <string>

#include "ExpressionTestSupport.h"
#include "action/AAEncoders.h"
#include "action/AASubstring.h"
#include "action/AATextFunctions.h"

namespace plx {
namespace {

struct TextCase {
    std::string expression;
    std::string value;
};

void PrintTo(TextCase const& c, std::ostream* out) { *out << c.expression; }

// Each expression evaluated for a plain note whose MyString and MyList hold a string and a list.
class TextFunctionValue : public test::ExpressionDocument,
                          public ::testing::WithParamInterface<TextCase> {
protected:
    void SetUp() override {
        ExpressionDocument::SetUp();
        note = Make("Note");
        note->Set("MyString", "a;b");
        note->Set("MyList", "a;b;c");
    }
    Node* note = nullptr;
};

TEST_P(TextFunctionValue, Is) {
    EXPECT_EQ(Evaluate(GetParam().expression, note), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Case, TextFunctionValue,
    ::testing::Values(TextCase{"uppercase(\"\")", ""}, TextCase{"uppercase(\"straße\")", "STRASSE"},
                      TextCase{"upperCase(\"ab\")", "AB"}, TextCase{"lowercase(\"ÀB\")", "àb"},
                      TextCase{"\"Mixed\".lowercase", "mixed"},
                      TextCase{"capitalize(\"hello   world\")", "Hello World"},
                      TextCase{"capitalize(\"  the cat  sat \")", "The Cat Sat"},
                      TextCase{"capitalize(\"hELLO\")", "HELLO"},
                      // Only ASCII first letters are raised; a longer character stays whole.
                      TextCase{"capitalize(\"élan vital\")", "élan Vital"},
                      TextCase{"firstWord(\"  alpha beta\")", "alpha"},
                      TextCase{"lastWord(\"alpha beta  \")", "beta"},
                      TextCase{"lastWord(\"solo\")", "solo"}, TextCase{"utf8(\"ü\")", "ü"}));

// Byte positions; "aé€b" is a (0), é (1-2), € (3-5), b (6).
INSTANTIATE_TEST_SUITE_P(
    Substring, TextFunctionValue,
    ::testing::Values(
        TextCase{"substr(\"abcdef\", 2)", "cdef"}, TextCase{"substr(\"abcdef\", 2, 3)", "cde"},
        TextCase{"substr(\"abcdef\", \"-2\")", "ef"}, TextCase{"substr(\"abcdef\", 10)", ""},
        TextCase{"substr(\"abcdef\", 4, 10)", "ef"}, TextCase{"substr(\"abcdef\", 1, \"-3\")", ""},
        TextCase{"substr(\"abcdef\", x)", "abcdef"}, TextCase{"\"abcdef\".substr(1, 2)", "bc"},
        TextCase{"\"abcdef\".substr(\"-3\")", "def"},
        // Cuts inside a character move back to its first byte.
        TextCase{"substr(\"aé€b\", 2)", "é€b"}, TextCase{"substr(\"aé€b\", 0, 2)", "a"},
        TextCase{"substr(\"aé€b\", 0, 5)", "aé"}, TextCase{"substr(\"aé€b\", 4, 1)", ""},
        TextCase{"substr(\"aé€b\", \"-2\")", "€b"}, TextCase{"\"aé€b\".substr(1, 3)", "é"}));

INSTANTIATE_TEST_SUITE_P(
    Reverse, TextFunctionValue,
    ::testing::Values(TextCase{"$MyList.reverse", "c;b;a"},
                      // A string's characters, not its items; each character kept whole.
                      TextCase{"$MyString.reverse", "b;a"}, TextCase{"abc.reverse", "cba"},
                      TextCase{"\"aé€b\".reverse", "b€éa"}, TextCase{"\"\".reverse", ""}));

INSTANTIATE_TEST_SUITE_P(
    Encoders, TextFunctionValue,
    ::testing::Values(TextCase{"idEncode(\"Hello, World!\")", "Hello_World_"},
                      TextCase{"idEncode(\"3 Little Pigs\")", "_3_Little_Pigs"},
                      TextCase{"idEncode(\"  a\")", "_a"}, TextCase{"idEncode(\"a--b\")", "a_b"},
                      TextCase{"idEncode(\"a_-_b\")", "a___b"}, TextCase{"idEncode(\"9\")", "_9"},
                      TextCase{"idEncode(\"!\")", "_"}, TextCase{"idEncode(\"café\")", "caf_"},
                      TextCase{"urlEncode(\"~x\")", "%7ex"},
                      TextCase{"urlEncode(\"a/b?c=d\")", "a/b?c%3dd"},
                      TextCase{"urlEncode(\"a b&é\")", "a%20b%26%c3%a9"},
                      TextCase{"urlEncode(\"*+-.:@_\")", "*+-.:@_"},
                      TextCase{"attributeEncode(\"a\r\nb\")", "a&#10;&#10;b"},
                      TextCase{"attributeEncode('<&\">')", "&lt;&amp;&quot;&gt;"},
                      TextCase{"attributeEncode(\"it's\")", "it&apos;s"},
                      TextCase{"jsonEncode('say \"hi\"')", "say \\\"hi\\\""},
                      TextCase{"\"a\tb\".json", "a\\tb"},
                      TextCase{"escapeHTML(\"&amp; & <b>\")", "&amp; &amp; &lt;b&gt;"},
                      TextCase{"escapeHTML('é \"q\"')", "&#xe9; &quot;q&quot;"}));

// Published pairs of ten- and thirteen-digit numbers, and forms told by their length.
INSTANTIATE_TEST_SUITE_P(
    BookNumbers, TextFunctionValue,
    ::testing::Values(TextCase{"isbn13(\"0-306-40615-2\")", "9780306406157"},
                      TextCase{"isbn10(\"978-0-306-40615-7\")", "0306406152"},
                      TextCase{"isbn13(\"0-8044-2957-X\")", "9780804429573"},
                      TextCase{"isbn10(\"9780804429573\")", "080442957X"},
                      TextCase{"isbn10(\"0-19-852663-6\")", "0198526636"},
                      TextCase{"isbn13(\"978-0-19-852663-6\")", "9780198526636"},
                      TextCase{"isbn10(\"979-10-90636-07-1\")", "1090636075"},
                      TextCase{"isbn13(\"979-10-90636-07-1\")", "9791090636071"},
                      // The given form is kept as it is, a wrong check digit too.
                      TextCase{"isbn10(\"0-306-40615-3\")", "0306406153"},
                      TextCase{"isbn13(\"ISBN-13: 978-0-306-40615-7\")", "9780306406157"},
                      TextCase{"isbn13(\"letters\")", ""}, TextCase{"isbn10(\"letters\")", ""}));

TEST(TextFunctionTest, AMissingArgumentGivesTheEmptyText) {
    MatchList context;
    EXPECT_EQ(AAUppercase(nullptr).Value(nullptr, context), "");
    EXPECT_EQ(AACapitalize(nullptr).Value(nullptr, context), "");
    EXPECT_EQ(AAURLEncode(nullptr).Value(nullptr, context), "");
    EXPECT_EQ(AAISBN13(nullptr).Value(nullptr, context), "");
    EXPECT_EQ(AASubstring(nullptr).Value(nullptr, context), "");
    EXPECT_EQ(AADotSubstring(std::make_unique<AAStringValue>(ExpressionToken("abc")), nullptr)
                  .Value(nullptr, context),
              "");
}

}  // namespace
}  // namespace plx
