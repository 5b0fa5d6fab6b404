#pragma once

// The document statistics pane: its tabs, empty for now.
//
// Main thread only.

#include "inspectors/InspectorPaneController.h"

namespace plx {

// STAND-IN: replaced by the full PlxInspectorController (statistics and progress)
class PlxInspectorController : public InspectorPaneController {
public:
    PlxInspectorController();
    // It edits the document, whose name the inspector's label then shows.
    bool HasNameLabel() const override { return false; }
};

}  // namespace plx
