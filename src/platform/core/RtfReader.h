#pragma once

// Reads RTF as other programs write it into styled text: fonts and their character sets, colours,
// bold, italic, underline, strikethrough, sizes, paragraph formatting, \uN with \ucN fallbacks,
// \'hh in the document's code page (ICU converters), HYPERLINK fields as links. Destinations it
// does not know (and every \* group it does not know) are skipped; unknown control words are
// ignored, so their text is kept.
//
// Outside input: the reader never throws, never recurses, limits group nesting and table sizes,
// and reads what it can of damaged data (unbalanced braces, cut-off files).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AttributedString.h"

namespace plx::platform {

class RtfReader {
public:
    struct Result {
        bool readable = false;  // the data is RTF; the text holds what could be read of it
        bool complete = false;  // nothing was found damaged or cut short
        std::string message;    // what was wrong, for the log; empty when complete
        explicit operator bool() const { return readable; }
    };

    static Result Read(std::string_view data, AttributedString& text);
    // RTF written for RTFD: the placeholder {\*\plxattachment N} becomes one attachment character
    // carrying file N; placeholders without a file are dropped.
    static Result Read(std::string_view data,
                       const std::vector<std::shared_ptr<const TextAttachment>>& attachments,
                       AttributedString& text);
    // RTF of a package whose pictures lie beside it: each {\NeXTGraphic name ...} group asks
    // `fileNamed` for the file of that name (trimmed of blanks); a file it answers becomes one
    // attachment character, and the sign that follows such a group is dropped either way.
    using GraphicFiles = std::function<std::shared_ptr<const TextAttachment>(std::string const& name)>;
    static Result Read(std::string_view data, GraphicFiles const& fileNamed, AttributedString& text);
};

}  // namespace plx::platform
