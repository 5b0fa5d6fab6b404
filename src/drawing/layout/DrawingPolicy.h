#pragma once

// The per-view drawing strategy: paints one note's item into a drawing context (Draw), paints
// what the view draws as a whole (Finish), and answers the geometry of the parts of an item
// (title, body, widgets, badge, icon, checkbox, caption, resize handles) that item views and hit
// tests use. The base gives every slot a neutral answer and implements the shared measures: the
// title drawing rectangle, the width a note needs for its name, the scaled border, title fonts and
// faces, the text colour against a background, text styles, and handing badges, icons, link
// widgets and swatches to the painters its host hands it (ItemPainting).
//
// Rectangles: "empty" is SRect(); "none" is SRect(-1, -1, -1, -1), empty too; either means the
// policy shows no such part.
//
// The drawing context is the caller's and serves one call: set it with SetDC right before Draw or
// Finish; Draw forgets it after drawing a visible record. The painters are the host's, handed
// with the context (SetPainting) and kept until the next; none until then. The policy owns its
// fill table and any column layout it is given.
//
// Main thread only.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "drawing/layout/ItemPainters.h"
#include "graphics/PColor.h"
#include "graphics/SFont.h"
#include "graphics/SPoint.h"
#include "graphics/SRect.h"

namespace plx {

namespace platform {
class PEvent;
class PView;
}  // namespace platform

class ColumnLayout;
class DC;
class Fills;
class Hypertext;
class LayoutInfo;
class LayoutMap;
class MapItem;
class MapItemPart;
class Node;
class PStyle;
class VaskelTab;
class PlxMapView;
struct PlatformFont;

// A part of a kept picture to be drawn with its top-left at a device pixel.
struct DevicePicture {
    QImage image;
    QRect part;
    QPoint pixel;
};

class DrawingPolicy {
public:
    static constexpr double kDefaultTextSize = 11.0;
    // How far inside the title rectangle (and its border) the title is drawn, left and right.
    // Named apart from the inset constants of the derived policies' files, which it would hide.
    static constexpr double kTitleDrawingInset = 4.0;

    DrawingPolicy();
    virtual ~DrawingPolicy();
    DrawingPolicy(DrawingPolicy const&) = delete;
    DrawingPolicy& operator=(DrawingPolicy const&) = delete;

    // SRect(-1, -1, -1, -1).
    static SRect NoRect();

