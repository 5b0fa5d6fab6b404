// The encoders' output read back by other programs' decoders (Python's json, urllib, expat and
// html modules): each must give back the text that was encoded.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ExpressionTestSupport.h"
#include "action/AAValueFactory.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

std::string Hex(std::string const& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 0xF];
    }
    return hex;
}

std::string Encoded(int code, std::string const& text) {
    auto node = AAValueFactory::Create(
        code, std::make_unique<AAQuotedStringValue>(ExpressionToken(text), '"'));
    MatchList context;
    return node->Value(nullptr, context);
}

bool HavePython() { return std::system("python3 -c '' >/dev/null 2>&1") == 0; }

TEST(EncoderDecodersTest, OtherProgramsReadBackWhatWasEncoded) {
    if (!HavePython()) GTEST_SKIP() << "python3 is not installed";
    std::vector<std::string> const common = {
        "plain",
        "a b&c=d?e/f",
        "quote \" and ' apostrophe",
        "<tag attr=\"v\">x</tag>",
        "line\nbreak\r\nand CRLF\r",
        "é ü ß 中文 😀",
        "back\\slash /slash",
        "100% ~ ` ^ | { } [ ]",
        "semi;colon:colon",
    };
    test::TempFolder folder;
    std::string const path = folder.Path("encoded.txt");
    {
        std::ofstream out(path);
        auto line = [&](char const* kind, std::string const& text, std::string const& encoded) {
            ASSERT_FALSE(encoded.empty()) << kind;
            out << kind << ' ' << Hex(text) << ' ' << Hex(encoded) << '\n';
        };
        for (std::string const& text : common) {
            line("json", text, Encoded(23, text));
            line("url", text, Encoded(21, text));
            line("attribute", text, Encoded(22, text));
            line("html", text, Encoded(24, text));
        }
        // Control characters and tabs have no place in an XML attribute, and HTML readers map
        // some character references of controls to other characters; JSON and URLs carry them.
        for (std::string const& text :
             std::vector<std::string>{"tab\there", std::string("nul\0one", 7), "\x01\x1f\x7f"}) {
            line("json", text, Encoded(23, text));
            line("url", text, Encoded(21, text));
        }
    }
    std::string const script = std::string(PLX_TEST_FIXTURES_DIR) + "/action/check_encoders.py";
    EXPECT_EQ(std::system(("python3 '" + script + "' '" + path + "'").c_str()), 0);
}

}  // namespace
}  // namespace plx
