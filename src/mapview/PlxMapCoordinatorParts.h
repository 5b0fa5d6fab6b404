#pragma once

// The coordinator's helpers that the document window brings (its tabs, the view state applied to
// the window, the view pane, the error list): their bases here hold what the coordinator asks of
// them, neutral; the window's folder derives the real ones and installs their makers.
//
// Main thread only.

#include <string>

#include "drawing/SPoint.h"
#include "mapview/PlxMapCoordinatorHelper.h"

namespace plx {

class IItemView;

class IMapCoordinatorTabs : public PlxMapCoordinatorHelper {
public:
    using PlxMapCoordinatorHelper::PlxMapCoordinatorHelper;
    virtual void RestoreTabsForDocument(Hypertext* /*document*/, std::string const& /*windowId*/) {}
    virtual SPoint CurrentScrollPosition() const { return SPoint(); }
    virtual void WillDelete(Node const* /*note*/) {}
    virtual void WillClose() {}
};

class IMapCoordinatorViewState : public PlxMapCoordinatorHelper {
public:
    using PlxMapCoordinatorHelper::PlxMapCoordinatorHelper;
    virtual void AddMapItem(IItemView& /*view*/) {}
    virtual void DidSetParent(Node* /*container*/) {}
    virtual void SetSearchText(std::string const& /*text*/) {}
    virtual void WillClose() {}
};

class IMapCoordinatorViewPane : public PlxMapCoordinatorHelper {
public:
    using PlxMapCoordinatorHelper::PlxMapCoordinatorHelper;
    virtual void SetDocument(Hypertext* /*document*/) {}
    virtual void DidChangeSelection() {}
    virtual void WillExport() {}
    virtual void WillClose() {}
};

class IMapCoordinatorErrors : public PlxMapCoordinatorHelper {
public:
    using PlxMapCoordinatorHelper::PlxMapCoordinatorHelper;
};

}  // namespace plx
