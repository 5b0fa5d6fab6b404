#pragma once

// The painter of an adornment: a translucent shape (a quarter of its opacity with a picture or
// inside a container, else three eighths, unless the view shows adornments opaque), its picture
// clipped to the shape, its grid over both, and among a selected adornment's controls the lock,
// sticky and grid widgets below its badge.
//
// Main thread only.

#include "mapdraw/MapScribe.h"
#include "mapdraw/PlxGridScribe.h"

namespace plx {

class PNGImage;

class AdornmentScribe : public MapScribe {
public:
    // The badge needs a frame at least this wide and high.
    static constexpr double kLeastBadgeFrame = 40.0;

    AdornmentScribe(MapDrawingPolicy const* policy, LayoutInfo const* info, SRect const& rect,
                    LayoutMap& map, bool selected, bool keyWindow);

    SRect TitleBarRect() const override;
    SRect BadgeRect() const override;
    SRect GridWidgetRect(SRect const& r) const override;
    SRect StickyWidgetRect(SRect const& r) const override;
    SRect LockWidgetRect(SRect const& r) const override;
    double AdornmentOpacity() const;

protected:
    void DrawBody() override;
    void DrawTitle() override;
    void DrawAdditionalControls() override;
    PColor BorderColor() const override;

    virtual void DrawSticky();
    virtual void DrawLock();
    virtual PNGImage& GetLockImage() const;
    virtual PNGImage& GetStickyImage() const;
    virtual void DrawShapeBody(Shape& shape);
    virtual void DrawGridWidget();

private:
    // The badge rectangle moved down by drop for a selected adornment: none when it no longer
    // fits, the all-zero rectangle for a record that is not an adornment's.
    SRect WidgetBelowBadge(double drop) const;

    PlxGridScribe grid_;
};

}  // namespace plx
