#pragma once

// The painter of one map note: made by the map drawing policy for one drawing or one geometric
// question, used once and dropped. It fixes the order of a note's layers and paints those all
// kinds share; ItemScribe, ContainerScribe, AgentScribe and AdornmentScribe paint what differs
// by kind. Create picks the kind (agent, container, adornment, any other note) and makes none for
// a separator.
//
// Layers, bottom up: body (with its shine), prototype tab, border, title (only for a note drawn
// inside its container), interior (containers and agents), drag highlight, body text or table,
// plot, badge, controls, dog-ear. A transparent note gets only its border and what lies above the
// text. Every layer that clips or sets shadows, alpha or blend modes runs in a saved drawing
// state, so nothing one sets reaches the next.
//
// A note drawn inside its container is painted by its container's painter, one level deep: its
// title and body, no interior of its own, no controls and no dog-ear.
//
// A plain note's body and border are drawn from a layer kept by NoteBodyLayers when nothing
// but its shape, size, colours and border decides them, and painted directly otherwise.
//
// The painter writes nothing outside itself but the drawing context's state (restored) and the
// record's title rectangle, a cache the painters share.
//
// Main thread only.

#include <QSize>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/paint/SShape.h"
#include "graphics/PColor.h"
#include "graphics/SRect.h"
#include "mapdraw/Shape.h"

namespace plx {

class DC;
class Fills;
class LayoutInfo;
class LayoutMap;
class MapDrawingPolicy;

class MapScribe {
public:
    static constexpr double kStandardScale = 32.0;

    // The painter for the record's kind, or none for a separator.
    static std::unique_ptr<MapScribe> Create(MapDrawingPolicy const* policy, LayoutInfo const* info,
                                             SRect const& rect, LayoutMap& map, bool selected,
                                             bool keyWindow);
    // For a question: the record's body rectangle, not selected, not in the key window.
    static std::unique_ptr<MapScribe> Create(MapDrawingPolicy const* policy, LayoutInfo const* info,
                                             LayoutMap& map);

    virtual ~MapScribe();
    MapScribe(MapScribe const&) = delete;
    MapScribe& operator=(MapScribe const&) = delete;

    virtual void Draw();

    // Where the areas and widgets of the note lie, in its item view's points.
    virtual SRect TitleBarRect() const { return SRect(0, 0, 0, 0); }
    virtual SRect BadgeRect() const;
    virtual SRect BodyRect() const;
    virtual SRect TitleRect() const;
    // The title bar once TitleRect has answered `title`: the same rectangle, for every painter
    // that draws its title in its bar (one that does not answers its bar afresh).
    virtual SRect TitleBarAfterTitle(SRect const& title) const { return title; }
    virtual SRect PrototypeTabRect() const;
    virtual SRect LeafWidgetRect(SRect const& r) const;
    virtual SRect LeafShapeWidgetRect(SRect const& r) const;
    virtual SRect LeafDirectionWidgetRect(SRect const& r) const;
    virtual SRect SummaryTableWidgetRect(SRect const& r) const;
    virtual SRect GridWidgetRect(SRect const&) const { return SRect(0, 0, 0, 0); }
    virtual SRect StickyWidgetRect(SRect const&) const { return SRect(0, 0, 0, 0); }
    virtual SRect LockWidgetRect(SRect const&) const { return SRect(0, 0, 0, 0); }
    virtual SRect LinkWidgetRect(SRect const& r) const;

    virtual bool IsReading() const { return reading_; }
    virtual void IsReading(bool flag) { reading_ = flag; }
    // What the note lies on (DrawingPolicy::SetUnderlay), drawn first by Draw.
    void SetUnderlay(std::optional<DevicePicture> underlay) { underlay_ = std::move(underlay); }
    virtual double StandardScale() const { return kStandardScale; }
    virtual double NeighborhoodOpacity() const;

    // The height of a container's or agent's title bar, in points.
    virtual double TitleBarHeight() const;
    // The corner radius of container and agent outlines.
    virtual double Radius() const;
    // The note's opacity with the neighbourhood's dimming and its container's opacity.
    virtual double Opacity() const;
    SRect const& Rect() const { return rect_; }

protected:
    MapScribe(MapDrawingPolicy const* policy, LayoutInfo const* info, SRect const& rect,
              LayoutMap& map, bool selected, bool keyWindow);

