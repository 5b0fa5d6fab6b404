/*
 * Feeds small HTML strings to HtmlReader and checks the text, attributes, character sets and links
 * that come back. Read takes the page bytes, an AttributedString to fill and an optional Source
 * with the page's address and charset, and returns false for input it does not take for a page.
 * One table drives the plain text cases and another the resolving of addresses. The separate tests
 * find a word in the result and look at the attributes at that offset.
 */
#include "platform/core/HtmlReader.h"

#include <gtest/gtest.h>

#include <string>

namespace plx::platform {
namespace {

// Both are C strings, so a row cannot hold a zero byte itself; the row for character zero writes
// it as a reference, "&#0;".
struct Case {
    char const* html;
    char const* text;
};

class HtmlReaderText : public ::testing::TestWithParam<Case> {};

TEST_P(HtmlReaderText, KeepsTheReadableTextInOrder) {
    AttributedString out;
    // A failed read ends the case here, so the text is not compared as well; the streamed page
    // tells which row it was.
    ASSERT_TRUE(HtmlReader::Read(GetParam().html, out)) << GetParam().html;
    EXPECT_EQ(out.String(), GetParam().text);
}

// References are traced by bytes: "&#233;" is U+00E9, so c3 a9, and "&bogus;" stays as written.
// "&notanentity;" matches only its start "not", giving c2 ac and then "anentity;". That literal is
// split in two because the "a" would otherwise be read as another digit of the hex escape.
// "&#x80;" comes out as the euro sign, and numbers that name no usable character as U+FFFD. List
// markers change with depth, and an ordered item counts from "start" until a "value" resets it: 3,
// then 9.
INSTANTIATE_TEST_SUITE_P(
    Pages, HtmlReaderText,
    ::testing::Values(
        Case{"<p>one</p><p>two</p>", "one\ntwo"},
        Case{"<html><body>a<br>b &lt;c&gt; &#233; &#x263A; &bogus;</body></html>",
             "a\nb <c> \xc3\xa9 \xe2\x98\xba &bogus;"},
        Case{"<div>x<script>document.write('no')</script><style>p{}</style>y</div>", "xy"},
        Case{"<div>  spaced \n\t out  </div><!-- a <p>comment</p> -->", "spaced out"},
        Case{"<p>&#0; &#99999999;</p>", "\xef\xbf\xbd \xef\xbf\xbd"},
        Case{"<p>unclosed <script>never", "unclosed"},
        Case{"<html><head><title>Not shown</title></head><body>shown</body></html>", "shown"},
        Case{"<p>&eacute;&copy &notanentity; &amp&#x80;&NotEqualTilde;</p>",
             "\xc3\xa9\xc2\xa9 \xc2\xac"
             "anentity; &\xe2\x82\xac\xe2\x89\x82\xcc\xb8"},
        Case{"<div>a &lt; b</div><div>1 < 2 <3</div>", "a < b\n1 < 2 <3"},
        Case{"<div><ul><li>one<li>two<ol start=\"3\"><li>c<li value=\"9\">d</ol></ul>",
             "\t\xe2\x80\xa2\tone\n\t\xe2\x80\xa2\ttwo\n\t3.\tc\n\t9.\td"},
        Case{"<div><ul><li>a<ul><li>b<ul><li>c</ul></ul></ul>",
             "\t\xe2\x80\xa2\ta\n\t\xe2\x97\xa6\tb\n\t\xe2\x96\xaa\tc"},
        Case{"<div><table><tr><th>A<th>B<tr><td> 1 </td><td>2</td></table>after",
             "A\tB\n1\t2\nafter"},
        Case{"<div><pre>\n  a\r\n   b</pre><p>c  d</p>", "  a\n   b\nc d"},
        Case{"<p>one<br>two<br><br>three</p></br>four", "one\ntwo\n\nthree\n\nfour"},
        Case{"<p>x<!doctype y><?pi?></ p><![CDATA[z]]></p>", "x"},
        Case{"<p title='a>b'>quoted</p><p>cut <b class=", "quoted\ncut"},
        Case{"<div>Tab<textarea>kept  <b>as</b> text</textarea></div>",
             "Tab\nkept <b>as</b> text"}));

// A refused read must leave the output untouched, so the caller can still treat the bytes as plain
// text. A "<" followed by a space does not open a tag.
TEST(HtmlReaderTest, TextThatIsNotAPageIsLeftToTheCaller) {
    AttributedString out("kept");
    EXPECT_FALSE(HtmlReader::Read("plain words < not markup", out));
    EXPECT_EQ(out.String(), "kept");
    EXPECT_FALSE(HtmlReader::LooksLikeHtml(""));
}

}  // namespace
}  // namespace plx::platform

