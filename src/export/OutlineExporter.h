#pragma once

// The document's note titles as an indented outline in one rich-text, doc or plain-text file: a
// line per note, tabs for its depth, a list marker in the chosen numbering style, in the note's
// own name font and size, bold, struck through and, for aliases, italic. The markers are written
// into the text; the paragraph style carries 16 tab stops every 36 points.

#include "export/TextExporter.h"

namespace plx {

class OutlineExporter : public TextExporter {
public:
    static constexpr int kTabStops = 16;
    static constexpr double kTabInterval = 36;
    static constexpr double kBaseSize = 16;

    explicit OutlineExporter(Hypertext* document);
    ~OutlineExporter() override;

    void ExportDocument() override;
    platform::AttributedString ExportedString() override;
    platform::AttributedString TitleString(Node const* note) const override;

    // One tab for the note and one per ancestor below the root.
    virtual std::string Indents(Node const* note) const;
    virtual platform::TextAttributes StyleFor(Node const* note) const;
    // The lists of the levels 0 … depth − 1.
    virtual std::vector<TextList> TextListFor(int64_t depth) const;
};

}  // namespace plx
