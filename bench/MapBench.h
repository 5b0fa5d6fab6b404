#pragma once

// What the map view's benchmarks share: the map's own policies as the program installs them, and
// for the benchmarks that measure the host's machinery alone a drawing policy that paints each
// note as a box and its title through DC, with a layout policy that places the shown
// container's notes from their Xpos, Ypos, Width and Height at the map's scale. Header only: each
// benchmark is one program.

#include <QApplication>
#include <QScrollArea>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "app/InterfaceServices.h"
#include "app/MapPolicies.h"
#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutPolicy.h"
#include "drawing/layout/PlxMapItemHolder.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/SRectDrawing.h"
#include "graphics/PColor.h"
#include "graphics/PStyle.h"
#include "graphics/SRect.h"
#include "mapview/IViewState.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapSelector.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeCollections.h"
#include "model/NodeFacade.h"
#include "model/NodeLinks.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/AnimationContext.h"
#include "windows/ViewState.h"

namespace plx::bench {

// The one application of a benchmark program, painting offscreen.
inline void StartApplication(char const* program) {
    static int argc = 1;
    static char name[64];
    static char* argv[] = {name, nullptr};
    if (QApplication::instance()) return;
    std::snprintf(name, sizeof name, "%s", program);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QApplication(argc, argv);  // for the whole run
}

// A box in a light grey and the note's title.
class BoxPolicy : public DrawingPolicy {
public:
    explicit BoxPolicy(PStyle const& style) : style_(style) {}
    std::unique_ptr<DrawingPolicy> Clone() const override {
        return std::make_unique<BoxPolicy>(style_);
    }
    void Draw(LayoutInfo const* info, SRect const& r, LayoutMap&, bool, bool) override {
        DC* dc = GetDC();
        paint::Fill(dc, r, PColor::Gray(16));
        paint::DrawLineP(dc, r, info->Name(), Alignment::Left, &style_);
    }

private:
    PStyle const& style_;
};

// Places every child of the shown container at its Xpos, Ypos, Width and Height (map units,
// scale points each) moved by the shift, its item frame the body grown by half the view margin on
// every side, presents it (an installed item view takes the frame, another is installed when
// visible), and sizes the host view to hold them all.
class GridLayoutPolicy : public LayoutPolicy {
public:
    explicit GridLayoutPolicy(double viewMargin) : viewMargin_(viewMargin) {}
    std::unique_ptr<LayoutPolicy> Clone() const override {
        return std::make_unique<GridLayoutPolicy>(viewMargin_);
    }
    double ViewMargin() const override { return viewMargin_; }
    // Every child of the shown container, as the map's own policy selects them.
    void SelectAll() override {
        auto* map = dynamic_cast<PlxMap*>(GetView());
        if (!GetParent() || !map) return;
        map->Selector().ClearSelection();
        map->Selector().SetSelection(NodeCollections(GetParent()).Children());
    }
    void Layout(PlxMapItemHolder* view, LayoutHolder* holder, Node* parent) override {
        if (!parent || !holder) return;
        double const scale = view ? view->MapScale() : 32.0;
        double right = 0;
        double bottom = 0;
        for (Node* note = parent->Son(); note; note = note->Brother()) {
            LayoutInfo* info = holder->InfoFor(note, CanCreate::kYes);
            NodeFacade const facade(note);
            SRect frame = Body(facade, scale);
            frame.Offset(shift_);
            frame.Inflate(viewMargin_ * 0.5, viewMargin_ * 0.5);
            info->SetFrame(frame);
            info->SetVisible(true);
            info->SetInUse(true);
            info->SetInside(false);
            Present(info);
            right = std::max(right, frame.Right());
            bottom = std::max(bottom, frame.Bottom());
        }
        if (view) view->SetFrameWithOffset(SRect(0, 0, right, bottom), SPoint());
    }
    // The note's body in points.
    static SRect Body(NodeFacade const& note, double scale) {
        double const x = note.GetDouble("Xpos") * scale;
        double const y = note.GetDouble("Ypos") * scale;
        return SRect(x, y, x + note.GetDouble("Width") * scale,
                     y + note.GetDouble("Height") * scale);
    }