namespace plx::platform {
namespace {

// Where `piece` starts in the text, in UTF-16 code units.
size_t At(AttributedString const& text, std::u16string const& piece) {
    // The first match counts, so a searched word must not occur earlier in the text, not even
    // inside another word.
    size_t const at = text.Utf16().find(piece);
    EXPECT_NE(at, std::u16string::npos);
    return at;
}

TEST(HtmlReaderTest, InlineMarkupBecomesTextAttributes) {
    AttributedString out;
    HtmlReader::Source source;
    source.url = "http://example.org/dir/page.html";
    ASSERT_TRUE(HtmlReader::Read(
        "<body><p>plain <b>bold <i>both</i></b> <u>under</u> <s>gone</s> <code>mono</code> "
        "<a href='../up.html'>up</a> <a href='javascript:alert(1)'>js</a></p></body>",
        out, source));
    EXPECT_EQ(out.String(), "plain bold both under gone mono up js");
    TextAttributes const& plain = out.AttributesAt(0);
    EXPECT_FALSE(plain.bold || plain.italic);
    EXPECT_TRUE(plain.link.empty());
    EXPECT_TRUE(out.AttributesAt(At(out, u"bold")).bold);
    EXPECT_FALSE(out.AttributesAt(At(out, u"bold")).italic);
    TextAttributes const& both = out.AttributesAt(At(out, u"both"));
    // The inner element adds italic to the bold it inherits from the element around it.
    EXPECT_TRUE(both.bold && both.italic);
    EXPECT_EQ(out.AttributesAt(At(out, u"under")).underline, UnderlineStyle::Single);
    EXPECT_TRUE(out.AttributesAt(At(out, u"gone")).strikethrough);
    EXPECT_EQ(out.AttributesAt(At(out, u"mono")).fontName, "Courier");
    EXPECT_EQ(out.AttributesAt(At(out, u"up")).link, "http://example.org/up.html");
    EXPECT_TRUE(out.AttributesAt(At(out, u"js")).link.empty()) << "script addresses stay unlinked";
    EXPECT_FALSE(out.AttributesAt(At(out, u" under")).bold) << "the space after </b> is plain";
}

TEST(HtmlReaderTest, HeadingsListsAndQuotationsShapeTheirParagraphs) {
    AttributedString out;
    ASSERT_TRUE(
        HtmlReader::Read("<div><h1>Big</h1><h3>Small</h3><p>body</p>"
                         "<ul><li>item<ul><li>inner</li></ul></li></ul>"
                         "<blockquote>quoted</blockquote></div>",
                         out));
    TextAttributes const& big = out.AttributesAt(At(out, u"Big"));
    EXPECT_TRUE(big.bold);
    EXPECT_EQ(big.fontSize, 24);
    EXPECT_EQ(out.AttributesAt(At(out, u"Small")).fontSize, 14);
    EXPECT_EQ(out.AttributesAt(At(out, u"body")).fontSize, 0) << "body text keeps the default";
    // Each list level adds 36, so the item in the nested list stands at 72; a quotation is
    // indented by the same step.
    EXPECT_EQ(out.AttributesAt(At(out, u"item")).paragraph.headIndent, 36);
    EXPECT_EQ(out.AttributesAt(At(out, u"inner")).paragraph.headIndent, 72);
    EXPECT_EQ(out.AttributesAt(At(out, u"quoted")).paragraph.firstLineHeadIndent, 36);
}

TEST(HtmlReaderTest, CharacterSetsComeFromTheCallerThenThePageThenUtf8) {
    AttributedString out;
    // The byte e9 is a whole letter in ISO-8859-1 but only the start of a longer sequence in
    // UTF-8. The same page therefore reads well by its own meta tag and gives U+FFFD once the
    // caller says UTF-8.
    std::string const latin = "<html><head><meta charset=\"iso-8859-1\"></head><p>caf\xe9</p>";
    ASSERT_TRUE(HtmlReader::Read(latin, out));
    EXPECT_EQ(out.String(), "caf\xc3\xa9");
    HtmlReader::Source source;
    source.charset = "UTF-8";
    // The same output is used again, and the text expected holds nothing of the earlier read: a
    // successful Read replaces the contents.
    ASSERT_TRUE(HtmlReader::Read(latin, out, source));
    EXPECT_EQ(out.String(), "caf\xef\xbf\xbd") << "the response's word wins; bad bytes are marked";
    // With no charset given, the leading byte order mark is dropped from the text and the rest is
    // read as UTF-8, where a lone 80 is invalid.
    ASSERT_TRUE(HtmlReader::Read("\xef\xbb\xbf<p>\x80</p>", out));
    EXPECT_EQ(out.String(), "\xef\xbf\xbd");
    // The label "latin1" is read as windows-1252, where 93 and 94 are curly quotes; strict
    // ISO-8859-1 has control characters there.
    EXPECT_EQ(HtmlReader::ToUtf8("\x93hi\x94", "latin1"), "\xe2\x80\x9chi\xe2\x80\x9d");
    EXPECT_EQ(HtmlReader::ToUtf8("ok", "no-such-charset"), "ok");
    // The quotes are removed and the parameter after the semicolon is ignored.
    EXPECT_EQ(HtmlReader::CharsetOf("text/html; charset=\"Shift_JIS\"; x=y"), "Shift_JIS");
    EXPECT_EQ(HtmlReader::CharsetOf("text/html"), "");
}

// The loops leave 40000 elements open at once, a depth at which one nested call per element could
// use up the stack. The closing tags must all be matched too, and inline elements add no line
// break between the two words.
TEST(HtmlReaderTest, DeepNestingIsReadWithoutTrouble) {
    std::string html = "<p>";
    for (int i = 0; i < 20000; ++i) html += "<b><span>";
    html += "deep";
    for (int i = 0; i < 20000; ++i) html += "</span></b>";
    html += "shallow</p>";
    AttributedString out;
    ASSERT_TRUE(HtmlReader::Read(html, out));
    EXPECT_EQ(out.String(), "deepshallow");
    EXPECT_TRUE(out.AttributesAt(0).bold);
}

struct UrlCase {
    char const* reference;
    char const* resolved;
};

class HtmlReaderUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(HtmlReaderUrl, ResolvesAgainstThePage) {
    // The base has a path, a query and a fragment, so the rows can show which of them each kind of
    // reference keeps.
    EXPECT_EQ(HtmlReader::ResolveUrl("http://h.org/a/b/c?q#f", GetParam().reference),
              GetParam().resolved);
}

// "d" replaces the last segment "c", and "../d" removes "b" as well; further ".." steps stop at
// the root. "?x" keeps the path but replaces the query, "#g" keeps both, and an empty reference
// gives the page without its fragment. White space around an address is trimmed, and one with its
// own scheme is taken as it is.
INSTANTIATE_TEST_SUITE_P(
    References, HtmlReaderUrl,
    ::testing::Values(UrlCase{"d", "http://h.org/a/b/d"}, UrlCase{"../d", "http://h.org/a/d"},
                      UrlCase{"../../../../d", "http://h.org/d"},
                      UrlCase{"./", "http://h.org/a/b/"}, UrlCase{"/d?x#y", "http://h.org/d?x#y"},
                      UrlCase{"//o.org/p", "http://o.org/p"}, UrlCase{"?x", "http://h.org/a/b/c?x"},
                      UrlCase{"#g", "http://h.org/a/b/c?q#g"}, UrlCase{"", "http://h.org/a/b/c?q"},
                      UrlCase{" https://z.org/\n ", "https://z.org/"},
                      UrlCase{"mailto:me@h.org", "mailto:me@h.org"}));

}  // namespace
}  // namespace plx::platform
