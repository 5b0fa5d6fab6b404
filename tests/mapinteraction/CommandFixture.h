#pragma once

// What the tests of the map's command families share: a map view controller on a window-less map
// view with an undo manager, policies that lay notes out by their attributes (32 points a unit)
// and say what they were asked, and helpers that select notes in order, validate and dispatch.

#include <gtest/gtest.h>

#include <QAction>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "document/PlxDocument.h"
#include "drawing/paint/PlatformFont.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapview/MapTestKit.h"
#include "mapview/PlxMapSelector.h"
#include "model/NodeCollections.h"
#include "model/NodeFacade.h"
#include "platform/core/UndoManager.h"

namespace plx::commandkit {

// Lays each note out at its Xpos, Ypos, Width and Height, 32 points a unit; indents and expands
// where the view type does (the outline and the chart).
class UnitLayoutPolicy : public mapkit::RecordingLayoutPolicy {
public:
    UnitLayoutPolicy(std::string tag, double margin, bool outline)
        : RecordingLayoutPolicy(std::move(tag), margin, nullptr), outline_(outline) {}
    std::unique_ptr<LayoutPolicy> Clone() const override {
        return std::make_unique<UnitLayoutPolicy>(Tag(), ViewMargin(), outline_);
    }
    SRect CalculateSize(LayoutInfo* info) override {
        NodeFacade const note(info->GetNode());
        double const x = note.GetDouble("Xpos") * 32, y = note.GetDouble("Ypos") * 32;
        return SRect(x, y, x + note.GetDouble("Width") * 32, y + note.GetDouble("Height") * 32);
    }
    bool CanExpandAll() const override { return outline_; }
    bool CanIndent() const override { return outline_; }
    // Every child of the shown container, as the map's own policy selects them.
    void SelectAll() override {
        auto* map = dynamic_cast<PlxMap*>(GetView());
        if (!GetParent() || !map) return;
        map->Selector().SetSelection(NodeCollections(GetParent()).Children());
    }

private:
    bool outline_;
};

// Draws titles at a fixed point size; on the map, grows a note by one unit across and sets its
// text to half size when asked to fit, so the commands can be seen to reach it.
class SizedDrawingPolicy : public DrawingPolicy {
public:
    SizedDrawingPolicy(bool map, bool outline, double points)
        : map_(map), outline_(outline), points_(points) {}
    std::unique_ptr<DrawingPolicy> Clone() const override {
        return std::make_unique<SizedDrawingPolicy>(map_, outline_, points_);
    }
    std::shared_ptr<PlatformFont const> GetFont(LayoutInfo const* info) const override {
        if (!(points_ > 0)) return nullptr;
        return PlatformFont::Make(info ? info->GetString("NameFont") : "", points_, false, false);
    }
    bool IsMap() const override { return map_; }
    std::string FontSizeAttribute() const override {
        return outline_ ? "OutlineTextSize" : "MapTextSize";
    }
    bool ExpandHorizontal(LayoutInfo* info) override { return Grow(info); }
    bool ExpandVertical(LayoutInfo* info) override { return Grow(info); }
    bool ExpandProportionately(LayoutInfo* info) override { return Grow(info); }
    bool ShrinkToFit(LayoutInfo* info) override {
        if (!map_) return false;
        info->SetDouble("MapTextSize", 50);
        return true;
    }

    static inline double points = 12;

private:
    bool Grow(LayoutInfo* info) {
        if (!map_) return false;
        info->SetDouble("Width", info->GetDouble("Width") + 1);
        return true;
    }
    bool map_;
    bool outline_;
    double points_;
};

// The six view types with the policies above: map 0, outline 1, chart 2, browser 3, timeline 4,
// treemap 5.
inline void FillCommandPolicies(ViewState::PolicyTable& table) {
    static char const* const tags[6] = {"map",     "outline",  "chart",
                                        "browser", "timeline", "treemap"};
    for (std::size_t i = 0; i < 6; ++i) {
        bool const map = i == 0, outline = i == 1 || i == 2;
        std::string const tag = tags[i];
        table.makers[i] = [=] {
            return ViewState::Policies{
                std::make_unique<SizedDrawingPolicy>(map, outline, SizedDrawingPolicy::points),
                std::make_unique<UnitLayoutPolicy>(tag, map ? 128 : 0, outline)};
        };
    }
}

// The view types a command may serve.
enum class View { kMap, kOutline, kChart, kTimeline, kTreemap, kBrowser };

class CommandFixture : public mapkit::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        SizedDrawingPolicy::points = 12;
        FillCommandPolicies(*policies);
        // The map's view state was made with the kit's policies: switching remakes them.
        map->BeOutline();
        map->BeMap();
        map->SetUndoManager(&undo);
        ours = std::make_unique<PlxMapViewController>(PlxMapViewController::Made::kForTest);
        ours->SetMapView(map);
        owner = PlxDocument::Create();
        doc->SetDocument(owner);
    }
    void TearDown() override {
        window.reset();
        ours.reset();
        undo.RemoveAllActions();
        MapFixture::TearDown();
        owner.reset();
    }

    // A note of the shown container at (x, y) with the given size.
    Node* Note(std::string const& name, double x, double y, double width, double height,
               Node* parent = nullptr) {
        Node* note = Make(name, parent ? parent : container, x, y);
        NodeFacade facade(note);
        facade.SetDouble("Width", width);
        facade.SetDouble("Height", height);
        return note;
    }
    // Selects the notes in this order (the first is the reference).
    void SelectInOrder(std::initializer_list<Node*> notes) {
        map->Selector().ClearSelection();
        bool first = true;
        for (Node* note : notes) {
            if (first)
                map->Selector().Select(note);
            else
                map->Selector().Select(note, Extend::kYes);
            first = false;
        }
    }
    void Become(View view) {
        switch (view) {
            case View::kMap:
                map->BeMap();
                break;
            case View::kOutline:
                map->BeOutline();
                break;
            case View::kChart:
                map->BeChart();
                break;
            case View::kTimeline:
                map->BeTimeline();
                break;
            case View::kTreemap:
                map->BeTreemap();
                break;
            case View::kBrowser:
                map->BeAttributeBrowser();
                break;
        }
    }
    bool Enabled(char const* action) {
        QAction item;
        platform::Responder::SetActionName(item, action);
        return ours->ValidateMenuItem(item);
    }
    void Run(char const* action) {
        ours->Dispatch(action, nullptr);
        undo.CloseGroup();
    }
    static double Get(Node const* note, char const* attribute) {
        return NodeFacade(note).GetDouble(attribute);
    }
    // The names of the container's children in order.
    static std::vector<std::string> Order(Node* parent) {
        std::vector<std::string> names;
        for (Node* n = NodeFacade(parent).Son(); n; n = NodeFacade(n).Brother())
            names.push_back(NodeFacade(n).Name());
        return names;
    }

    platform::UndoManager undo;
    std::unique_ptr<PlxMapViewController> ours;
    std::shared_ptr<PlxDocument> owner;
};

}  // namespace plx::commandkit
