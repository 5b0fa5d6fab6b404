#include "drawing/layout/NullLayoutInfo.h"

#include "graphics/PStyle.h"

namespace plx {

SFont NullLayoutInfo::ChartFont() const { return SFont(PStyle::kDefaultFontName, 12); }

STime NullLayoutInfo::GetDate(std::string const&) const { return STime::Never(); }

TreemapInfo const& NullLayoutInfo::Treemap() const {
    static TreemapInfo const none;
    return none;
}

// Writes through the reference land in a scratch record that is cleared on every call, so the
// shared null record keeps no weights.
TreemapInfo& NullLayoutInfo::Treemap() {
    static TreemapInfo scratch;
    scratch = TreemapInfo{};
    return scratch;
}

}  // namespace plx
