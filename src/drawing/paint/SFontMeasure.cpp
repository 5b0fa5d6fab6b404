// The measuring members of SFont (declared with the description in drawing/SFont.h).

#include "drawing/SFont.h"
#include "drawing/SRect.h"
#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/PlxFontCache.h"
#include "drawing/paint/TextLayout.h"

namespace plx {

namespace {

// Measuring is bounded by nothing but the one dimension asked about.
constexpr double kUnbounded = 9999;

}  // namespace

PlatformFont const& SFont::AsNSFont() const {
    if (platform_) return *platform_;
    PlxFontCache& cache = PlxFontCache::Shared();
    platform_ = cache.getFont(*this);
    if (!platform_) {
        platform_ = PlatformFont::Make(name_, size_, IsBold(), IsItalic());
        cache.setFont(platform_, *this);
    }
    return *platform_;
}

PlatformFont SFont::FallbackFont() const {
    return *PlatformFont::Make(std::string(FontSubstitution::kFallbackName), size_, IsBold(),
                               IsItalic());
}

float SFont::Ascent() const { return float(AsNSFont().metrics.ascent()); }

float SFont::Descent() const { return float(AsNSFont().metrics.descent()); }

float SFont::Leading() const { return float(AsNSFont().metrics.leading()); }

float SFont::CapHeight() const { return float(AsNSFont().metrics.capHeight()); }

float SFont::LineHeight() const { return Ascent() + Descent() + Leading(); }

double SFont::Width(std::string const& text, SRect const& /*r*/) const {
    TextLayout layout(QString::fromStdString(text), AsNSFont(), TextBox{kUnbounded, kUnbounded});
    return layout.UsedWidth();
}

double SFont::NeededHeight(std::string const& text, SRect const& r) const {
    TextLayout layout(QString::fromStdString(text), AsNSFont(), TextBox{r.Width(), kUnbounded});
    return layout.UsedHeight();
}

}  // namespace plx
