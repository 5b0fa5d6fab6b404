#pragma once

// Writes styled text as RTF 1.x that other programs read: a font table, a colour table, character
// formatting per run, paragraph formatting per paragraph, links as HYPERLINK fields, and every
// character outside ASCII as \uN with a one-byte fallback.
//
// What RTF cannot carry is rounded or dropped: sizes to half points, lengths to twips, colours to
// eight bits per channel without alpha, line breaks to \par (read back as line feeds), a positive
// tail indent, and different paragraph styles inside one paragraph (the first character's wins).
// Attachments are dropped from plain RTF; for RTFD the writer leaves a placeholder
// ({\*\plxattachment N}, N counting from 0) and hands the files back in order.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/AttributedString.h"

namespace plx::platform {

class RtfWriter {
public:
    static std::string Write(const AttributedString& text);
    // As Write, but attachments become placeholders and are appended to `attachments`.
    static std::string WriteWithAttachments(
        const AttributedString& text,
        std::vector<std::shared_ptr<const TextAttachment>>* attachments);
};

}  // namespace plx::platform
