#pragma once

// The coordinator's helper for the attribute browser, which replaces the map view when a tab
// shows it. The browser comes from its installed maker on the first request and stays for the
// helper's life; it is told to close before the helper goes.
//
// Main thread only.

#include <memory>

#include "graphics/SPoint.h"
#include "windows/coordinator/PlxMapCoordinatorHelper.h"

namespace plx {

class IAttributeBrowser;

class PlxMapCoordinatorBrowser : public PlxMapCoordinatorHelper {
public:
    using PlxMapCoordinatorHelper::PlxMapCoordinatorHelper;
    ~PlxMapCoordinatorBrowser();

    // Made on the first request; null while no maker is installed.
    IAttributeBrowser* AttributeBrowser();
    bool HasAttributeBrowser() const { return attributeBrowser_ != nullptr; }
    // Shows the browser over the view pane and hides the map view, or the other way round.
    void UseAttributeBrowser(bool use);
    // The tab shows the browser from now on, which takes the keyboard.
    void BecomeAttributeBrowser();
    void WillRestoreViewState(IViewState* state);
    void UpdateAttributeBrowser();
    Node* AttributeBrowserNodeAt(SPoint const& point);

private:
    void CreateAttributeBrowser();

    std::unique_ptr<IAttributeBrowser> attributeBrowser_;
};

}  // namespace plx
