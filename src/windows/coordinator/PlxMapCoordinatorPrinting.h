#pragma once

// The coordinator's helper that prints the window: the text view when it has the focus,
// otherwise the whole map, every note installed, drawn straight into the printer at the scale
// that fits the page (never through one picture of the whole map, which can be huge).
//
// Main thread only.

#include "windows/coordinator/PlxMapCoordinatorHelper.h"

class QPrinter;
class QWidget;

namespace plx {

class PlxMapCoordinatorPrinting : public PlxMapCoordinatorHelper {
public:
    using PlxMapCoordinatorHelper::PlxMapCoordinatorHelper;

    // The window's focused text view, else the map view; null without a map view.
    QWidget* ViewForPrinting() const;
    // False when there is nothing to print or the printer cannot be drawn on.
    bool Print(QPrinter& printer);
};

}  // namespace plx
