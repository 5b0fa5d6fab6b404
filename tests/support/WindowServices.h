#pragma once

// What a test that makes real document windows installs in place of the program's start-up,
// and takes back, so that the next test starts from nothing installed.
//
// Main thread only.

#include <QApplication>
#include <QPointer>

#include <memory>
#include <vector>

#include "app/InterfaceServices.h"
#include "app/MapPolicies.h"
#include "document/IRecyclingPool.h"
#include "document/PlxDocument.h"
#include "mapdraw/MapItemParts.h"
#include "mapinteraction/MapItemAdjuster.h"
#include "mapview/IViewState.h"
#include "mapview/MapItemPart.h"
#include "mapview/PlxMapCoordinator.h"
#include "mapview/RecyclingPool.h"
#include "platform/qt/AnimationContext.h"
#include "windows/PlxWindowController.h"
#include "windows/ViewState.h"

namespace plx::test {

// The map's policies and parts and the window's parts (the view manager with them), without
// animation.
inline void InstallWindowServices() {
    platform::AnimationContext::SetAnimations(platform::Animations::Off);
    IViewState::SetMaker([] { return std::make_shared<ViewState>(); });
    RecyclingPool::InstallMaker();
    InstallMapPolicies();
    MapItemAdjuster::Install();
    InstallMapItemParts();
    InstallWindowParts();
}

inline void ForgetWindowServices() {
    PlxDocument::SetViewManagerMaker({});
    PlxMapCoordinator::SetWindowParts({});
    MapItemPart::SetFactory({});
    for (auto& maker : ViewState::PolicyMakers()) maker = nullptr;
    ViewState::NullPolicies() = nullptr;
    IRecyclingPool::SetMaker({});
    IViewState::SetMaker({});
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
