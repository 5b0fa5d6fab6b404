#pragma once

// The HTML export pane: its tabs, empty for now.
//
// Main thread only.

#include "inspectors/InspectorPaneController.h"

namespace plx {

// STAND-IN: replaced by the full InspectorHTMLController (export settings)
class InspectorHTMLController : public InspectorPaneController {
public:
    InspectorHTMLController();
};

}  // namespace plx
