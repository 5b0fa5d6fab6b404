#pragma once

// The find bar of a document window as the window and its coordinator keep it: the strip placed
// above the view, shown and hidden by the Find command, given the document's recent searches
// when the view's commands store new ones, given a text to search for, and closed with the
// window. The bar itself lies above this layer; the program installs its maker
// (PlxMapCoordinator::WindowParts::findBar). A window without one has no find bar.
//
// Main thread only.

#include <string>

class QWidget;

namespace plx {

class IFindBar {
public:
    virtual ~IFindBar() = default;
    virtual QWidget& Widget() = 0;
    // Shows the bar when hidden (true) and hides it when shown (false).
    virtual bool ToggleVisibility() = 0;
    virtual void UpdateRecentSearches() = 0;
    virtual void SetSearchText(std::string const& text) = 0;
    virtual void Closing() = 0;
};

}  // namespace plx
