#include "app/InterfaceServices.h"

#include <QCoreApplication>

#include "app/MapPolicies.h"
#include "mapview/IViewState.h"
#include "mapview/RecyclingPool.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/ApplicationActivity.h"
#include "platform/qt/EventGroupCloser.h"
#include "platform/qt/MainQueuePump.h"
#include "windows/ViewState.h"

namespace plx {

void InstallInterfaceServices(QCoreApplication& application) {
    platform::AssertMainThread();
    // The application owns the pump: it goes before the event loop it posts to.
    if (!application.findChild<platform::MainQueuePump*>(QString(), Qt::FindDirectChildrenOnly))
        new platform::MainQueuePump(&application);
    // One user input event is one undo group.
    if (!application.findChild<platform::EventGroupCloser*>(QString(), Qt::FindDirectChildrenOnly))
        platform::EventGroupCloser::Install(application);
    // The application's activity reaches its observers as notifications.
    platform::ApplicationActivity::Install(application);
    // The map view makes its tabs' view states through this.
    IViewState::SetMaker([] { return std::make_shared<ViewState>(); });
    // Each document keeps one pool of item views for all its map views.
    RecyclingPool::InstallMaker();
    InstallMapPolicies();
}

}  // namespace plx
