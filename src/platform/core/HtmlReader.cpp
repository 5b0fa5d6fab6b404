#include "platform/core/HtmlReader.h"

#include <cctype>
#include <cstdint>
#include <string>

namespace plx::platform {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

void AppendUtf8(std::string& out, uint32_t code) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes the entity starting at html[at] ('&'); answers how many bytes it took (0: not one).
size_t DecodeEntity(std::string_view html, size_t at, std::string& out) {
    size_t const semicolon = html.find(';', at);
    if (semicolon == std::string_view::npos || semicolon - at > 10) return 0;
    std::string_view const name = html.substr(at + 1, semicolon - at - 1);
    if (name.empty()) return 0;
    if (name[0] == '#') {
        bool const hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        std::string_view const digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return 0;
        uint32_t code = 0;
        for (char c : digits) {
            int const digit = std::isdigit(static_cast<unsigned char>(c))
                                  ? c - '0'
                                  : (hex && std::isxdigit(static_cast<unsigned char>(c))
                                         ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                         : -1);
            if (digit < 0) return 0;
            code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
            if (code > 0x10FFFF) code = 0x110000;
        }
        AppendUtf8(out, code);
        return semicolon - at + 1;
    }
    static constexpr struct {
        char const* name;
        uint32_t code;
    } kNamed[] = {{"amp", '&'},      {"lt", '<'},        {"gt", '>'},       {"quot", '"'},
                  {"apos", '\''},    {"nbsp", 0xA0},     {"copy", 0xA9},    {"mdash", 0x2014},
                  {"ndash", 0x2013}, {"hellip", 0x2026}, {"rsquo", 0x2019}, {"lsquo", 0x2018},
                  {"rdquo", 0x201D}, {"ldquo", 0x201C}};
    for (auto const& entity : kNamed) {
        if (name == entity.name) {
            AppendUtf8(out, entity.code);
            return semicolon - at + 1;
        }
    }
    return 0;
}

bool IsBlock(std::string const& tag) {
    static char const* const kBlocks[] = {
        "p",       "div",     "br",     "li",     "tr",    "h1",    "h2",         "h3",
        "h4",      "h5",      "h6",     "ul",     "ol",    "table", "blockquote", "pre",
        "section", "article", "header", "footer", "title", "hr",    "dd",         "dt"};
    for (char const* block : kBlocks)
        if (tag == block) return true;
    return false;
}

// Text held in these elements is never shown.
bool IsHidden(std::string const& tag) {
    return tag == "script" || tag == "style" || tag == "template" || tag == "noscript" ||
           tag == "iframe" || tag == "object" || tag == "svg";
}

}  // namespace

bool HtmlReader::LooksLikeHtml(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[i]))) ++i;
    if (i >= bytes.size() || bytes[i] != '<') return false;
    std::string const head = Lower(bytes.substr(i, 512));
    return head.find("<html") != std::string::npos ||
           head.find("<!doctype html") != std::string::npos ||
           head.find("<head") != std::string::npos || head.find("<body") != std::string::npos ||
           head.find("<p") != std::string::npos || head.find("<div") != std::string::npos;
}

bool HtmlReader::Read(std::string_view html, AttributedString& out) {
    if (!LooksLikeHtml(html)) return false;
    std::string text;
    bool space = false;  // white space is waiting to be written as one space
    auto breakLine = [&] {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (!text.empty() && text.back() != '\n') text += '\n';
        space = false;
    };
    size_t i = 0;
    while (i < html.size()) {
        char const c = html[i];
        if (c == '<') {
            if (html.compare(i, 4, "<!--") == 0) {
                size_t const end = html.find("-->", i + 4);
                i = end == std::string_view::npos ? html.size() : end + 3;
                continue;
            }
            size_t const close = html.find('>', i + 1);
            if (close == std::string_view::npos) break;
            std::string_view inner = html.substr(i + 1, close - i - 1);
            bool const ending = !inner.empty() && inner[0] == '/';
            if (ending) inner.remove_prefix(1);
            size_t nameEnd = 0;
            while (
                nameEnd < inner.size() &&
                (std::isalnum(static_cast<unsigned char>(inner[nameEnd])) || inner[nameEnd] == '-'))
                ++nameEnd;
            std::string const tag = Lower(inner.substr(0, nameEnd));
            i = close + 1;
            if (!ending && IsHidden(tag)) {
                std::string const endTag = "</" + tag;
                std::string const rest = Lower(html.substr(i));
                size_t const end = rest.find(endTag);
                if (end == std::string::npos) break;
                size_t const endClose = html.find('>', i + end);
                i = endClose == std::string_view::npos ? html.size() : endClose + 1;
                continue;
            }
            if (IsBlock(tag)) breakLine();
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = true;
            ++i;
            continue;
        }
        if (space && !text.empty() && text.back() != '\n') text += ' ';
        space = false;
        if (c == '&') {
            if (size_t const taken = DecodeEntity(html, i, text)) {
                i += taken;
                continue;
            }
        }
        text += c;
        ++i;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    out = AttributedString(text);
    return true;
}

}  // namespace plx::platform
