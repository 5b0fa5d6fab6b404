#pragma once

// The base of the small objects an item view hands its work to (geometry, shadow, caption and the
// rest): one way to reach the item view, its record, its drawing policy and its map view. A helper
// keeps no copy of the view's state; it asks each time, so a view recycled for another note keeps
// its helpers. Once the item view is gone the rectangles answer zero or empty.
//
// Ownership: the item view owns its helpers. The reference back is weak, but for the helpers
// the view made for itself (OwnedBy), which it deletes before it goes.
//
// Main thread only.

#include <memory>
#include <string>

#include "graphics/PColor.h"
#include "graphics/SRect.h"
#include "mapview/BodyOutline.h"
#include "platform/qt/Responder.h"

namespace plx {

class DrawingPolicy;
class LayoutInfo;
class MapItemCaptionFormatter;
class MapItemGeometry;
class MapItemView;
class PlxMap;
class PlxTextField;
struct PlatformFont;

class MapItemHelper {
public:
    // The most a subtitle rectangle takes when the note has no subtitle.
    static constexpr double kEmptySubtitleHeight = 6.0;

    explicit MapItemHelper(MapItemView* item);
    virtual ~MapItemHelper() = default;
    MapItemHelper(MapItemHelper const&) = delete;
    MapItemHelper& operator=(MapItemHelper const&) = delete;

    // Null once the item view is gone.
    MapItemView* Item() const;
    void SetItem(MapItemView* item);
    // Told by the item view that made this helper for itself and deletes it before it goes: the
    // view is then reached directly. A weak reference reads memory of its own on every call,
    // which at a large map is seldom in the cache when a view is filled.
    void OwnedBy(MapItemView* item);

    MapItemGeometry* Geometry() const;
    MapItemCaptionFormatter* CaptionFormatter() const;
    // The item view's name, subtitle and caption fields; null without an item view.
    PlxTextField* Name() const;
    PlxTextField* Subtitle() const;
    PlxTextField* Caption() const;
    // Null without an item view or before its first installation.
    LayoutInfo* Info() const;
    PlxMap* MapView() const;
    // The outline maker of the map's services; empty without a map.
    BodyOutline::Maker BodyOutlineMaker() const;
    DrawingPolicy* GetDrawingPolicy() const;
    double Margin() const;
    // Zero rectangles without an item view.
    SRect Bounds() const;
    SRect Frame() const;

    bool IsOutline() const;
    // The geometry helper's rectangles; empty without one.
    SRect BodyRect() const;
    SRect CaptionRect() const;
    SRect ExpandWidgetRect() const;

    // The policy's answers for the record; empty without a policy.
    SRect TitleDrawingRect(SRect const& rect) const;
    SRect TitleBarRect(SRect const& rect) const;
    // The policy's choice against the note's colour; black without a policy.
    PColor TextColor() const;
    // Empty without a policy.
    std::string BackgroundColorAttribute() const;
    // 0 without a policy.
    int Justification() const;
    bool CanHaveSubtitle() const;
    // The note's caption, subtitle and subtitle size (empty or 0 without a record), read once a
    // refill of the item view.
    std::string CaptionString() const;
    std::string SubtitleString() const;
    double SubtitleTextSize() const;
    // A caption to show, and a policy that shows captions.
    bool HasCaption() const;
    // The policy's font for the record; without a policy, HelveticaNeue at 14 points.
    std::shared_ptr<PlatformFont const> Font() const;
    static PColor ClearColor() { return PColor::ClearColor(); }
    // No background attribute, or one whose value is "automatic".
    bool HasClearBackground() const;
    bool TitleIsStruckOut() const;
    bool TitleIsUnderlined() const;

    // Below the name field, down to the title area's bottom, at most the subtitle's height (6.0
    // without a subtitle); the height is stored in the record.
    SRect SubtitleRect() const;
    // The same in a title area already asked for the body.
    SRect SubtitleRect(SRect const& title) const;
    // Whether the name field shows something other than the title and the record's look.
    bool TitleUpdateIsNeeded(std::string const& title) const;
    bool TitleUpdateIsNeeded(std::string const& title, PColor const& textColour) const;

private:
    platform::Responder::Weak<MapItemView> item_;
    MapItemView* owner_ = nullptr;
};

}  // namespace plx
