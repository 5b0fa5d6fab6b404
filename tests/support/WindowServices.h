#pragma once

// What a test that makes real document windows installs in place of the program's start-up is
// taken back here, so that the next test starts from nothing installed.
//
// Main thread only.

#include "document/IRecyclingPool.h"
#include "document/PlxDocument.h"
#include "mapview/IViewState.h"
#include "mapview/MapItemPart.h"
#include "mapview/PlxMapCoordinator.h"
#include "platform/qt/AnimationContext.h"
#include "windows/ViewState.h"

namespace plx::test {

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

}  // namespace plx::test
