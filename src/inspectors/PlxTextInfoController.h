#pragma once

// The "text" Get Info panel: the text's statistics.
// STAND-IN: replaced by PlxTextInfoController
//
// Main thread only.

#include "widgets/PlxInfoPanelController.h"

namespace plx {

class PlxTextInfoController : public PlxInfoPanelController {
public:
    explicit PlxTextInfoController(InfoHost* host, QWidget* parent = nullptr)
        : PlxInfoPanelController(host, parent) {
        setObjectName(QStringLiteral("PlxTextInfoController"));
    }
};

}  // namespace plx
