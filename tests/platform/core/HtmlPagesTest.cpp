// Realistic pages (hand-made in the shape of a news site, an encyclopedia, a blog and an old
// Latin-1 restaurant page, with their scripts, styles, navigation and broken markup) read to
// the same words in the same order as Python's html.parser reads them (tests/fixtures/html:
// python_words.py made the .words files). List markers are ours alone and are set aside first.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/HtmlReader.h"
#include "support/CaseName.h"

namespace plx::platform {
namespace {

using test::operator<<;

struct HtmlPage {
    char const* label;  // the test's name
    char const* name;   // the fixture's
};

std::string HtmlPageFile(std::string const& name) {
    std::ifstream in(std::string(PLX_TEST_FIXTURES_DIR) + "/html/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The words of our text: list markers at the starts of lines dropped, no-break spaces taken as
// spaces, as Python's split does.
std::vector<std::string> HtmlPageWords(std::string const& text) {
    std::vector<std::string> words;
    std::string word;
    bool lineStart = true;
    for (size_t i = 0; i < text.size();) {
        if (lineStart && text[i] == '\t') {
            size_t const end = text.find('\t', i + 1);
            std::string const marker =
                text.substr(i + 1, end == std::string::npos ? 0 : end - i - 1);
            bool const bullet =
                marker == "\xe2\x80\xa2" || marker == "\xe2\x97\xa6" || marker == "\xe2\x96\xaa";
            bool const number = !marker.empty() && marker.back() == '.' &&
                                marker.find_first_not_of("0123456789.") == std::string::npos;
            if (bullet || number) {
                i = end + 1;
                lineStart = false;
                continue;
            }
        }
        lineStart = text[i] == '\n';
        bool const space = text[i] == ' ' || text[i] == '\t' || text[i] == '\n';
        bool const noBreak = text.compare(i, 2, "\xc2\xa0") == 0;
        if (space || noBreak) {
            if (!word.empty()) words.push_back(word);
            word.clear();
            i += noBreak ? 2 : 1;
            continue;
        }
        word += text[i++];
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

class HtmlPagesTest : public ::testing::TestWithParam<HtmlPage> {};

TEST_P(HtmlPagesTest, ReadInTheSameOrderAsPythonsParser) {
    std::string const page = HtmlPageFile(std::string(GetParam().name) + ".html");
    ASSERT_FALSE(page.empty());
    AttributedString text;
    ASSERT_TRUE(HtmlReader::Read(page, text));
    std::vector<std::string> expected;
    std::istringstream lines(HtmlPageFile(std::string(GetParam().name) + ".words"));
    for (std::string line; std::getline(lines, line);) expected.push_back(line);
    EXPECT_EQ(HtmlPageWords(text.String()), expected);
}

INSTANTIATE_TEST_SUITE_P(Pages, HtmlPagesTest,
                         ::testing::Values(HtmlPage{"News", "news-article"},
                                           HtmlPage{"Encyclopedia", "encyclopedia"},
                                           HtmlPage{"Blog", "blog-post"},
                                           HtmlPage{"Latin1Menu", "bistro-menu"}),
                         test::CaseName());

}  // namespace
}  // namespace plx::platform
