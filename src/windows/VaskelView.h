#pragma once

// A window's tab bar: the tabs from left to right, each with its own view state; the bar makes,
// closes, reorders and selects them, lays them out with overlapping edges, shows the selected
// tab's state in the window's map view, collapses to a thin strip and comes back when the mouse
// touches it, and writes and reads its tabs as the window's "tabs" element.
//
// The model is headless: what it needs of the window (the map view, its document, the undo
// manager, a new window) goes through TabBarHost; frames are set at once where a platform would
// animate them. The bar's selected tab is the first whose flag is set, else the last tab.
//
// Two rules keep the bar sound: nothing removes its last tab (closing, and undoing a New Tab
// alike), and the two tabs a bar starts with register no undo, so undo cannot empty it.
//
// A bar holds at most kMostTabs tabs: a new tab beyond them is not made, and a document's tabs
// beyond them are not read (the document's error list says so). Adding a tab walks no tab view:
// while an Updates is alive the window hears of the bar's changes once, when it goes.
//
// Main thread only.

#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/SRect.h"
#include "editing/UndoViews.h"
#include "mapview/IViewState.h"
#include "windows/VaskelTab.h"
#include "windows/ViewState.h"

namespace plx {

class Hypertext;
class Node;
class XMLItem;

namespace platform {
class UndoManager;
}

// What the bar needs of the window around it.
class TabBarHost {
public:
    virtual ~TabBarHost() = default;
    // The map view's document; none before one is shown.
    virtual Hypertext* TabDocument() const = 0;
    // The map view shows a copy of the state.
    virtual void ShowViewState(ViewState const& state) = 0;
    // A new window of the same document on a copy of the state.
    virtual void OpenWindowFor(ViewState const& state) = 0;
    virtual platform::UndoManager* TabUndoManager() const = 0;
    // The document records whether its tab bar is hidden.
    virtual void SetHiddenTabBar(bool hidden) = 0;
    // Something the bar shows changed.
    virtual void TabsChanged() {}
    // The settings of the tab's view open (the background editor, or the timeline or treemap
    // settings); a popover that shows meanwhile calls the tab's IgnoreMouseDuringPopover.
    virtual void OpenSettings(VaskelTab& /*tab*/) {}
    // The tab's URL goes to the clipboard.
    virtual void CopyURL(ViewState const& /*state*/) {}
    // The policies of the tabs read from a file (none: each view type's placeholders).
    virtual std::shared_ptr<ViewState::PolicyTable const> TabPolicies() const { return {}; }
};

enum class Undoable { kNo, kYes };

class VaskelView : public UndoTabBar, public std::enable_shared_from_this<VaskelView> {
public:
    static constexpr double kTabOverlap = 10;
    static constexpr double kShownHeight = 28;
    static constexpr double kCollapsedHeight = 5;
    static constexpr double kHiddenThreshold = 10;
    static constexpr double kAutoHideDelay = 1.5;  // seconds
    static constexpr double kFrameWidening = kTabOverlap + 5;
    static constexpr double kInitialMargin = 32;
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
    // Beyond this many, tabs would be too narrow to tell apart, and each costs a view.
    static constexpr std::size_t kMostTabs = 100;

    // While one is alive (they nest), bars tell their windows of changes once, when the last one
    // goes: tabs added in a row (a document's, a hand-over's) cost one update of the views.
    class Updates {
    public:
        Updates();
        ~Updates();
        Updates(Updates const&) = delete;
        Updates& operator=(Updates const&) = delete;
    };

    // A fresh bar has margins 32; a loaded one (Loaded) 37 and the shown height.
    VaskelView(SRect const& bounds, TabBarHost* host);
    ~VaskelView() override;
    void Loaded();

    // The host outlives the bar, or is forgotten first.
    void ForgetHost() { host_ = nullptr; }
    Hypertext* GetHypertext() const;

    SRect const& Bounds() const { return bounds_; }
    // A new width lays the tabs out again.
    void SetBounds(SRect const& bounds);
    double LeftMargin() const { return leftMargin_; }
    double RightMargin() const { return rightMargin_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool flag) { enabled_ = flag; }
    bool IgnoreClicks() const { return ignoreClicks_; }
    void SetIgnoreClicks(bool flag) { ignoreClicks_ = flag; }

