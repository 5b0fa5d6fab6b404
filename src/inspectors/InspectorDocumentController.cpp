#include "inspectors/InspectorDocumentController.h"

namespace plx {

InspectorDocumentController::InspectorDocumentController() : InspectorPaneController("InspectorDocumentController") { MakeTabs({"system", "user", "colors", "links", "stamps"}); }

}  // namespace plx
