#pragma once

// What a test that makes real document windows installs in place of the program's start-up, and
// takes back, so that the next test starts from nothing installed; and what it makes its
// documents (or its application) with.
//
// Main thread only.

#include <QApplication>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/InterfaceServices.h"
#include "app/MapPolicies.h"
#include "document/DocumentServices.h"
#include "document/PlxDocument.h"
#include "mapview/MapServices.h"
#include "mapview/RecyclingPool.h"
#include "platform/qt/AnimationContext.h"
#include "textpane/PlxTextWindowController.h"
#include "windows/PlxViewManager.h"
#include "windows/PlxWindowController.h"
#include "windows/ViewState.h"
#include "windows/WindowServices.h"
#include "windows/coordinator/PlxMapCoordinator.h"

namespace plx::test {

// What a test's document windows are made with: the parts of the notes, the fields placed, the
// tabs' view states (the program's policies), the notes' painters, icons and outlines, the
// program's scroll area, further windows (the application's documents) and text windows (without
// Get Info's panels), and what `more` adds (editing, guides) for a test that needs it; the
// program's coordinator parts.
inline WindowServices TestWindowServices(std::function<void(MapServices&)> const& more = {}) {
    WindowServices const all = MakeWindowServices();
    WindowServices services;
    services.map.parts = all.map.parts;
    services.map.fieldAdjuster = all.map.fieldAdjuster;
    services.map.viewState = all.map.viewState;
    services.map.scrollArea = all.map.scrollArea;
    services.map.newWindow = all.map.newWindow;
    services.map.painting = all.map.painting;
    services.map.iconPolicy = all.map.iconPolicy;
    services.map.bodyOutline = all.map.bodyOutline;
    services.map.formatter = all.map.formatter;
    services.map.textWindows = [](NodeVector const& notes) {
        return !PlxTextWindowController::Open(notes).empty();
    };
    services.coordinator = all.coordinator;
    if (more) more(services.map);
    return services;
}

// What a test's application makes its documents with: a pool of item views (the application
// adds their view managers).
inline DocumentServices PoolDocumentServices() {
    DocumentServices services;
    services.recyclingPool = [] { return std::make_unique<RecyclingPool>(); };
    return services;
}

// What a test's documents are made with: a pool of item views and a view manager whose windows
// are made with `windows`.
inline DocumentServices WindowDocumentServices(WindowServices windows) {
    DocumentServices services = PoolDocumentServices();
    services.viewManager = PlxViewManager::MakerWith(std::move(windows));
    return services;
}

// The same with TestWindowServices(more).
inline DocumentServices WindowDocumentServices(std::function<void(MapServices&)> const& more = {}) {
    return WindowDocumentServices(TestWindowServices(more));
}

// A copy of the program's table of view policies, which a test may change while its windows are
// open (its windows' view states made with it).
inline std::shared_ptr<ViewState::PolicyTable> ProgramPolicies() {
    return std::make_shared<ViewState::PolicyTable>(*MakeViewPolicies());
}

// Without animation.
inline void InstallWindowServices() {
    platform::AnimationContext::SetAnimations(platform::Animations::Off);
}

inline void ForgetWindowServices() {
    platform::AnimationContext::SetAnimations(platform::Animations::On);
}

// Closes every document window (a document goes with its last) and deletes them.
inline void CloseEveryWindow() {
    std::vector<QPointer<PlxWindowController>> open;
    for (QWidget* each : QApplication::topLevelWidgets())
        if (auto* controller = qobject_cast<PlxWindowController*>(each))
            open.emplace_back(controller);
    for (QPointer<PlxWindowController> const& each : open)
        if (each) each->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace plx::test
