#pragma once

// The "book" Get Info panel: the book's data, cover and site.
// STAND-IN: replaced by PlxBookInfoController
//
// Main thread only.

#include "widgets/PlxInfoPanelController.h"

namespace plx {

class PlxBookInfoController : public PlxInfoPanelController {
public:
    explicit PlxBookInfoController(InfoHost* host, QWidget* parent = nullptr)
        : PlxInfoPanelController(host, parent) {
        setObjectName(QStringLiteral("PlxBookInfoController"));
    }
};

}  // namespace plx