    // Moves every note by this much in the next passes.
    void SetShift(SPoint const& shift) { shift_ = shift; }

private:
    double viewMargin_;
    SPoint shift_;
};

// What the maps ShowMap makes are given: the tabs' view states, and what a benchmark adds.
inline MapServices& BenchServices() {
    static MapServices services;
    return services;
}

// The map view type's policies for every map made from now on, made by `map`.
inline void UseMapMaker(ViewState::PolicyMaker map) {
    auto table = std::make_shared<ViewState::PolicyTable>();
    (*table)[ViewType::kMap] = std::move(map);
    BenchServices().viewState = ViewState::MakerWith(std::move(table));
}

// The map view type's policies for every map made from now on: boxes and titles in the style,
// notes placed from their positions with the view margin; no animation.
inline void UseBenchPolicies(PStyle const& style, double viewMargin) {
    platform::AnimationContext::SetAnimations(platform::Animations::Off);
    UseMapMaker([&style, viewMargin] {
        return ViewState::Policies{std::make_unique<BoxPolicy>(style),
                                   std::make_unique<GridLayoutPolicy>(viewMargin)};
    });
}

// The map view type's own policies and services for every map made from now on, as the program's
// window makes them (note painters, formatter, the fields' placing, so that the notes' titles are
// drawn, outlines, the parts that take presses on notes and the map's drawing and layout
// policies); no animation.
inline void UseMapPolicies() {
    platform::AnimationContext::SetAnimations(platform::Animations::Off);
    BenchServices() = MakeMapServices();
}

// A note below the container at (x, y), width x height map units.
inline Node* MakeNote(Node* container, std::string const& name, double x, double y, double width,
                      double height) {
    Node* note = Node::Create(name.c_str(), container, container->YoungestSon(), 0, 0, false);
    NodeFacade facade(note);
    facade.SetDouble("Xpos", x);
    facade.SetDouble("Ypos", y);
    facade.SetDouble("Width", width);
    facade.SetDouble("Height", height);
    return note;
}

// A grid of titled notes below a new container of a new document, each linked to its right-hand
// neighbour: 3 x 1.5 map units every 4 x 2.5, about 1.6 times as wide as tall and never narrower
// than 40 columns, so that a 1200 x 800 viewport at any place inside the smallest grid of 1,000
// is full of notes.
struct LinkedGrid {
    static constexpr double kCellWidth = 4;
    static constexpr double kCellHeight = 2.5;
    static constexpr double kNoteWidth = 3;
    static constexpr double kNoteHeight = 1.5;

    std::unique_ptr<Hypertext> document;
    Node* container = nullptr;
    int columns = 0;
};

inline LinkedGrid MakeLinkedGrid(int count) {
    LinkedGrid grid;
    grid.document = std::make_unique<Hypertext>();
    Node* root = grid.document->GetRoot();
    grid.container = Node::Create("Map", root, root->YoungestSon(), 0, 0, false);
    grid.columns = std::max(40, int(std::lround(std::sqrt(count * 1.6))));
    Node* left = nullptr;
    for (int i = 0; i < count; ++i) {
        Node* note = MakeNote(grid.container, "Note " + std::to_string(i),
                              (i % grid.columns) * LinkedGrid::kCellWidth,
                              (i / grid.columns) * LinkedGrid::kCellHeight, LinkedGrid::kNoteWidth,
                              LinkedGrid::kNoteHeight);
        if (left && i % grid.columns != 0) NodeLinks(left).CreateLink(left, note);
        left = note;
    }
    platform::MainQueue::Get().RunUntilIdle();
    return grid;
}

// A new map in the area, which owns it, showing the container as a map; the area's visible part
// is width x height points, without scroll bars or frame.
inline PlxMap* ShowMap(QScrollArea& area, Hypertext* document, Node* container, int width,
                       int height) {
    auto* map = new PlxMap(QRectF(0, 0, width, height), nullptr, BenchServices());
    area.setWidget(map);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setFrameShape(QFrame::NoFrame);
    area.resize(width, height);
    QCoreApplication::sendPostedEvents();
    map->SetDocument(document);
    map->BeMap();
    map->SetParent(container);
    return map;
}

}  // namespace plx::bench