    virtual void DoDrawNode();
    // Whether the body and border may be drawn from a kept layer (plain notes).
    virtual bool KeepsBody() const { return false; }
    // Draws the body and border from a kept layer, over the underlay in one picture where it
    // can; false when they must be painted directly.
    bool DrawKeptBody();
    // Draws the underlay the policy handed, if it is still to be drawn.
    void DrawUnderlay();
    virtual void DrawHandles();
    virtual void DrawPicture(Shape const* shape);
    // The pixels the rectangle covers where it is drawn.
    QSize DevicePixels(SRect const& r) const;
    virtual void DrawBody() {}
    virtual void DrawBorder();
    virtual void DrawTitle() {}
    virtual void DrawShine();
    virtual void BodyOverlay();
    virtual void DrawNode();
    virtual void DrawPrototypeTab();
    virtual void DoDrawTitle();
    virtual void DoPlot() {}
    virtual void DrawBadge();
    virtual void DrawInterior();
    // The outline of a container or agent on the painter's rectangle; none for other kinds.
    virtual std::unique_ptr<SShape> CreateShape(double /*radius*/) const { return nullptr; }
    virtual void DrawInteriorNode(LayoutInfo const* child, LayoutInfo const* container);
    virtual void InteriorShadow(SRect const& titleBar, int depth);
    virtual void DrawControls();
    virtual void DrawAdditionalControls() {}
    virtual void DrawDragHighlight(SRect const& r);
    // The note's body shape on the painter's rectangle.
    virtual std::unique_ptr<Shape> CreateShape() const;
    virtual void PrepareToDrawBorder();
    virtual void BeveledBorder();
    virtual void BorderDash();
    virtual PColor BorderColor() const;
    virtual double BorderWidth() const;
    virtual void DrawDogEar();
    virtual SRect DogEarRect() const { return rect_; }
    virtual void ClipToInterior();
    virtual void DoDrawFill(SRect const& r);
    virtual double InteriorScale(LayoutInfo const* child) const;
    virtual bool IsPlot(std::string const& pattern) const;
    virtual void DrawLinkWidget();
    virtual void DrawItemBody(double opacity, Histogram histogram);
    virtual void DrawTitleBar(SRect const& r, double opacity, Histogram histogram);
    virtual void DrawPlot();
    virtual PColor TextColor() const;
    virtual double TextSize() const;
    virtual Fills* GetFills() const;

    // Containers and agents: the interior's background clipped to the outline, then the title
    // bar in the note's own colours.
    void FillContainer(SShape const& outline, SRect const& r);
    // Containers and agents drawn inside their container: the title bar and its title.
    void DrawContainerTitle(SShape const& outline);
    // Containers and agents: the plot clipped to the outline.
    void PlotInOutline();
    // The record's title rectangle is a cache the painters keep up to date.
    void StoreTitleRect(SRect const& r) const;
    // The note's title bar narrowed to its shape.
    SRect ShapedTitleBar() const;

    // The note's own values its parts are drawn from, read once for all of them and kept with
    // the record while its values stay (LayoutInfo::KeptValues).
    struct NoteValues;
    NoteValues const& Values();
    static NoteValues ReadValues(LayoutInfo const& info);

    MapDrawingPolicy const* policy_;
    // What the note lies on, drawn before anything of it.
    std::optional<DevicePicture> underlay_;
    LayoutInfo const* info_;
    SRect frame_;
    SRect rect_;
    LayoutMap& map_;
    bool selected_;
    bool keyWindow_;
    double scale_;
    bool reading_ = false;
    NoteValues const* values_ = nullptr;
    // Where the values are read off the main thread, which keeps none.
    std::unique_ptr<NoteValues> afresh_;
    DC* dc_;
};

// Whether the context paints for the screen: printers and PDF files get no shine.
bool DrawsToScreen(DC* dc);

}  // namespace plx
