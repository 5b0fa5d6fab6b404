#pragma once

// The small controls a link shows: the delete and info buttons at its middle (grey discs, for
// links of the selected note's neighbourhood), its label, which can be dragged, and at each end a
// square from which the end can be dragged to another side of its note, with four side icons
// shown while it is tracked. A widget keeps where it is and whether it is pressed (active) or
// highlighted (hot); the record it belongs to (LinkInfo) holds one of each kind by value.
//
// Main thread only.

#include "graphics/SRect.h"

namespace plx {

class DC;
class ILinkWidgetTracker;
class LinkInfo;

enum class WidgetKind { kDelete, kInfo, kLabel, kSource, kDestination };

class LinkWidget {
public:
    LinkWidget() = default;
    LinkWidget(LinkWidget const&) = default;
    // Copies both flags and all five rectangles.
    LinkWidget& operator=(LinkWidget const&) = default;
    virtual ~LinkWidget() = default;

    // Borders included.
    virtual bool HitBy(SPoint const& p) const { return bounds.HitBy(p); }
    // The grey disc of the delete and info buttons, then DrawSelf.
    virtual void Draw(DC* dc) const;
    virtual void DrawSelf(DC* /*dc*/) const {}
    // Tells the tracker that this widget of the record is pressed.
    virtual void Track(ILinkWidgetTracker* /*tracker*/, LinkInfo* /*info*/) const {}
    virtual void Highlight(LinkInfo* /*info*/) {}
    virtual bool IsReader() const { return false; }

    bool active = false;  // pressed and tracked: bright red
    bool hot = false;     // under the mouse, or tracked
    SRect bounds;
    // The side icons of the end widgets; the other widgets leave them empty.
    SRect topIcon;
    SRect leftIcon;
    SRect rightIcon;
    SRect bottomIcon;
};

class DeleteLinkWidget : public LinkWidget {
public:
    void DrawSelf(DC* dc) const override;
    void Track(ILinkWidgetTracker* tracker, LinkInfo* info) const override;
    void Highlight(LinkInfo* /*info*/) override { hot = true; }
};

class InfoLinkWidget : public LinkWidget {
public:
    void DrawSelf(DC* dc) const override;
    void Track(ILinkWidgetTracker* tracker, LinkInfo* info) const override;
    void Highlight(LinkInfo* /*info*/) override { hot = true; }
};

class LabelLinkWidget : public LinkWidget {
public:
    // A red frame around the label while hot.
    void Draw(DC* dc) const override;
    void Track(ILinkWidgetTracker* tracker, LinkInfo* info) const override;
    // While hot, the circle the label may be dragged within, the more visible the further the
    // label has moved from its computed place.
    virtual void DrawBounds(DC* dc, LinkInfo const& info) const;
};

class SourceLinkWidget : public LinkWidget {
public:
    // The four side icons, while hot.
    void Draw(DC* dc) const override;
    void Track(ILinkWidgetTracker* tracker, LinkInfo* info) const override;
    // An arrow-shaped tab in the rectangle, turned for the pad code it stands for.
    virtual void DrawIcon(DC* dc, SRect const& r, int code) const;
    // Eighths of a turn added to every icon.
    virtual double IconOrientation() const { return 0.0; }
};

class DestLinkWidget : public SourceLinkWidget {
public:
    void Track(ILinkWidgetTracker* tracker, LinkInfo* info) const override;
    // Half a turn from the source widget's icons for the same side.
    double IconOrientation() const override { return 4.0; }
};

}  // namespace plx
