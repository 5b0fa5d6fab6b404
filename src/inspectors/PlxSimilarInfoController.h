#pragma once

// The "similar" Get Info panel: the notes most like this one.
// STAND-IN: replaced by PlxSimilarInfoController
//
// Main thread only.

#include "widgets/PlxInfoPanelController.h"

namespace plx {

class PlxSimilarInfoController : public PlxInfoPanelController {
public:
    explicit PlxSimilarInfoController(InfoHost* host, QWidget* parent = nullptr)
        : PlxInfoPanelController(host, parent) {
        setObjectName(QStringLiteral("PlxSimilarInfoController"));
    }
};

}  // namespace plx
