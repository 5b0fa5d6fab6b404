#include "platform/core/MessageName.h"

#include <vector>

namespace plx::platform {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // …
// Of the characters kept, those from the end: enough for a file's extension and a little more.
constexpr std::size_t kKeptAtEnd = 19;

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where each character of the text starts, up to `most` of them from the front.
std::vector<std::size_t> Starts(std::string_view text, std::size_t most) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size() && starts.size() < most; ++i)
        if (!IsContinuation(text[i])) starts.push_back(i);
    return starts;
}

// Where the last `count` characters begin; 0 when the text has no more than that.
std::size_t StartOfLast(std::string_view text, std::size_t count) {
    std::size_t i = text.size();
    while (i > 0 && count > 0) {
        --i;
        if (!IsContinuation(text[i])) --count;
    }
    return i;
}

std::string OneLine(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return out;
}

}  // namespace

std::string MessageName::Shortened(std::string_view name) {
    std::vector<std::size_t> const starts = Starts(name, kLongest + 1);
    if (starts.size() <= kLongest) return OneLine(name);
    std::size_t const front = kLongest - 1 - kKeptAtEnd;
    std::string shown = OneLine(name.substr(0, starts[front]));
    shown += kEllipsis;
    shown += OneLine(name.substr(StartOfLast(name, kKeptAtEnd)));
    return shown;
}

std::string MessageName::Quoted(std::string_view name) {
    return "\xE2\x80\x9C" + Shortened(name) + "\xE2\x80\x9D";
}

}  // namespace plx::platform
