/*
 * Builds text styles from plain values and converts stored alignment numbers. Helvetica and
 * LinkStyle both go through CreateStyleFor, and LinkStyle alone keeps state, its most recent
 * style.
 */
#include "graphics/PStyle.h"

#include "platform/core/MainQueue.h"

namespace plx {

Alignment AlignmentFromNumber(int n) {
    // Testing values instead of casting keeps a stray number such as 7 from becoming an Alignment
    // without a name.
    if (n == -1) return Alignment::Right;
    if (n == 1) return Alignment::Center;
    return Alignment::Left;
}

PStyle::PStyle() = default;

void PStyle::SetTraits(TextTraits traits) {
    bold_ = traits.bold;
    italic_ = traits.italic;
    strike_ = traits.strike;
}

std::unique_ptr<PStyle> PStyle::CreateStyleFor(std::string const& name, double size,
                                               PColor const& colour, TextTraits traits,
                                               Alignment alignment, double spacing) {
    auto style = std::make_unique<PStyle>();
    style->fontName_ = name;
    style->size_ = size;
    style->colour_ = colour;
    style->SetTraits(traits);
    style->alignment_ = alignment;
    style->spacing_ = spacing;
    return style;
}

std::unique_ptr<PStyle> PStyle::Helvetica(double size) {
    return CreateStyleFor(kDefaultFontName, size, PColor::Black(), {}, Alignment::Left, 0.0);
}

std::shared_ptr<PStyle const> PStyle::LinkStyle(double size, PColor const& colour) {
    platform::AssertMainThread();
    static std::shared_ptr<PStyle const> shared;
    // Colours compare with their opacity. A mismatch replaces the pointer and leaves the old style
    // untouched, so alternating between two sizes builds a new style on each call.
    if (!shared || shared->Size() != size || shared->Color() != colour)
        shared = CreateStyleFor(kDefaultFontName, size, colour, {}, Alignment::Left, 0.0);
    return shared;
}

}  // namespace plx
