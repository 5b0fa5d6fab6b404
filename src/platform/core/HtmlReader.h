#pragma once

// Turns an HTML page into styled text: its readable text in reading order, paragraphs and line
// breaks kept, entities decoded. It loads nothing and runs nothing: scripts, styles, images and
// other resources are dropped, never fetched.

#include <string_view>

#include "platform/core/AttributedString.h"

namespace plx::platform {

class HtmlReader {
public:
    // Whether the bytes read as an HTML page (markup before any text); false leaves `out` as it
    // was.
    static bool LooksLikeHtml(std::string_view bytes);
    static bool Read(std::string_view html, AttributedString& out);
};

}  // namespace plx::platform