    std::size_t TabCount() const { return tabs_.size(); }
    bool IsFull() const { return tabs_.size() >= kMostTabs; }
    std::vector<std::shared_ptr<VaskelTab>> const& Tabs() const { return tabs_; }
    // Null outside the list.
    std::shared_ptr<VaskelTab> Tab(std::size_t index) const;
    bool HasTab(VaskelTab const* tab) const;
    std::size_t IndexOf(VaskelTab const* tab) const;
    VaskelTab* SelectedTab() const;
    std::size_t SelectedTabIndex() const;
    SPoint CurrentScrollPosition() const;
    // Back to front, as they are drawn.
    std::vector<VaskelTab*> const& Stack() const { return stack_; }

    // Geometry.
    double TabWidthFor(std::size_t count) const;
    double TabWidth() const { return TabWidthFor(tabs_.size()); }
    SRect TabFrame(std::size_t index, std::size_t count) const;
    SRect FrameForTabAtIndex(std::size_t index) const;
    SRect FrameForTab(VaskelTab const* tab) const;
    void SetTabWidth(std::size_t count);

    // Tabs. NewTab and NewTabForViewState make none once the bar is full (the latter answers
    // null).
    void NewTab(Undoable undoable = Undoable::kYes);
    void InsertTab(std::shared_ptr<UndoTab> const& tab) override;
    void Close(VaskelTab* tab);
    void DoClose(VaskelTab* tab);
    void SelectAnotherTab(VaskelTab* tab);
    void RemoveAllTabs();
    VaskelTab* NewTabForViewState(ViewState const& state, std::size_t count);
    void SelectTab(VaskelTab* tab);
    void OrderTabs();
    void Clicked(VaskelTab* tab);
    void NextTab();
    void PreviousTab();
    // Selects and shows the first tab on the note with that view type; false when there is none.
    bool OpenTab(ViewType type, Node const* note);
    void Dragging(VaskelTab* tab);
    void NewWindowFor(ViewState const* state);
    void OpenSettings(VaskelTab* tab);
    void CopyURLOf(VaskelTab* tab);
    // A pressed tab lies in front of its neighbours.
    void BringToFront(VaskelTab* tab);

    // View states.
    void InitialTabs(ViewState& state);
    void UpdateViewState(ViewState const& state);
    // The selected tab takes the map's selection; nothing without tabs.
    void UpdateSelection(NodeVector const& notes);
    void UpdateMapWith(ViewState const* state);

    void WillDelete(Node const* note);
    void WillClose();
    void RedrawTabs() const { Changed(); }
    // Thumbnails are painted from the notes each time: nothing to refresh.
    void UpdateCurrentThumbnail() const {}

    // Visibility.
    double HeightConstant() const { return height_; }
    void SetHeightConstant(double height) { height_ = height; }
    bool ShouldBeHidden() const { return shouldBeHidden_; }
    void Show();
    void Hide();
    bool IsHidden() const { return height_ < kHiddenThreshold; }
    void MouseEntered();
    void MouseExited();

    // The document file: "tab" elements in bar order, appended to the stream. A tab read
    // without a container that exists shows the document's root; "tab" elements beyond
    // kMostTabs are left unread, and the document's error list says so.
    void ToXML(std::ostringstream& out) const;
    void TabFromXML(XMLItem const* tabs);

private:
    void Changed() const;
    void AddTab(std::shared_ptr<VaskelTab> const& tab);
    // A tab on the state at the end, in its slot of `count`; the others are left where they are.
    VaskelTab* AddTabFor(ViewState const& state, std::size_t count);
    void RemoveFromStack(VaskelTab* tab);

    TabBarHost* host_;
    SRect bounds_;
    bool enabled_ = true;
    bool ignoreClicks_ = false;
    bool shouldBeHidden_ = false;
    std::vector<std::shared_ptr<VaskelTab>> tabs_;
    std::vector<VaskelTab*> stack_;
    double leftMargin_ = kInitialMargin;
    double rightMargin_ = kInitialMargin;
    double height_ = kShownHeight;
    // Told of a change while Updates held it back.
    bool changePending_ = false;
};

}  // namespace plx
