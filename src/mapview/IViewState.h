#pragma once

// What the map view asks of the shown tab's view state: its view type, the policies that make the
// one host view a map, outline, chart, attribute browser, timeline or treemap, and the settings
// the tab keeps. The window's view state implements it; the map view holds the one it shows
// (shared with the tab that owns it) and makes a fresh one through the maker the interface
// installs at start-up.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "graphics/SPoint.h"
#include "model/NodeVector.h"

namespace plx {

class DrawingPolicy;
class Hypertext;
class LayoutInfo;
class LayoutPolicy;
class Node;
struct PlatformFont;

enum class ViewType { kMap, kOutline, kChart, kAttributeBrowser, kTimeline, kTreemap, kNone };

// The attribute browser's texts a tab keeps beside its column string: the browsed container's
// path, the grouping and sort attributes, the query and the action with their readable labels,
// and the summary.
enum class BrowserText {
    kContainer,
    kAttribute,
    kSortAttribute,
    kQuery,
    kQueryLabel,
    kAction,
    kActionLabel,
    kSummaryAttribute,
    kSummaryMethod,
};

class IViewState {
public:
    using Maker = std::function<std::shared_ptr<IViewState>()>;

    virtual ~IViewState() = default;

    // A maker answers a new view state: view type none, no policies (MapServices::viewState).

    // The same settings with copies of the policies.
    virtual std::shared_ptr<IViewState> Copy() const = 0;

    virtual ViewType GetViewType() const = 0;
    // Each replaces the three policies and sets the view type.
    virtual void BeMap() = 0;
    virtual void BeOutline() = 0;
    virtual void BeChart() = 0;
    virtual void BeAttributeBrowser() = 0;
    virtual void BeTimeline() = 0;
    virtual void BeTreemap() = 0;
    // Makes the policies of the view type when none are there yet.
    virtual void SetPolicies() = 0;
    // Hands the checkbox setting to the drawing policy.
    virtual void Activate() = 0;

    // Owned by the view state; null when it has none.
    virtual DrawingPolicy* GetDrawingPolicy() const = 0;
    virtual LayoutPolicy* GetLayoutPolicy() const = 0;

    virtual double ViewMargin() const = 0;
    virtual bool UsesBackdrop() const = 0;
    virtual int ColumnCount() const = 0;
    virtual void UpdateColumnLayout() = 0;
    // The text size of both policies for the zoom factor.
    virtual void UpdateScale(double scale, Hypertext const* document) = 0;

    virtual double Scale() const = 0;
    virtual void SetScale(double scale) = 0;
    virtual SPoint ScrollPos() const = 0;
    virtual void SetScrollPos(SPoint const& position) = 0;
    // The share of the window the view pane takes beside the text pane.
    // Checkboxes drawn before names, and the outline's attribute columns shown.
    virtual bool UsingCheckboxes() const { return false; }
    virtual void UseCheckbox(bool /*flag*/) {}
    // The setting alone; ShowingColumns also asks for the outline.
    virtual bool ShowColumns() const { return false; }
    virtual bool ShowingColumns() const { return false; }
    virtual void SetShowColumns(bool /*flag*/) {}
    // The outline's columns as the tab keeps them (empty for a new state).
    virtual std::string ColumnString() const { return {}; }
    virtual void SetColumnString(std::string const& /*columns*/) {}
    // The attribute browser's settings (empty and ascending for a new state).
    virtual std::string BrowserSetting(BrowserText /*which*/) const { return {}; }
    virtual void SetBrowserSetting(BrowserText /*which*/, std::string const& /*text*/) {}
    // Whether the browser's groups run descending.
    virtual bool SortDirection() const { return false; }
    virtual void SetSortDirection(bool /*descending*/) {}
    virtual double SplitRatio() const { return 0.5; }
    virtual void SetSplitRatio(double /*ratio*/) {}
    virtual int TextTab() const = 0;
    virtual void SetTextTab(int index) = 0;
    virtual Node* Parent() const = 0;
    virtual void SetParent(Node* container) = 0;
    virtual NodeVector Selection() const = 0;
    virtual void SetSelection(NodeVector const& notes) = 0;
    // Whether the outline shows the note's children; no view expands any by default.
    virtual bool IsExpanded(Node const* /*note*/) const { return false; }
    // The notes the outline shows open, kept with the tab.
    virtual void SetExpandedNotes(NodeVector const& /*notes*/) {}
    // The treemap's settings, kept with the tab: the size (weight) expression, the colour and
    // border colour expressions, and the two ends of the fill gradient as colour texts
    // ("#rrggbb" or "#rrggbbaa"). The treemap's policies are handed them when the state
    // becomes a treemap.
    virtual std::string TreemapExpression() const { return {}; }
    virtual void SetTreemapExpression(std::string const& /*text*/) {}
    virtual std::string TreemapColorExpression() const { return {}; }
    virtual void SetTreemapColorExpression(std::string const& /*text*/) {}
    virtual std::string TreemapBorderColorExpression() const { return {}; }
    virtual void SetTreemapBorderColorExpression(std::string const& /*text*/) {}
    virtual std::string TreemapColorStart() const { return {}; }
    virtual void SetTreemapColorStart(std::string const& /*text*/) {}
    virtual std::string TreemapColorEnd() const { return {}; }
    virtual void SetTreemapColorEnd(std::string const& /*text*/) {}
    // The font a note's name is drawn in; null where the view has none of its own.
    virtual std::shared_ptr<PlatformFont const> FontFor(LayoutInfo const* /*info*/) const {
        return nullptr;
    }
};

}  // namespace plx
