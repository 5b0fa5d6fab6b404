/*
 * Keeps made fonts in one map, so a description is resolved once until the map is emptied. Callers
 * use Get, which looks up and makes in one step, or pair getFont with setFont; both ways store
 * through Keep, which holds the limit. Fonts are shared, so one handed out outlives its entry.
 */
#include "drawing/paint/PlxFontCache.h"

#include "graphics/SFont.h"
#include "drawing/paint/PlatformFont.h"
#include "platform/core/MainQueue.h"

namespace plx {

PlxFontCache& PlxFontCache::Shared() {
    static PlxFontCache cache;
    return cache;
}

std::shared_ptr<PlatformFont const> PlxFontCache::getFont(SFont const& font) const {
    platform::AssertMainThread();
    auto at = fonts_.find(Key{font.Name(), font.GetSize(), font.IsBold(), font.IsItalic()});
    return at == fonts_.end() ? nullptr : at->second;
}

void PlxFontCache::setFont(std::shared_ptr<PlatformFont const> made, SFont const& font) {
    Keep(Key{font.Name(), font.GetSize(), font.IsBold(), font.IsItalic()}, std::move(made));
}

std::shared_ptr<PlatformFont const> PlxFontCache::Get(std::string const& name, double size,
                                                      bool bold, bool italic) {
    platform::AssertMainThread();
    Key key{name, size, bold, italic};
    auto at = fonts_.find(key);
    if (at != fonts_.end()) return at->second;
    auto made = PlatformFont::Make(name, size, bold, italic);
    Keep(std::move(key), made);
    return made;
}

void PlxFontCache::Keep(Key key, std::shared_ptr<PlatformFont const> made) {
    platform::AssertMainThread();
    if (!made) return;
    // Checked before the insert, so the count never passes kLimit; storing under a key already
    // present empties a full map too.
    if (fonts_.size() >= kLimit) fonts_.clear();
    fonts_[std::move(key)] = std::move(made);
}

}  // namespace plx