    virtual std::unique_ptr<DrawingPolicy> Clone() const = 0;
    virtual void EditSettings(VaskelTab*, PlxMapView*) {}
    virtual bool HasSettingsWidget() const { return false; }
    virtual bool IsNoDrawingPolicy() const { return false; }
    virtual bool IsTimeline() const { return false; }
    virtual int FirstResizeHandle() const { return 1; }
    virtual int LastResizeHandle() const { return 8; }
    virtual int ResizeHandleHitBy(LayoutInfo const* info, SPoint const& point) const;
    virtual void WillDraw(SRect const&) {}
    virtual bool IsOutline() const { return false; }
    virtual bool IsMap() const { return false; }
    virtual bool CanHaveCheckbox() const { return false; }
    virtual bool CanZoom() const { return false; }
    virtual std::shared_ptr<PlatformFont const> GetFont(LayoutInfo const* info) const;
    virtual std::shared_ptr<PlatformFont const> DoGetFont(Node const* note) const;
    virtual std::shared_ptr<PlatformFont const> GetFont(Node const* note, double size) const;
    virtual void MouseDragged(platform::PEvent const&, MapItemPart*) {}
    virtual void MouseUp(platform::PEvent const&, MapItemPart*) {}
    virtual void Draw(LayoutInfo const* info, SRect const& rect, LayoutMap& map, bool selected,
                      bool key);
    virtual void DrawNode(LayoutInfo const*, SRect const&, LayoutMap&, bool /*expanded*/) const {}
    virtual void DrawBackground(LayoutMap&, Node const*, SRect const&) const {}
    virtual void Start(LayoutMap&, Node const*, SRect const&) const {}
    virtual void Finish(LayoutMap&, Node const* /*parent*/, SRect const& /*bounds*/) {}
    // True when something was drawn.
    virtual bool Backdrop(LayoutMap&, Node const*, SRect const&) { return false; }
    virtual void DrawTimelineScale(LayoutMap&, SRect const&, PColor const&) const {}
    virtual std::string BackgroundColorAttribute() const { return {}; }
    virtual bool HasShadow() const { return false; }
    virtual bool HasSubtitle() const { return false; }
    virtual bool HasCaption() const { return false; }
    virtual bool DrawingLinks() const { return false; }
    virtual int Justification(LayoutInfo const* info) const;
    virtual bool TrackWidget(LayoutInfo const*) const { return false; }
    virtual bool TrackCheckbox(LayoutInfo const*) const { return false; }
    virtual bool TrackColumnCheckbox(LayoutInfo const*, int) const { return false; }
    virtual int BackgroundPart() const { return 0; }
    virtual void UpdateHighlight(MapItem const&, LayoutMap const&) {}
    virtual std::string FontSizeAttribute() const { return "MapTextSize"; }
    virtual void SetTextSize(double size) { textSize_ = size; }
    virtual double TextSize() const { return textSize_; }
    virtual double BaseTextSize(Hypertext const*) const { return 14.0; }
    virtual bool IsBoolean(LayoutInfo const*, int) const { return false; }
    virtual bool CanShowAdornments() const { return false; }
    virtual bool CanDropOnSelf() const { return true; }
    // The note's Border (points at the standard scale) at the scale.
    virtual double ScaledBorder(Node const* note, double scale) const;
    virtual double ScaledBorder(LayoutInfo const* info) const;
    virtual PColor GetBackgroundColor(LayoutInfo const* info) const;
    // The width in map units the note needs for its name to fit.
    virtual double GetWidthFor(LayoutInfo const* info, SRect const& rect) const;
    virtual SRect ResizeHandleRect(LayoutInfo const*, int) const { return SRect(); }
    virtual SRect TitleRect(LayoutInfo const*, SRect const& rect) const { return rect; }
    virtual SRect TitleBarRect(LayoutInfo const*, SRect const& rect) const { return rect; }
    // How far below the body's top the note's painter draws the notes inside it: its title bar
    // once it holds notes, whether or not it holds any yet.
    virtual double InteriorTitleBarHeight(LayoutInfo const* info, SRect const& rect) const {
        return TitleBarRect(info, rect).Height();
    }
    virtual double HeightForTitle(LayoutInfo const*, SRect const&) const { return 16.0; }
    virtual double HeightForSubtitle(LayoutInfo const*, SRect const&) const { return 0.0; }
    virtual SRect BodyRect(LayoutInfo const*, SRect const& rect) const { return rect; }
    virtual SRect ColumnRect(LayoutInfo const* info, SRect const& rect, int) const;
    virtual SRect TitleEditingRect(LayoutInfo const* info, SRect const& rect, int) const;
    virtual int TitleEditingIndent(LayoutInfo const*, SRect const&, int) const { return 0; }
    virtual SRect PrototypeRect(LayoutInfo const*, SRect const&) const;
    virtual SRect WidgetRect(LayoutInfo const*, SRect const&) const { return NoRect(); }
    virtual SRect LinkWidgetRect(LayoutInfo const*, SRect const&) const { return NoRect(); }
    virtual SRect TitleBarAdjustRect(LayoutInfo const*, SRect const&) const { return NoRect(); }
    virtual SRect GetGridWidgetRect(LayoutInfo const*, SRect const&) const { return SRect(); }
    virtual SRect GetStickyWidgetRect(LayoutInfo const*, SRect const&) const { return SRect(); }
    virtual SRect GetLockWidgetRect(LayoutInfo const*, SRect const&) const { return SRect(); }
    virtual SRect BadgeRect(LayoutInfo const*, SRect const&) const { return SRect(); }
    virtual SRect GetLeafWidgetRect(LayoutInfo const*, SRect const&) const { return SRect(); }
    virtual SRect GetLeafDirectionWidgetRect(LayoutInfo const*, SRect const&) const;
    virtual SRect GetLeafShapeWidgetRect(LayoutInfo const*, SRect const&) const;
    virtual SRect IconRect(LayoutInfo const*, SRect const&) const { return SRect(); }
    virtual SRect ColumnCheckboxRect(LayoutInfo const*, SRect const&, int) const;
    virtual SRect CheckboxRect(LayoutInfo const*, SRect const&) const { return SRect(); }
    virtual SRect CaptionRect(LayoutInfo const*, SRect const&) const { return SRect(); }
    virtual SRect SummaryTableWidgetRect(LayoutInfo const*, SRect const&) const;
    virtual ColumnLayout* Columns() const { return nullptr; }
    // True when handled.
    virtual bool ExpandVertical(LayoutInfo*) { return false; }
    virtual bool ExpandHorizontal(LayoutInfo*) { return false; }
    virtual bool ExpandProportionately(LayoutInfo*) { return false; }
    virtual bool ShrinkToFit(LayoutInfo*) { return false; }
    virtual void FontSizeFactor(Node*, int) const {}
    virtual void SetDC(DC* dc) { dc_ = dc; }
    virtual DC* GetDC() const { return dc_; }
    virtual void UseCheckbox(bool) {}
    virtual bool HasCheckbox() const { return false; }
    // Takes the column layout; a policy without columns keeps none.
    virtual void UseColumnLayout(std::unique_ptr<ColumnLayout> columns);
    virtual int ColumnHitBy(LayoutInfo const*, SPoint const&) const { return 0; }
    virtual std::string GetColumn(int) const { return "Name"; }
    virtual void SetNeighborhoodOpacity(double) {}
    virtual double NeighborhoodOpacity() const { return 1.0; }
    virtual bool CanEnactNeighborhoods() const { return false; }
    virtual SFont ChooseFont(LayoutInfo const* info) const;
    // The note's name size in this view.
    virtual double TextSize(Node const* note) const;
    virtual PColor ChooseTextColor(Node const* note, PColor const& background) const;
    virtual void SetIrisCurvature(double) {}
    virtual SRect HoverRect(LayoutInfo*, SRect const&) const { return SRect(0, 0, 0, 0); }
    virtual void IsRoadmap() { roadmap_ = true; }
    virtual bool HasColumns() const { return false; }
    virtual int ColumnCount() const { return 0; }
    virtual std::string ColumnAttribute(int) const { return {}; }
    virtual std::string ColumnString() const { return {}; }
    virtual void MakeColumnView(LayoutInfo*, int, platform::PView*) const {}
    virtual void AdjustColumns(LayoutInfo*, platform::PView*) const {}
    virtual std::string MoveToFrontTitle() const { return "Move To Front"; }
    virtual std::string SendToBackTitle() const { return "Send To Back"; }
    virtual std::string MoveUpTitle() const { return "Move Up"; }
    virtual std::string MoveDownTitle() const { return "Move Down"; }
    virtual void SetTimelineScale(double) {}
    virtual std::string ColorExpression() const { return {}; }
    virtual void SetColorExpression(std::string const&) {}
    virtual void SetBorderColorExpression(std::string const&) {}
    virtual void SetTreemapColors(PColor const&, PColor const&) {}
    // The caller owns the style.
    virtual std::unique_ptr<PStyle> CreatePStyleFor(LayoutInfo const* info, double size,
                                                    int spacing) const;
    virtual std::unique_ptr<PStyle> CreatePStyleFor(LayoutInfo const* info, std::string const& font,
                                                    double size, PColor const& colour,
                                                    int justification, int spacing) const;
    virtual SRect TitleDrawingRect(LayoutInfo const* info, SRect const& rect) const;
    // What placing the name field asks in a row: the title's drawing area, the title rectangle
    // the record holds once that area is found, and the title bar (asked last).
    struct TitleFieldAreas {
        SRect drawing;
        SRect recorded;
        SRect bar;
    };
    virtual TitleFieldAreas TitleAreasForField(LayoutInfo* info, SRect const& rect) const;
    virtual void DrawBadge(LayoutInfo const* info, SRect const& rect, bool) const;
    // Black or white against the background (or a colour the note names), at the note's title
    // opacity. light and dark are for derived policies.
    virtual PColor ChooseTextColor(Node const* note, PColor const& background, PColor const& light,
                                   PColor const& dark) const;
    virtual void DrawIcon(Node const* note, SRect const& rect, bool) const;
    virtual Fills* GetFills() const { return fills_.get(); }
    virtual void DrawLinkWidget(LayoutInfo const* info, SRect const& rect, bool) const;
    virtual bool IsReading() const { return reading_; }
    virtual void IsReading(bool flag) { reading_ = flag; }
    // SFont's style bits: bold for NameBold, italic for an alias.
    virtual int TitleFace(Node const* note) const;
    virtual PColor GetBorderColor(Node const* note) const;
    virtual void DrawSwatch(LayoutInfo const* info, SRect const& rect) const;
    virtual bool CanComputeSize() const { return false; }
    virtual double Opacity(LayoutInfo const*) const { return 1.0; }

