#pragma once

// The one table that turns the font names documents carry ("Helvetica", "HelveticaNeue-Bold",
// "Lucida Grande", "Times", "Courier", "HoeflerText-Regular", ...) into the families installed
// with the program (Liberation Sans, Serif and Mono; DejaVu Sans, Serif and Sans Mono), with the
// traits a face name implies ("-Bold", "-Italic", "-Oblique", "-BoldItalic" ...).
//
// Documents keep their own names; a name becomes an installed family only where a real font is
// made, and new preferences only name fonts this table knows. scripts/deps installs the families.

#include <optional>
#include <string>
#include <string_view>

namespace plx {

struct FontFace {
    std::string family;
    bool bold = false;
    bool italic = false;
    friend bool operator==(FontFace const&, FontFace const&) = default;
};

class FontSubstitution {
public:
    // The name every unknown name falls back to.
    static constexpr std::string_view kFallbackName = "HelveticaNeue";

    // The installed family and the traits of the face the name implies; nothing for a name the
    // table does not know. Blanks, letter case and a trailing "MT" or "PSMT" of the family part
    // do not matter ("Lucida Grande", "LucidaGrande", "ArialMT"); the part after the last "-"
    // names the face.
    static std::optional<FontFace> Lookup(std::string_view name);
    static bool Knows(std::string_view name) { return Lookup(name).has_value(); }
    // Lookup of kFallbackName.
    static FontFace Fallback();
};

}  // namespace plx
