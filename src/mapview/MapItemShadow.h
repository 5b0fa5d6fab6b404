#pragma once

// The drop shadow of a note's item view and the blur behind its title. The item view paints the
// shadow in its margin before the note: the body's outline, offset right and down by the note's
// shadow distance, blurred by its shadow blur, in its shadow colour at half opacity. Both are
// recomputed only when their inputs change; blurred shadows are kept for every item view, since
// notes of one size and look cast the same one.
//
// ShadowDistance, ShadowBlur and Border come from documents: values that are not numbers count as
// 0, and distance and blur are kept to half the item's margin, so the shadow stays inside the item
// view and its scratch image is never larger than the view (nor than kMaxImageSide a side).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include <QImage>
#include <QPainterPath>

#include "drawing/layout/DrawingPolicy.h"
#include "graphics/PColor.h"
#include "mapview/MapItemHelper.h"

class QPainter;

namespace plx {

// What the shadow looks like, in the item view's coordinates.
struct ItemShadowLook {
    PColor colour;
    double offset = 0;  // right and down
    double radius = 0;
    double opacity = 0.5;
    QPainterPath path;
    bool operator==(ItemShadowLook const& other) const {
        return colour == other.colour && offset == other.offset && radius == other.radius &&
               opacity == other.opacity && path == other.path;
    }
};

class MapItemShadow : public MapItemHelper {
public:
    static constexpr double kOpacity = 0.5;
    static constexpr int kMaxImageSide = 4096;
    // Blurred shadows kept for all item views, and the largest kept (in pixels).
    static constexpr int kKeptShadows = 32;
    static constexpr std::int64_t kKeptPixels = 256 * 1024;

    using MapItemHelper::MapItemHelper;

    // Sets or clears the shadow from the record; leaves it as it was when the policy draws no
    // shadows or there is no record.
    void WithShadow();
    // None when the note casts no shadow.
    std::optional<ItemShadowLook> const& Look() const { return look_; }
    // Paints the shadow (the item view's painter, in its coordinates).
    void Paint(QPainter& painter, QSizeF const& viewSize);
    // What Paint would draw, when that comes down to a part of the kept shadow at a device
    // pixel, drawn plainly within the view; none otherwise (Paint draws it then).
    std::optional<DevicePicture> KeptPicture(QPainter const& painter, QSizeF const& viewSize);

    // A helper for the same item view with the same blurred flag.
    std::unique_ptr<MapItemShadow> Copy() const;

    // Blurs the title when the note's bevel asks for it and the note is not selected.
    void UpdateFilters();
    void Unblur();
    bool Blurred() const { return blurred_; }
    void SetBlurred(bool blurred) { blurred_ = blurred; }
    // The title blur's radius: Border × 6 at map scale 32; 0 while not blurred.
    double TitleBlurRadius() const { return blurred_ ? titleRadius_ : 0.0; }

    // How many blurred shadows were made since the kept ones were last forgotten (tests).
    static int Made();
    static void ForgetKept();

    // Box-blurs an image of alpha values three times, close to a Gaussian of that radius.
    static void BlurAlpha(QImage& alpha, double radius);
    // The same for every channel of an area of a 32-bit image.
    static void BlurArea(QImage& image, QRect const& area, double radius);

private:
    void Clear() { look_.reset(); }
    // Whether the shadow blurs at this size; painting one that does not fills its outline.
    bool Blurs(QSize size) const;
    // Makes the image the kept or a new blurred shadow of the look at this size.
    void MakeCurrent(QSize size);

    std::optional<ItemShadowLook> look_;
    // The painted shadow and what it was painted for.
    QImage image_;
    // The part of the image that is not fully transparent, with a transparent edge (all that is
    // drawn of it), and without.
    QRect imageUsed_;
    QRect imageInked_;
    std::optional<ItemShadowLook> imageLook_;
    QSize imageSize_;
    bool blurred_ = false;
    double titleRadius_ = 0;
};

}  // namespace plx
