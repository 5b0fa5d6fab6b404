#pragma once

// "roadmap:": the link roadmap of the selected note (the view's container when nothing is
// selected; in the treemap the note under the contextual click) opens beside the note's item view, or the map view when it has none; clicks on the
// map are ignored until it closes. Enabled with exactly one note selected; nothing opens for a
// note without a valid layout record.
//
// Main thread only.

#include <string_view>

#include "mapinteraction/PlxMapViewControllerAction.h"

namespace plx {

class PlxMapViewControllerRoadmap : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "roadmap:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;

    std::string_view SelectorString() const override { return kSelector; }
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;
    // The note the roadmap is for.
    Node* Target() const;
};

}  // namespace plx
