#pragma once

// Caret codes inside a note's own styled text (^title^, ^value($Name), conditional sections from
// a code holding "^if" to its matching "^endif") replaced by their values for a note, through the
// export codes. The text exporter and stretch-text links use it on a note's text for that note.
//
// The text is scanned once when the object is made; Transform and ApplyTo replace the ranges
// found in that text, so they are given the same text (a shorter text loses the ranges beyond
// its end rather than having other characters replaced). Positions count UTF-16 units.
//
// Reads notes: the caller holds what the export codes need (the document's model lock).

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/core/AttributedString.h"

namespace plx {

class Node;

class QNWTextSubstitution {
public:
    explicit QNWTextSubstitution(platform::AttributedString text);

    // A copy of the text with every code and section replaced by its value for the note.
    platform::AttributedString Transform(platform::AttributedString const& text,
                                         Node const* note) const;
    // Replaces the scanned ranges in the text, last first so earlier ranges keep their places.
    void ApplyTo(platform::AttributedString& text, Node const* note) const;
    // The value for the note of the code text in that range of String(); empty when it does
    // not parse or has no value.
    platform::AttributedString SubstitutionFor(platform::TextRange range, Node const* note) const;

    std::u16string const& String() const { return string_; }
    platform::AttributedString const& Text() const { return text_; }
    // The elements found, in text order.
    std::vector<platform::TextRange> const& Ranges() const { return ranges_; }

    // --- The scan, from a position (exposed for its cases). ---
    std::optional<size_t> NextCaret(size_t from) const;
    std::optional<platform::TextRange> NextCode(size_t from) const;
    std::optional<platform::TextRange> NextElement(size_t from) const;

private:
    bool CodeHolds(platform::TextRange code, std::u16string_view what) const;
    void Scan();

    platform::AttributedString text_;
    std::u16string string_;
    std::vector<platform::TextRange> ranges_;
};

}  // namespace plx
