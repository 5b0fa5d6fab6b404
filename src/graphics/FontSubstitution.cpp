/*
 * Turns a font name into an installed family plus bold and italic flags, by matching text against
 * a fixed table. Lookup folds the whole name and tries that first; failing that, it splits at the
 * last dash, looks up the left part as a family and reads the right part as face words. If either
 * part is unknown, so is the whole name. Nothing is kept between calls.
 */
#include "graphics/FontSubstitution.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/core/Ascii.h"

namespace plx {

namespace {

constexpr char const* kSans = "Liberation Sans";
constexpr char const* kSerif = "Liberation Serif";
constexpr char const* kMono = "Liberation Mono";
constexpr char const* kWideSans = "DejaVu Sans";
constexpr char const* kWideSerif = "DejaVu Serif";
constexpr char const* kWideMono = "DejaVu Sans Mono";

// Family names folded: lower case, no blanks, no trailing "mt"/"psmt". Metric twins go to
// Liberation (Helvetica and Arial, Times, Courier); the wider humanist faces to DejaVu.
constexpr std::array<std::pair<char const*, char const*>, 60> kFamilies{{
    {"helvetica", kSans},
    {"helveticaneue", kSans},
    {"arial", kSans},
    {"arialnarrow", kSans},
    {"liberationsans", kSans},
    {"avenir", kSans},
    {"avenirnext", kSans},
    {"futura", kSans},
    {"gillsans", kSans},
    {"optima", kSans},
    {"franklingothic", kSans},
    {"myriadpro", kSans},
    {"sanfrancisco", kSans},
    {".sfnstext", kSans},
    {"systemfont", kSans},
    {"sans-serif", kSans},
    {"sansserif", kSans},
    {"lucidagrande", kWideSans},
    {"lucidasans", kWideSans},
    {"geneva", kWideSans},
    {"verdana", kWideSans},
    {"tahoma", kWideSans},
    {"trebuchetms", kWideSans},
    {"trebuchet", kWideSans},
    {"calibri", kWideSans},
    {"dejavusans", kWideSans},
    // The hand-lettered faces of the first-use hints and captions.
    {"zavozoziratext", kSans},
    {"zavozozirasquare", kSans},
    {"times", kSerif},
    {"timesnewroman", kSerif},
    {"timesroman", kSerif},
    {"liberationserif", kSerif},
    {"hoeflertext", kSerif},
    {"cochin", kSerif},
    {"palatino", kSerif},
    {"palatinolinotype", kSerif},
    {"bookantiqua", kSerif},
    {"baskerville", kSerif},
    {"garamond", kSerif},
    {"didot", kSerif},
    {"bodoni", kSerif},
    {"newyork", kSerif},
    {"serif", kSerif},
    {"georgia", kWideSerif},
    {"cambria", kWideSerif},
    {"charter", kWideSerif},
    {"dejavuserif", kWideSerif},
    {"courier", kMono},
    {"couriernew", kMono},
    {"liberationmono", kMono},
    {"americantypewriter", kMono},
    {"monospace", kMono},
    {"monaco", kWideMono},
    {"menlo", kWideMono},
    {"andalemono", kWideMono},
    {"consolas", kWideMono},
    {"sfmono", kWideMono},
    {"lucidaconsole", kWideMono},
    {"lucidasanstypewriter", kWideMono},
    {"dejavusansmono", kWideMono},
}};

std::string Fold(std::string_view text) {
    std::string folded;
    for (char c : text)
        if (!ascii::IsSpace(c)) folded += ascii::ToLower(c);
    // At most one tail goes, the longer tried first: "TimesNewRomanPSMT" must become
    // "timesnewroman", while cutting only "mt" would leave "timesnewromanps", which the table
    // lacks. A text that is nothing but a tail is not emptied.
    for (std::string_view tail : {"psmt", "mt"}) {
        if (folded.size() > tail.size() && folded.ends_with(tail)) {
            folded.resize(folded.size() - tail.size());
            break;
        }
    }
    return folded;
}

char const* FamilyFor(std::string const& folded) {
    // The comparison is exact, so table names must be stored already folded. The array's declared
    // size must equal its number of entries, since spare slots would hold null names.
    for (auto const& [name, family] : kFamilies)
        if (folded == name) return family;
    return nullptr;
}

// The traits a face name implies; nothing for a word that names no face.
std::optional<FontFace> FaceFor(std::string const& face) {
    static constexpr std::array<char const*, 14> kPlainWords{
        "regular", "roman",     "book",  "normal", "light",   "ultralight", "thin",
        "medium",  "condensed", "plain", "text",   "display", "w3",         "r"};
    FontFace result;
    // Known words are cut out of this copy, one occurrence each, and the face is accepted only if
    // nothing remains: "bolditalic" loses "bold", then "italic", and ends empty.
    std::string rest = face;
    auto take = [&rest](std::string_view word) {
        size_t at = rest.find(word);
        if (at == std::string::npos) return false;
        rest.erase(at, word.size());
        return true;
    };
    // "semibold", "demibold", "extrabold", "black" and "heavy" draw as bold.
    for (std::string_view word : {"semibold", "demibold", "extrabold", "bold", "black", "heavy"})
        if (take(word)) result.bold = true;
    // "italic" has to precede "it", which would otherwise leave "alic" behind and get the face
    // rejected.
    for (std::string_view word : {"italic", "oblique", "it"})
        if (take(word)) result.italic = true;
    // The single "r" comes last so that it cannot break up "regular" or "roman".
    for (char const* word : kPlainWords) take(word);
    // An empty face, as in "Helvetica-", passes as plain.
    if (!rest.empty()) return std::nullopt;
    return result;
}

}  // namespace

std::optional<FontFace> FontSubstitution::Lookup(std::string_view name) {
    // Trying the undivided name first lets "sans-serif", whose dash belongs to the family, match
    // its own entry.
    if (char const* family = FamilyFor(Fold(name))) return FontFace{family};
    size_t dash = name.rfind('-');
    if (dash == std::string_view::npos || dash == 0) return std::nullopt;
    char const* family = FamilyFor(Fold(name.substr(0, dash)));
    if (!family) return std::nullopt;
    std::optional<FontFace> face = FaceFor(Fold(name.substr(dash + 1)));
    // FaceFor sets only the traits, so the family is filled in here.
    if (face) face->family = family;
    return face;
}

// The dereference relies on the table holding "helveticaneue"; removing that entry would make this
// undefined behaviour.
FontFace FontSubstitution::Fallback() { return *Lookup(kFallbackName); }

}  // namespace plx
