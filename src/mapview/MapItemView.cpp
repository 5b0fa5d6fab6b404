#include "mapview/MapItemView.h"

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/QtGeometry.h"
#include "mapview/MapItemCaptionFormatter.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/PlxMap.h"
#include "widgets/PlxTextField.h"

namespace plx {

MapItemView::MapItemView(QWidget* parent)
    : platform::PView(QRectF(), parent),
      // The fields are Qt children of the view, which deletes them.
      name_(new PlxTextField(QRectF(), this)),
      subtitle_(new PlxTextField(QRectF(), this)),
      caption_(new PlxTextField(QRectF(), this)),
      geometry_(std::make_unique<MapItemGeometry>(this)),
      captionFormatter_(std::make_unique<MapItemCaptionFormatter>(this)) {
    name_->SetEditable(true);
}

MapItemView::~MapItemView() = default;

PlxMap* MapItemView::MapView() const { return dynamic_cast<PlxMap*>(parentWidget()); }

DrawingPolicy* MapItemView::GetDrawingPolicy() const {
    PlxMap* map = MapView();
    return map ? map->GetDrawingPolicy() : nullptr;
}

double MapItemView::Margin() const {
    if (!info_ || !info_->IsValid()) return kDefaultMargin;
    PlxMap* map = MapView();
    return map ? map->Margin() : kDefaultMargin;
}

SRect MapItemView::ItemBounds() const { return ToSRect(Bounds()); }
SRect MapItemView::ItemFrame() const { return ToSRect(Frame()); }

SRect MapItemView::BodyRect() const { return geometry_ ? geometry_->BodyRect() : SRect(); }
SRect MapItemView::TitleBarRect() const { return geometry_ ? geometry_->TitleBarRect() : SRect(); }

void MapItemView::ResetCursorRects() {
    if (geometry_) geometry_->ResetCursorRects();
}

}  // namespace plx
