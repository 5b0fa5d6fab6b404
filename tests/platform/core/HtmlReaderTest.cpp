#include "platform/core/HtmlReader.h"

#include <gtest/gtest.h>

#include <string>

namespace plx::platform {
namespace {

struct Case {
    char const* html;
    char const* text;
};

class HtmlReaderText : public ::testing::TestWithParam<Case> {};

TEST_P(HtmlReaderText, KeepsTheReadableTextInOrder) {
    AttributedString out;
    ASSERT_TRUE(HtmlReader::Read(GetParam().html, out)) << GetParam().html;
    EXPECT_EQ(out.String(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, HtmlReaderText,
    ::testing::Values(Case{"<p>one</p><p>two</p>", "one\ntwo"},
                      Case{"<html><body>a<br>b &lt;c&gt; &#233; &#x263A; &bogus;</body></html>",
                           "a\nb <c> \xc3\xa9 \xe2\x98\xba &bogus;"},
                      Case{"<div>x<script>document.write('no')</script><style>p{}</style>y</div>",
                           "xy"},
                      Case{"<div>  spaced \n\t out  </div><!-- a <p>comment</p> -->", "spaced out"},
                      Case{"<p>&#0; &#99999999;</p>", "\xef\xbf\xbd \xef\xbf\xbd"},
                      Case{"<p>unclosed <script>never", "unclosed"}));

TEST(HtmlReaderTest, TextThatIsNotAPageIsLeftToTheCaller) {
    AttributedString out("kept");
    EXPECT_FALSE(HtmlReader::Read("plain words < not markup", out));
    EXPECT_EQ(out.String(), "kept");
    EXPECT_FALSE(HtmlReader::LooksLikeHtml(""));
}

}  // namespace
}  // namespace plx::platform
