#pragma once

// A file's or URL's name as a message shows it. A name may come from anywhere (another process, a
// document, a file system) and be of any length, and a message box lays out all of its text: a
// name longer than kLongest characters keeps its beginning and its end (where the extension is)
// around one "…". Cuts fall between characters, never inside one's UTF-8 bytes; line breaks and
// other control characters show as blanks, so that a name is one line.
//
// Every message that names a file or a URL goes through here.

#include <cstddef>
#include <string>
#include <string_view>

namespace plx::platform {

class MessageName {
public:
    // Characters (code points) a shown name holds at most, the ellipsis included.
    static constexpr std::size_t kLongest = 60;

    static std::string Shortened(std::string_view name);
    // Shortened, between curly quotes.
    static std::string Quoted(std::string_view name);
};

}  // namespace plx::platform
