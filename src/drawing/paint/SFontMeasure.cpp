/*
 * Finds or makes the installed font for a description and reads measurements from it. Figures of
 * the font itself come straight from its metrics; the size of a text comes from a TextLayout built
 * for that one question. Both go through AsNSFont and so share the cached fonts.
 */
#include "drawing/paint/SFontMeasure.h"

#include "graphics/SFont.h"
#include "graphics/SRect.h"
#include "drawing/paint/PlxFontCache.h"
#include "drawing/paint/TextLayout.h"

namespace plx::paint {

namespace {

// Measuring is bounded by nothing but the one dimension asked about.
constexpr double kUnbounded = 9999;

}  // namespace

std::shared_ptr<PlatformFont const> AsNSFont(SFont const& font) {
    PlxFontCache& cache = PlxFontCache::Shared();
    std::shared_ptr<PlatformFont const> made = cache.getFont(font);
    if (!made) {
        made = PlatformFont::Make(font.Name(), font.GetSize(), font.IsBold(), font.IsItalic());
        cache.setFont(made, font);
    }
    return made;
}

// Made anew at each call, outside the cache, and returned by value.
PlatformFont FallbackFont(SFont const& font) {
    return *PlatformFont::Make(std::string(FontSubstitution::kFallbackName), font.GetSize(),
                               font.IsBold(), font.IsItalic());
}

float Ascent(SFont const& font) { return float(AsNSFont(font)->metrics.ascent()); }

float Descent(SFont const& font) { return float(AsNSFont(font)->metrics.descent()); }

float Leading(SFont const& font) { return float(AsNSFont(font)->metrics.leading()); }

float CapHeight(SFont const& font) { return float(AsNSFont(font)->metrics.capHeight()); }

float LineHeight(SFont const& font) {
    // The shared pointer is gone after this line and the cache keeps the font alive, so nothing
    // that may empty the cache belongs before the return.
    QFontMetricsF const& metrics = AsNSFont(font)->metrics;
    return float(metrics.ascent()) + float(metrics.descent()) + float(metrics.leading());
}

double Width(SFont const& font, std::string const& text, SRect const& /*r*/) {
    // The box is as good as unlimited, so r plays no part.
    TextLayout layout(QString::fromStdString(text), *AsNSFont(font),
                      TextBox{kUnbounded, kUnbounded});
    return layout.UsedWidth();
}

double NeededHeight(SFont const& font, std::string const& text, SRect const& r) {
    TextLayout layout(QString::fromStdString(text), *AsNSFont(font),
                      TextBox{r.Width(), kUnbounded});
    return layout.UsedHeight();
}

}  // namespace plx::paint
