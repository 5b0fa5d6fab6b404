#pragma once

// What a word of the command line, or a line another process handed over, asks the program to
// open.
//
// Only text that parses as a URL of a scheme the program handles ("plenthorn" and "openplenthorn",
// however spelled) is a URL; it goes on as it came. A "file:" URL of this machine names a file.
// "javascript:", "data:" and "mailto:" URLs, and URLs of any other scheme with an authority
// ("https://…"), are refused: they are neither documents nor anything this program opens, and are
// never tried as file names. Everything else is a file's path, taken from the folder the text was
// given in, so that "a:b.plx" is the file "a:b.plx" there. Without a folder (a line from another
// process, which sends absolute paths) a relative path is refused. Text holding a NUL byte is
// refused: a path would end at it.

#include <string>
#include <string_view>

namespace plx {

struct LaunchArgument {
    enum class Kind { kURL, kFile, kRefused };

    Kind kind = Kind::kRefused;
    // The URL as given, or the file's absolute path; for a refusal, why.
    std::string text;

    static LaunchArgument Read(std::string_view text, std::string const& folder);
};

}  // namespace plx
