#pragma once

// The document pane: the document's attributes, colours, link types and stamps: its tabs, empty for now.
//
// Main thread only.

#include "inspectors/InspectorPaneController.h"

namespace plx {

// STAND-IN: replaced by the full InspectorDocumentController
class InspectorDocumentController : public InspectorPaneController {
public:
    InspectorDocumentController();
    // It edits the document, whose name the inspector's label then shows.
    bool HasNameLabel() const override { return false; }
};

}  // namespace plx
