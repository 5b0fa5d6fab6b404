#include "mapview/MapItemPart.h"

#include "mapview/MapItemBodyPart.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapItemPrototypeTabPart.h"

namespace plx {

namespace {
MapItemPart::Factory& InstalledFactory() {
    static MapItemPart::Factory factory;
    return factory;
}
}  // namespace

std::unique_ptr<MapItemPart> MapItemPart::For(int code, MapItemView* item) {
    if (auto const& factory = InstalledFactory()) return factory(code, item);
    if (code == static_cast<int>(ItemPartCode::kBody)) return std::make_unique<MapItemBodyPart>(item);
    if (code == static_cast<int>(ItemPartCode::kTitleBar))
        return std::make_unique<MapItemBodyPart>(item, ItemPartCode::kTitleBar);
    if (code == static_cast<int>(ItemPartCode::kPrototypeTab)) {
        return std::make_unique<MapItemPrototypeTabPart>(item);
    }
    return std::make_unique<MapItemPart>(code);
}

void MapItemPart::SetFactory(Factory factory) { InstalledFactory() = std::move(factory); }

}  // namespace plx
