#pragma once

// The text of a Word document (docx): the zip archive's "word/document.xml" read through
// XMLReader (expat's limits, no external entities), one line per paragraph, with tabs, line
// breaks, bold, italic, underline and strikethrough. Deleted text, field codes, pictures and
// text boxes are left out; styles are not followed.
//
// Outside input: the archive is read from memory, only the one entry is unpacked, never more than
// kMaxDocumentBytes of it; the XML may hold at most kMaxElements elements; the tree is walked
// without recursion. Nothing throws.
//
// Stateless; any thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/AttributedString.h"

namespace plx {

class DocxText {
public:
    static constexpr std::size_t kMaxDocumentBytes = 32u * 1024u * 1024u;
    // Elements of the document's XML; a tree of this many stays within a few hundred megabytes.
    static constexpr std::int64_t kMaxElements = 1'000'000;

    struct Limits {
        std::size_t documentBytes = kMaxDocumentBytes;
        std::int64_t elements = kMaxElements;
    };

    // Nothing when the bytes are no zip archive, lack the document entry, unpack to more than
    // the limit, or the entry is not well-formed XML within its limit of elements.
    static std::optional<platform::AttributedString> Read(std::string_view archive);
    static std::optional<platform::AttributedString> Read(std::string_view archive,
                                                          Limits const& limits);
    // The XML layer alone: the text of a "document.xml".
    static std::optional<platform::AttributedString> FromDocumentXml(std::string_view xml);
    static std::optional<platform::AttributedString> FromDocumentXml(std::string_view xml,
                                                                     Limits const& limits);
};

}  // namespace plx
