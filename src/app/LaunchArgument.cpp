/*
 * Sorts one piece of text into a URL to pass on, a file's path, or a refusal with its reason.
 * Read() works by elimination: the tests return as soon as they settle the matter, and what is
 * left at the end is taken as a file name. Nothing here looks at the disk, so a kFile result may
 * name a file that does not exist.
 */
#include "app/LaunchArgument.h"

#include <array>
#include <filesystem>
#include <optional>

#include "app/PlxAppleScriptURL.h"
#include "platform/core/Ascii.h"

namespace plx {

namespace {

constexpr std::array<std::string_view, 2> kHandledSchemes = {"plenthorn", "openplenthorn"};
// Schemes that name no place at all: what they hold is code, data or an address to write to.
constexpr std::array<std::string_view, 3> kRefusedSchemes = {"javascript", "data", "mailto"};

bool OneOf(std::string_view word, auto const& words) {
    for (std::string_view each : words)
        if (word == each) return true;
    return false;
}

std::string Lowered(std::string text) {
    for (char& c : text) c = ascii::ToLower(c);
    return text;
}

LaunchArgument Refused(std::string why) { return {LaunchArgument::Kind::kRefused, std::move(why)}; }

LaunchArgument File(std::string_view path, std::string const& folder) {
    std::filesystem::path const given{std::string(path)};
    if (given.is_absolute()) return {LaunchArgument::Kind::kFile, given.string()};
    if (folder.empty()) return Refused("not an absolute path");
    // The two are joined but not tidied: "../a.plx" in "/home/u" becomes "/home/u/../a.plx".
    return {LaunchArgument::Kind::kFile, (std::filesystem::path(folder) / given).string()};
}

}  // namespace

LaunchArgument LaunchArgument::Read(std::string_view text, std::string const& folder) {
    if (text.empty()) return Refused("empty");
    if (text.find('\0') != std::string_view::npos) return Refused("holds a NUL");
    PlxAppleScriptURL const url(text);
    if (!url.IsURL()) return File(text, folder);
    std::string const scheme = Lowered(*url.Scheme());
    if (OneOf(scheme, kHandledSchemes)) return {Kind::kURL, std::string(text)};
    if (OneOf(scheme, kRefusedSchemes)) return Refused("a " + scheme + " URL");
    if (scheme == "file") {
        std::optional<std::string> const host = url.Docname();
        std::optional<std::string> const path = url.Path();
        if (host && *host != "localhost") return Refused("a file of another machine");
        // The NUL test at the top saw only the URL's text; this one looks at the path taken from
        // it.
        if (!path || path->empty() || path->find('\0') != std::string::npos)
            return Refused("a file URL without a path");
        return File(*path, folder);
    }
    // "scheme://" is a URL's own form; a path rarely holds it, and "a:b" is a name.
    if (text.substr(scheme.size() + 1, 2) == "//") return Refused("a " + scheme + " URL");
    // For "a:b.plx" with the scheme "a", the two characters after the colon are "b.", so it ends
    // here as a name.
    return File(text, folder);
}

}  // namespace plx
