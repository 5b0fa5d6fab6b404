#pragma once

// The view state a map asks while it shows no tab's state (made without services, or closed):
// every read answers what a map without a state answers (view type none, no policies, no
// container, no selection, the origin, the first text tab) and every write is dropped, so the map
// asks it as it asks a tab's state instead of asking first whether it has one.
//
// Holds nothing: any thread may ask it.

#include <memory>

#include "mapview/IViewState.h"

namespace plx {

class InertViewState : public IViewState {
public:
    std::shared_ptr<IViewState> Copy() const override { return std::make_shared<InertViewState>(); }

    ViewType GetViewType() const override { return ViewType::kNone; }
    void BeMap() override {}
    void BeOutline() override {}
    void BeChart() override {}
    void BeAttributeBrowser() override {}
    void BeTimeline() override {}
    void BeTreemap() override {}
    void SetPolicies() override {}
    void Activate() override {}

    DrawingPolicy* GetDrawingPolicy() const override { return nullptr; }
    LayoutPolicy* GetLayoutPolicy() const override { return nullptr; }

    double ViewMargin() const override { return 0.0; }
    bool UsesBackdrop() const override { return false; }
    int ColumnCount() const override { return 0; }
    void UpdateColumnLayout() override {}
    void UpdateScale(double /*scale*/, Hypertext const* /*document*/) override {}

    // No factor of its own: 0, which the map's scale takes as the standard one.
    double Scale() const override { return 0.0; }
    void SetScale(double /*scale*/) override {}
    SPoint ScrollPos() const override { return SPoint(); }
    void SetScrollPos(SPoint const& /*position*/) override {}
    int TextTab() const override { return 0; }
    void SetTextTab(int /*index*/) override {}
    Node* Parent() const override { return nullptr; }
    void SetParent(Node* /*container*/) override {}
    NodeVector Selection() const override { return {}; }
    void SetSelection(NodeVector const& /*notes*/) override {}
};

}  // namespace plx
