#include "inspectors/PlxInspectorController.h"

namespace plx {

PlxInspectorController::PlxInspectorController() : InspectorPaneController("PlxInspectorController") { MakeTabs({"plenthorn info", "agents and rules"}); }

}  // namespace plx
