#include "inspectors/InspectorHTMLController.h"

namespace plx {

InspectorHTMLController::InspectorHTMLController() : InspectorPaneController("InspectorHTMLController") { MakeTabs({"export", "markup", "style"}); }

}  // namespace plx
