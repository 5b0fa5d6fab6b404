#pragma once

// What the item view tests share: a drawing policy whose part rectangles a test sets, a record
// whose selection, use and kind a test sets, and an item view that takes its policy from the test.

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "drawing/layout/DrawingPolicy.h"
#include "mapview/MapItemController.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapItemView.h"
#include "support/WidgetApplication.h"

namespace plx::itemkit {

class PartsPolicy : public DrawingPolicy {
public:
    std::unique_ptr<DrawingPolicy> Clone() const override {
        return std::make_unique<PartsPolicy>();
    }
    SRect Part(ItemPartCode code) const {
        auto it = parts.find(code);
        return it == parts.end() ? SRect() : it->second;
    }
    bool IsMap() const override { return map; }
    bool IsTimeline() const override { return timeline; }
    SRect ResizeHandleRect(LayoutInfo const*, int handle) const override {
        auto it = handles.find(handle);
        return it == handles.end() ? SRect() : it->second;
    }
    SRect TitleBarRect(LayoutInfo const*, SRect const&) const override {
        return Part(ItemPartCode::kTitleBar);
    }
    SRect WidgetRect(LayoutInfo const*, SRect const&) const override {
        return Part(ItemPartCode::kExpand);
    }
    SRect LinkWidgetRect(LayoutInfo const*, SRect const&) const override {
        return Part(ItemPartCode::kLinkWidget);
    }
    SRect TitleBarAdjustRect(LayoutInfo const*, SRect const&) const override {
        return Part(ItemPartCode::kAdjustTitleBar);
    }
    SRect GetGridWidgetRect(LayoutInfo const*, SRect const&) const override {
        return Part(ItemPartCode::kGridWidget);
    }
    SRect GetStickyWidgetRect(LayoutInfo const*, SRect const&) const override {
        return Part(ItemPartCode::kStickyWidget);
    }
    SRect GetLockWidgetRect(LayoutInfo const*, SRect const&) const override {
        return Part(ItemPartCode::kLockWidget);
    }
    SRect BadgeRect(LayoutInfo const*, SRect const&) const override {
        return Part(ItemPartCode::kBadge);
    }
    SRect GetLeafWidgetRect(LayoutInfo const*, SRect const&) const override {
        return Part(ItemPartCode::kLeafWidget);
    }
    SRect GetLeafDirectionWidgetRect(LayoutInfo const*, SRect const&) const override {
        return Part(ItemPartCode::kLeafDirectionWidget);
    }
    SRect GetLeafShapeWidgetRect(LayoutInfo const*, SRect const&) const override {
        return Part(ItemPartCode::kLeafShapeWidget);
    }
    SRect IconRect(LayoutInfo const*, SRect const&) const override {
        return Part(ItemPartCode::kIcon);
    }
    SRect CheckboxRect(LayoutInfo const*, SRect const&) const override {
        return Part(ItemPartCode::kCheckbox);
    }
    SRect CaptionRect(LayoutInfo const*, SRect const&) const override {
        return Part(ItemPartCode::kCaption);
    }
    SRect SummaryTableWidgetRect(LayoutInfo const*, SRect const&) const override {
        return Part(ItemPartCode::kSummaryTableWidget);
    }
    SRect PrototypeRect(LayoutInfo const*, SRect const&) const override {
        return Part(ItemPartCode::kPrototypeTab);
    }

    std::map<ItemPartCode, SRect> parts;
    std::map<int, SRect> handles;
    bool map = true;
    bool timeline = false;
};

// A record without a note whose answers and attribute values the test sets.
class TestRecord : public LayoutInfo {
public:
    bool IsValid() const override { return true; }
    std::string Name() const override { return name; }
    bool IsSelected() const override { return selected; }
    bool InUse() const override { return inUse; }
    bool IsAgent() const override { return agent; }
    bool IsContainer() const override { return container; }
    bool IsAlias() const override { return alias; }
    bool ShouldUnderlineAliases() const override { return underlineAliases; }
    float Scale() const override { return scale; }
    double MapScale() const override { return scale; }
    std::string GetString(std::string const& name) const override {
        auto it = values.find(name);
        return it == values.end() ? std::string() : it->second;
    }
    double GetDouble(std::string const& name) const override {
        return std::strtod(GetString(name).c_str(), nullptr);
    }
    bool GetBoolean(std::string const& name) const override { return GetString(name) == "true"; }
    PColor GetColor(std::string const& name) const override { return PColor(GetString(name)); }
    std::shared_ptr<PlatformFont const> GetCaptionFont() const override { return captionFont; }

    std::map<std::string, std::string> values;
    std::string name = "Note";
    bool selected = false;
    bool inUse = true;
    bool agent = false;
    bool container = false;
    bool alias = false;
    bool underlineAliases = false;
    float scale = 32;
    std::shared_ptr<PlatformFont const> captionFont;
};

// The controller of an item view the test owns: it shows no record in no map, so what the view
// asks of it finds nothing to act on.
class NoController : public MapItemController {};

// An item view outside a map, drawn through the test's policy (none when null). Make the
// application (test::WidgetApplication) first.
class TestItemView : public MapItemView {
public:
    DrawingPolicy* GetDrawingPolicy() const override { return policy; }
    LayoutMap* Layout() const override { return layout ? layout : MapItemView::Layout(); }
    // The map the view answers as its own without being inside it (null: its superview).
    PlxMap* MapView() const override { return map ? map : MapItemView::MapView(); }
    // Installs the record at its frame.
    void Install(LayoutInfo& record, SRect const& frame) {
        record.SetFrame(frame);
        WillInstall(&record);
    }

    DrawingPolicy* policy = nullptr;
    LayoutMap* layout = nullptr;
    PlxMap* map = nullptr;
};

}  // namespace plx::itemkit