    // The host's painters of badges, icons, link widgets, swatches and a map note's ornaments:
    // each host sets its own before it draws.
    void SetPainting(ItemPainting const& painting) { painting_ = painting; }
    ItemPainting const& Painting() const { return painting_; }

    // What the next note drawn lies on (its kept shadow), for Draw to put down before anything
    // of the note, in one picture with the note's kept body where it can: blending the shadow
    // under an opaque body only to cover it costs most of a note's paint. Only for a policy
    // that draws underlays; one Draw left untaken was not drawn.
    virtual bool DrawsUnderlays() const { return false; }
    void SetUnderlay(std::optional<DevicePicture> underlay) { underlay_ = std::move(underlay); }
    std::optional<DevicePicture> TakeUnderlay() { return std::exchange(underlay_, std::nullopt); }

    bool IsKeyWindow() const { return key_; }
    bool Roadmap() const { return roadmap_; }

protected:
    // The title rectangle as the title is drawn in it: inside the border, and inset left and right.
    SRect TitleDrawingArea(LayoutInfo const* info, SRect title) const;
    // For policies that paint by themselves: every Draw stores whether its window is the key one.
    void SetKeyWindow(bool key) { key_ = key; }

private:
    double textSize_ = kDefaultTextSize;
    bool key_ = false;
    DC* dc_ = nullptr;
    bool roadmap_ = false;
    std::unique_ptr<Fills> fills_;
    ItemPainting painting_;
    std::optional<DevicePicture> underlay_;
    bool reading_ = false;
};

}  // namespace plx
