#pragma once

// A map view with its own guides for the fuzz target and benchmark of the guides: a document
// whose container's notes get layout records placed from their Xpos, Ypos, Width and Height at
// the map's scale (frames grown by half the view margin, as the map lays notes out), and the
// note index built from them. The caller runs a QApplication first. Header only.
//
// Main thread only.

#include <QWidget>

#include <memory>
#include <string>

#include "document/Prefs.h"
#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutPolicy.h"
#include "graphics/SRect.h"
#include "mapinteraction/PlxMapKibbitzers.h"
#include "mapview/IViewState.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "platform/qt/AnimationContext.h"
#include "support/MapTestServices.h"
#include "support/PlxMapTestApi.h"
#include "windows/ViewState.h"

namespace plx::test {

// Sizes notes as the map does; lays nothing out by itself (GuidesMap::Lay places the records).
class GuidesLayoutPolicy : public LayoutPolicy {
public:
    static constexpr double kViewMargin = 128;

    std::unique_ptr<LayoutPolicy> Clone() const override {
        return std::make_unique<GuidesLayoutPolicy>();
    }
    double ViewMargin() const override { return kViewMargin; }
    SRect CalculateSize(LayoutInfo* info) override {
        if (!info) return SRect();
        double const s = info->Scale();
        double const m = kViewMargin;
        SRect frame(0, 0, info->GetDouble("Width") * s + m, info->GetDouble("Height") * s + m);
        frame.Offset(info->GetDouble("Xpos") * s - m / 2, info->GetDouble("Ypos") * s - m / 2);
        return frame;
    }
};

class GuidesDrawingPolicy : public DrawingPolicy {
public:
    std::unique_ptr<DrawingPolicy> Clone() const override {
        return std::make_unique<GuidesDrawingPolicy>();
    }
    bool IsMap() const override { return true; }
};

struct GuidesMap {
    GuidesMap() {
        platform::AnimationContext::SetAnimations(platform::Animations::Off);
        (*policies)[ViewType::kMap] = [] {
            return ViewState::Policies{std::make_unique<GuidesDrawingPolicy>(),
                                       std::make_unique<GuidesLayoutPolicy>()};
        };
        document->GetPreferences()->fUsingGuides = 1;
        container = Node::Create("map", document->GetRoot(), nullptr, 0, 0, false);
        map = new PlxMap(QRectF(0, 0, 800, 600), window.get(), test::ViewStateServices(policies));
        map->SetDocument(document.get());
        map->BeMap();
        map->SetParent(container);
        auto made = std::make_unique<PlxMapKibbitzers>(*map);
        guides = made.get();
        test::PlxMapTestApi(*map).SetGuides(std::move(made));
        guides->SetEnabled(true);
    }
    ~GuidesMap() { window.reset(); }
    GuidesMap(GuidesMap const&) = delete;
    GuidesMap& operator=(GuidesMap const&) = delete;

    // A note of the container at (x, y), width by height map units.
    Node* Add(std::string const& name, double x, double y, double width, double height) {
        Node* note = Node::Create(name.c_str(), container, container->YoungestSon(), 0, 0, false);
        NodeFacade facade(note);
        facade.SetDouble("Xpos", x);
        facade.SetDouble("Ypos", y);
        facade.SetDouble("Width", width);
        facade.SetDouble("Height", height);
        return note;
    }
    // The note's record, its frame placed from its attributes.
    LayoutInfo* Place(Node* note) {
        LayoutInfo* info = map->InfoFor(note, CanCreate::kYes);
        info->SetVisible(true);
        SRect frame = map->CalculateSize(info);
        frame.Offset(map->Geometry().Offset());
        info->SetFrame(frame);
        return info;
    }
    // Every note placed, then the note index built from them.
    void Lay() {
        for (Node* note = container->Son(); note; note = note->Brother()) Place(note);
        map->DidUpdateLayout();
    }
    SPoint View(double x, double y) const { return map->Geometry().ScreenPointFor(SPoint(x, y)); }

    std::shared_ptr<ViewState::PolicyTable> policies = std::make_shared<ViewState::PolicyTable>();
    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    Node* container = nullptr;
    PlxMap* map = nullptr;               // owned by the window
    PlxMapKibbitzers* guides = nullptr;  // owned by the map
};

}  // namespace plx::test
