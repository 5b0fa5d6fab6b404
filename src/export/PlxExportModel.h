#pragma once

// The options of one text, RTF, OPML or outline export: the format, the scope, titles and their
// sizes, and the outline's numbering style. Each sheet and each exporter holds one; the options
// are not saved, every sheet starts from the defaults.
//
// The outline's list markers are made here as text (the styled text has no text lists): a marker
// format names its number style ("{upper-roman}", "{decimal}", "{disc}" …) and the characters
// around it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/NodeVector.h"

namespace plx {

class Hypertext;

enum class ExportScope : int64_t { kDocument = 0, kSelection = 1 };

enum class OutlineStyle : int64_t { kHarvard = 0, kBullets = 1, kNumbers = 2, kPlain = 3 };

// What a save panel proposes and which writer an export kind uses.
enum class ExportFormat { kRTF, kDoc, kText, kOPML, kScrivener, kUnknown };

// One level's list: the marker format of the platform's text lists ("{decimal}.\t").
class TextList {
public:
    explicit TextList(std::string format) : format_(std::move(format)) {}
    std::string const& MarkerFormat() const { return format_; }
    // The marker for an item number (counting from 1): the format with its number style filled
    // in. Roman numerals past 3999 and numbers below 1 fall back to decimals.
    std::string MarkerForItemNumber(int64_t number) const;
    bool operator==(TextList const&) const = default;

private:
    std::string format_;
};

class PlxExportModel {
public:
    static constexpr char const* kRTF = "RTF";
    static constexpr char const* kDoc = "doc";
    static constexpr char const* kText = "text";
    static constexpr char const* kOPML = "OPML";
    static constexpr char const* kScrivener = "Scrivener";
    static constexpr char const* kTitleFont = "HelveticaNeue";
    static constexpr double kSmallestTitle = 12;

    std::string exportKind = kRTF;
    bool includeTitles = true;
    int64_t exportScope = int64_t(ExportScope::kDocument);
    int64_t titleSize = 16;
    int64_t subsectionSize = 2;
    bool outline = false;
    int64_t outlineType = int64_t(OutlineStyle::kHarvard);

    ExportFormat Format() const;
    // ".rtf", ".doc", ".txt", ".opml" (Scrivener too); empty for an unknown kind.
    std::string Extension() const;
    // The writer's document type: "RTF" for rich text and doc, "" for the others.
    std::string DocumentAttributes() const;
    // The whole document without its root in outline order, or the selected notes; nothing for
    // another scope. The caller holds the document's model lock.
    NodeVector ExportedNodes(Hypertext* document) const;
    // Top-level notes get titleSize, each deeper level subsectionSize less, never under 12.
    double TitleSizeFor(Node const* note) const;

    // The numbering style's list for a level (0 the outline's first).
    TextList TextListFor(int64_t level) const;
    static TextList HarvardTextListFor(int64_t level);
    static TextList BulletTextListFor(int64_t level);
    static TextList NumberedTextListFor(int64_t level);
    static TextList PlainTextListFor(int64_t level);
};

}  // namespace plx
