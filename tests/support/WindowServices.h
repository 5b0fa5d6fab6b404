#pragma once

// What a test that makes real document windows installs in place of the program's start-up,
// and takes back, so that the next test starts from nothing installed.
//
// Main thread only.

#include <QApplication>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

#include "app/InterfaceServices.h"
#include "app/MapPolicies.h"
#include "document/IRecyclingPool.h"
#include "document/PlxDocument.h"
#include "mapview/MapServices.h"
#include "mapview/RecyclingPool.h"
#include "platform/qt/AnimationContext.h"
#include "windows/PlxViewManager.h"
#include "windows/PlxWindowController.h"
#include "windows/ViewState.h"
#include "windows/coordinator/PlxMapCoordinator.h"

namespace plx::test {

// The map's policies and parts and the window's parts (the view manager with them), without
// animation.
// The services the windows' maps are made with from now on: the parts of the notes, the fields
// placed, the tabs' view states, the program's scroll area and further windows (the
// application's documents), and what `more` adds (editing, guides) for a test that needs it.
inline void UseWindowMapServices(std::function<void(MapServices&)> const& more = {}) {
    MapServices const all = MakeMapServices();
    MapServices services;
    services.parts = all.parts;
    services.fieldAdjuster = all.fieldAdjuster;
    services.viewState = all.viewState;
    services.scrollArea = all.scrollArea;
    services.newWindow = all.newWindow;
    if (more) more(services);
    PlxViewManager::Install(std::move(services));
}

inline void InstallWindowServices() {
    platform::AnimationContext::SetAnimations(platform::Animations::Off);
    RecyclingPool::InstallMaker();
    InstallMapPolicies();
    InstallWindowParts();
    UseWindowMapServices();
}

inline void ForgetWindowServices() {
    PlxDocument::SetViewManagerMaker({});
    PlxMapCoordinator::SetWindowParts({});
    for (auto& maker : ViewState::PolicyMakers()) maker = nullptr;
    ViewState::NullPolicies() = nullptr;
    IRecyclingPool::SetMaker({});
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
