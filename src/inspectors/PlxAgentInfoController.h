#pragma once

// The "agent" Get Info panel: the agent's query and action editor.
// STAND-IN: replaced by PlxAgentInfoController
//
// Main thread only.

#include "widgets/PlxInfoPanelController.h"

namespace plx {

class PlxAgentInfoController : public PlxInfoPanelController {
public:
    explicit PlxAgentInfoController(InfoHost* host, QWidget* parent = nullptr)
        : PlxInfoPanelController(host, parent) {
        setObjectName(QStringLiteral("PlxAgentInfoController"));
    }
};

}  // namespace plx
