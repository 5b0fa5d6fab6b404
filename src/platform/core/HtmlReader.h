#pragma once

// Turns an HTML page into styled text, the way the platform's HTML reading did: the readable text
// in reading order, one paragraph per block, with bold, italic, underline, struck-out and
// monospaced text, headings in larger bold type, list items behind a tab, their marker ("•", "◦",
// "▪" by depth, or the item's number) and a tab, table cells divided by tabs, and links. Entities
// are decoded (the whole named table of HTML, numbers, and the Latin-1 names written without a
// semicolon).
//
// It loads nothing and runs nothing: scripts, styles, images, frames and other resources are
// dropped, never fetched. Links keep only web and mail addresses (http, https, ftp, mailto);
// others ("javascript:", "file:", "data:" …) leave their text unlinked. Relative links are made
// absolute against the page's address when it is given.
//
// Bytes are decoded by the character set the caller names (from the response), else the one the
// page declares in its first 1024 bytes, else UTF-8; bytes that do not decode become U+FFFD.
//
// Stateless; any thread.

#include <string>
#include <string_view>

#include "platform/core/AttributedString.h"

namespace plx::platform {

class HtmlReader {
public:
    struct Source {
        // The page's own address, for relative links; empty leaves them as written.
        std::string url;
        // A character set name (the "charset" of the response's content type); empty for none.
        std::string charset;
    };

    // Whether the bytes read as an HTML page (markup before any text).
    static bool LooksLikeHtml(std::string_view bytes);
    // False, leaving `out` as it was, when the bytes do not look like a page.
    static bool Read(std::string_view html, AttributedString& out);
    static bool Read(std::string_view html, AttributedString& out, Source const& source);
    // Reads the bytes as a page whatever they look like (the response said it is one).
    static AttributedString Convert(std::string_view html, Source const& source);

    // The "charset" parameter of a content type ("text/html; charset=ISO-8859-1"); empty when
    // there is none.
    static std::string CharsetOf(std::string_view contentType);
    // Bytes in the named character set as UTF-8. An empty or unknown name reads them as UTF-8;
    // the names browsers treat as Windows-1252 (Latin-1, ASCII) are read as Windows-1252.
    static std::string ToUtf8(std::string_view bytes, std::string_view charset);
    // The address `reference` names from the page at `base` (either may be empty).
    static std::string ResolveUrl(std::string_view base, std::string_view reference);
};

}  // namespace plx::platform
