#pragma once

// The named character references of HTML: the text each stands for, and whether a page may write
// it without the closing semicolon (the older names of the Latin-1 range).

#include <string_view>

namespace plx::platform {

struct HtmlEntity {
    std::string_view name;  // without "&" and ";"
    std::string_view text;  // UTF-8
    bool withoutSemicolon;
};

// The entity of exactly that name (case-sensitive); null when there is none.
HtmlEntity const* FindHtmlEntity(std::string_view name);
// The longest entity that may go without a semicolon and begins `text`; null when none does.
HtmlEntity const* FindHtmlEntityPrefix(std::string_view text);

}  // namespace plx::platform
