#pragma once

// A received URL split into its parts by RFC 3986's grammar: scheme ":" ["//" authority] path
// ["?" query] ["#" fragment]. Text without a valid scheme is no URL and has no parts.
//
// The host is the authority without any user information, kept exactly as written (case and all):
// it is a document's name, and a name may hold a ":", so no port is split off. `Docname`, `Path`
// and `Fragment` are percent-decoded once; a part whose escapes are broken or that decodes to
// bad UTF-8 is absent. The query is handed on still encoded: its reader decodes it, once.

#include <optional>
#include <string>
#include <string_view>

namespace plx {

class PlxAppleScriptURL {
public:
    explicit PlxAppleScriptURL(std::string_view text);

    bool IsURL() const { return scheme_.has_value(); }
    std::optional<std::string> const& Scheme() const { return scheme_; }
    std::optional<std::string> Docname() const;
    std::optional<std::string> Path() const;
    std::optional<std::string> const& RawQuery() const { return query_; }
    std::optional<std::string> Fragment() const;

    // Each "%" with two hexadecimal digits is one byte; the result must be valid UTF-8.
    static std::optional<std::string> PercentDecode(std::string_view text);

private:
    std::optional<std::string> scheme_;
    std::optional<std::string> host_;
    std::optional<std::string> path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

}  // namespace plx
