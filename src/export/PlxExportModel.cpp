/*
 * Turns the chosen export options into the values a writer needs: format, file extension, notes to
 * export, title sizes and list markers. Format() reads the kind string, and Extension and
 * DocumentAttributes branch on its answer rather than on the string. For an outline, TextListFor
 * picks a TextList by style and level, and that list's MarkerForItemNumber fills in the number
 * through the helpers at the top. Scope and style are plain integers, so values outside their
 * enums can arrive and have a defined result.
 */
#include "export/PlxExportModel.h"

#include <array>
#include <charconv>
#include <utility>

#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "model/NodeFacade.h"

namespace plx {

namespace {

std::string MarkerDecimal(int64_t number) {
    // The longest int64_t, -9223372036854775808, takes 20 characters, so the conversion always
    // fits. to_chars writes no terminating zero, which is why the string is built from the two
    // pointers.
    char buffer[24];
    auto const end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    return std::string(buffer, end);
}

std::string MarkerRoman(int64_t number, bool upper) {
    // The table has no numeral above "m" and the loop adds nothing for zero or less, so numbers
    // outside 1 to 3999 are written as decimals.
    if (number < 1 || number > 3999) return MarkerDecimal(number);
    static constexpr std::array<std::pair<int, char const*>, 13> kNumerals{{{1000, "m"},
                                                                            {900, "cm"},
                                                                            {500, "d"},
                                                                            {400, "cd"},
                                                                            {100, "c"},
                                                                            {90, "xc"},
                                                                            {50, "l"},
                                                                            {40, "xl"},
                                                                            {10, "x"},
                                                                            {9, "ix"},
                                                                            {5, "v"},
                                                                            {4, "iv"},
                                                                            {1, "i"}}};
    std::string result;
    // Largest value first, with the subtractive pairs as entries of their own: 1994 takes "m" (994
    // left), "cm" (94), "xc" (4) and "iv" (0), giving "mcmxciv". Sorting the table differently
    // would break this.
    for (auto const& [value, letters] : kNumerals)
        while (number >= value) {
            result += letters;
            number -= value;
        }
    if (upper)
        for (char& c : result) c = char(c - 'a' + 'A');
    return result;
}

// a … z, then aa … zz, as lists count past the alphabet.
std::string MarkerLatin(int64_t number, bool upper) {
    if (number < 1) return MarkerDecimal(number);
    // The letter repeats rather than counting in base 26: 26 gives "z", 27 gives "aa", 28 "bb" and
    // 53 "aaa". Subtracting 1 first keeps 26 on "z" instead of wrapping to "a".
    char const letter = char((upper ? 'A' : 'a') + (number - 1) % 26);
    return std::string(size_t((number - 1) / 26 + 1), letter);
}

std::string MarkerNumberIn(std::string_view style, int64_t number) {
    if (style == "upper-roman") return MarkerRoman(number, true);
    if (style == "lower-roman") return MarkerRoman(number, false);
    if (style == "upper-latin" || style == "upper-alpha") return MarkerLatin(number, true);
    if (style == "lower-latin" || style == "lower-alpha") return MarkerLatin(number, false);
    // The bullet styles ignore the number. A style name not listed here ends in the decimal
    // fallback below.
    if (style == "disc") return "\u2022";
    if (style == "circle") return "\u25E6";
    if (style == "hyphen") return "\u2043";
    if (style == "square") return "\u25AA";
    return MarkerDecimal(number);
}

}  // namespace

// Only the first "{…}" is replaced. For "{upper-roman}." and 4, the braces are at 0 and 12, the
// style between them gives "IV", and the result is "IV.". A format without a complete pair of
// braces, such as the plain style's tab, comes back unchanged for every number.
std::string TextList::MarkerForItemNumber(int64_t number) const {
    size_t const open = format_.find('{');
    size_t const close = open == std::string::npos ? open : format_.find('}', open);
    if (close == std::string::npos) return format_;
    return format_.substr(0, open) +
           MarkerNumberIn(std::string_view(format_).substr(open + 1, close - open - 1), number) +
           format_.substr(close + 1);
}

ExportFormat PlxExportModel::Format() const {
    // The kinds are compared by exact spelling, case included, so "rtf" would be unknown.
    if (exportKind == kRTF) return ExportFormat::kRTF;
    if (exportKind == kDoc) return ExportFormat::kDoc;
    if (exportKind == kText) return ExportFormat::kText;
    if (exportKind == kOPML) return ExportFormat::kOPML;
    if (exportKind == kScrivener) return ExportFormat::kScrivener;
    return ExportFormat::kUnknown;
}

std::string PlxExportModel::Extension() const {
    switch (Format()) {
        case ExportFormat::kRTF: return ".rtf";
        case ExportFormat::kDoc: return ".doc";
        case ExportFormat::kText: return ".txt";
        case ExportFormat::kOPML:
        case ExportFormat::kScrivener: return ".opml";
        case ExportFormat::kUnknown: break;
    }
    return {};
}

std::string PlxExportModel::DocumentAttributes() const {
    ExportFormat const format = Format();
    // Doc shares the RTF type because TextExporter::FileContents writes RTF for it too; only the
    // extension differs.
    return format == ExportFormat::kRTF || format == ExportFormat::kDoc ? "RTF" : "";
}

NodeVector PlxExportModel::ExportedNodes(Hypertext* document) const {
    HypertextFacade const facade(document);
    if (facade.Invalid()) return {};
    switch (ExportScope(exportScope)) {
        case ExportScope::kDocument: {
            Node* root = facade.Root();
            // The root is left out by comparing pointers, so its children are still collected.
            return facade.Collect([root](Node* note) { return note != root; });
        }
        case ExportScope::kSelection: return facade.SelectedNodes();
    }
    return {};
}

double PlxExportModel::TitleSizeFor(Node const* note) const {
    // Starts one step too large because the loop takes a step off for the note itself. With the
    // defaults, 18 becomes 16 for a top-level note, 14 and 12 for the next two levels, and then
    // stays at 12. The root, or a null note, skips the loop and gets 18.
    double size = double(titleSize + subsectionSize);
    for (Node const* at = note; at && at->IsValid() && !NodeFacade(at).IsRoot();
         at = at->Father()) {
        size -= double(subsectionSize);
        if (size < kSmallestTitle) return kSmallestTitle;
    }
    return size;
}

TextList PlxExportModel::TextListFor(int64_t level) const {
    switch (OutlineStyle(outlineType)) {
        case OutlineStyle::kHarvard: return HarvardTextListFor(level);
        case OutlineStyle::kBullets: return BulletTextListFor(level);
        case OutlineStyle::kPlain: return PlainTextListFor(level);
        // Numbers share the return below with any value outside the enum, so an unknown style is
        // numbered.
        case OutlineStyle::kNumbers: break;
    }
    return NumberedTextListFor(level);
}

TextList PlxExportModel::HarvardTextListFor(int64_t level) {
    switch (level) {
        case 0: return TextList("{upper-roman}.\t");
        case 1: return TextList("{upper-latin}.\t");
        case 3: return TextList("{lower-latin}.\t");
        case 4: return TextList("{lower-roman}.\t");
        // Level 2 is decimal by design of the sequence I, A, 1, a, i; levels past 4 are decimal as
        // well.
        default: return TextList("{decimal}.\t");
    }
}

TextList PlxExportModel::BulletTextListFor(int64_t level) {
    if (level <= 0) return TextList("{disc}\t");
    return TextList(level <= 2 ? "{circle}\t" : "{hyphen}\t");
}

TextList PlxExportModel::NumberedTextListFor(int64_t) { return TextList("{decimal}.\t"); }

TextList PlxExportModel::PlainTextListFor(int64_t) { return TextList("\t"); }

}  // namespace plx
