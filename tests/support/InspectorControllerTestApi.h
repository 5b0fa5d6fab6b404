#pragma once

// What tests reach inside the inspector: a test's own put where the application's one inspector
// is answered, so that what asks for the shared one finds the test's.
//
// Main thread only.

#include "inspectors/InspectorController.h"
#include "platform/core/MainQueue.h"

namespace plx::test {

class InspectorControllerTestApi {
public:
    // Not owned; null: the made one again (made on the next request).
    static void UseInstead(InspectorController* inspector) {
        platform::AssertMainThread();
        InspectorController::SharedSlot() = inspector;
    }
};

}  // namespace plx::test
