#pragma once

// The view of one shown note inside the map view, at its record's frame. So far it carries what
// its helpers read (the record, the margin, the drawing policy and the geometry helper); painting,
// installing and recycling build on it.
//
// Ownership: the map's layout owns the record; the view owns its helpers, which hold it weakly.
//
// Main thread only.

#include <memory>

#include "drawing/SRect.h"
#include "platform/qt/PView.h"

namespace plx {

class DrawingPolicy;
class LayoutInfo;
class MapItemCaptionFormatter;
class MapItemGeometry;
class PlxMap;
class PlxTextField;

class MapItemView : public platform::PView {
public:
    // The margin of a view that shows no note.
    static constexpr double kDefaultMargin = 32.0;

    explicit MapItemView(QWidget* parent = nullptr);
    ~MapItemView() override;

    // Null until the first installation.
    LayoutInfo* Info() const { return info_; }
    void SetInfo(LayoutInfo* info) { info_ = info; }

    // The map view the item is shown in: its superview; null outside a map.
    virtual PlxMap* MapView() const;
    // The map's drawing policy; null outside a map.
    virtual DrawingPolicy* GetDrawingPolicy() const;
    // kDefaultMargin without a record or note, else the map's margin.
    virtual double Margin() const;

    MapItemGeometry* Geometry() const { return geometry_.get(); }
    MapItemCaptionFormatter* CaptionFormatter() const { return captionFormatter_.get(); }
    // Subviews of the item view, owned through it.
    PlxTextField* NameField() const { return name_; }
    PlxTextField* SubtitleField() const { return subtitle_; }
    PlxTextField* CaptionField() const { return caption_; }

    // Own coordinates (the frame's size at the origin) and the frame in the map's coordinates.
    SRect ItemBounds() const;
    SRect ItemFrame() const;

    SRect BodyRect() const;
    SRect TitleBarRect() const;

    void ResetCursorRects() override;

private:
    LayoutInfo* info_ = nullptr;
    PlxTextField* name_ = nullptr;
    PlxTextField* subtitle_ = nullptr;
    PlxTextField* caption_ = nullptr;
    std::unique_ptr<MapItemGeometry> geometry_;
    std::unique_ptr<MapItemCaptionFormatter> captionFormatter_;
};

}  // namespace plx
