#pragma once

// What the map's background imports when something is dropped on it: the drag policy's import
// half behind the controller's drop entry points. It reads every type of the pasteboard table.
//
// Owned by the map view controller. Main thread only.

#include "mapinteraction/MapDropImport.h"
#include "mapinteraction/PlxMapDragImport.h"

namespace plx {

class Actionable;

class PlxMapDropImport : public MapDropImport {
public:
    // `controller` (not owned) outlives this import: it owns it.
    explicit PlxMapDropImport(Actionable* controller) : controller_(controller) {}

    QStringList ReadTypes() const override;
    bool Import(platform::PDragInfo const& info, Node* father, Node* elder,
                AllowAdornments adornments) override;

private:
    Actionable* controller_;
    PlxMapDragImport drag_;
};

}  // namespace plx
