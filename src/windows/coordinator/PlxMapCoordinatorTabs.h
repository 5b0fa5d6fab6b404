#pragma once

// The window's tabs as a whole: it restores the tabs the document saved for this window (with
// the window's frame, the text ruler and the tab bar's visibility), writes them back, opens a tab
// on a note in a named view, steps between tabs, makes new ones, and shows, hides and names the
// command that toggles the tab bar.
//
// The tab bar belongs to the window, which hands it in (SetTabBar); the part keeps it weakly and
// every operation that needs it does nothing without one. A window without a tab bar reports the
// map view's own scroll position as the current one.
//
// A restored frame keeps its origin, is at least 600 by 400 points, and lies on a screen: one off
// every screen is moved onto the nearest. It is never larger than that screen (the one it
// overlaps most, else the nearest): a larger one is made the screen's size and moved wholly onto
// it.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/SRect.h"
#include "windows/coordinator/PlxMapCoordinatorParts.h"

class QAction;

namespace plx {

class VaskelView;
class XMLItem;

class PlxMapCoordinatorTabs : public IMapCoordinatorTabs {
public:
    static constexpr double kMinimumWidth = 600;
    static constexpr double kMinimumHeight = 400;

    using IMapCoordinatorTabs::IMapCoordinatorTabs;

    // The tabs part of the coordinator's window, and its tab bar; null without either.
    static PlxMapCoordinatorTabs* Of(PlxMapCoordinator* coordinator);
    static VaskelView* TabBarOf(PlxMapCoordinator* coordinator);

    void SetTabBar(std::shared_ptr<VaskelView> const& bar) { bar_ = bar; }
    VaskelView* TabBar() const { return bar_.lock().get(); }

    // The window index as the coordinator passes it: a decimal number, else the first window.
    void RestoreTabsForDocument(Hypertext* document, std::string const& windowId) override;
    bool RestoreTabsForDocument(Hypertext* document, int64_t windowId);
    // False for no note.
    bool RestoreTabsForNode(Node* note, int64_t windowId);
    // False when the document saved no tabs for the window, or none with a tab in it (the frame
    // is applied all the same).
    bool RestoreTabsFor(Hypertext* document, int64_t windowId);
    void RestoreTabs(XMLItem const* tabs);
    // The "tab" elements of the window, appended to the stream.
    void ExportTabs(std::ostringstream& out) const;
    // Selects a tab showing the note in the named view, or makes one: a new tab on the note,
    // switched to "outline", "chart" or "map" when so named. A view this program does not show
    // yet (no policies of its type) is shown as a map, so that the note is seen. A full bar
    // shows the note in its selected tab.
    void OpenTab(std::string const& view, Node* note);
    // A full bar opens no more.
    bool CanOpenTabs() const override;
    void NewTab() override;
    void NextTab() override;
    void PreviousTab() override;
    void ToggleVaskelBar();
    // "Show Tabs" while the bar is hidden, else "Hide Tabs".
    void AdjustTabBarMenuItem(QAction& item) const;
    void UpdateTabs();
    void UpdateCurrentThumbnail();
    SPoint CurrentScrollPosition() const override;
    void WillDelete(Node const* note) override;
    void WillClose() override;

    // The frame a saved one becomes: empty (and not finite) stays empty; at least the minimum
    // size at the same origin; no larger than its screen, and moved onto it when it was larger
    // or meets none of the screens (none given: kept).
    static SRect UsableFrame(SRect frame, std::vector<SRect> const& screens);
    // The frame of a window the document saved none for: the default one, made small enough to
    // lie whole on the first screen (the primary) with the same margin around it.
    static SRect DefaultFrame(std::vector<SRect> const& screens);

private:
    void ApplyFrame(SRect const& frame) const;

    std::weak_ptr<VaskelView> bar_;
};

}  // namespace plx
