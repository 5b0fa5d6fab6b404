#pragma once

// A tab's view state: its view type, the three policies that make the one map view show that
// type (drawing, layout, command), and the tab's settings (zoom factor, scroll position, split
// ratio, text tab, shown container, selection, expanded notes, columns shown, the attribute
// browser's texts, treemap colours and expressions). It is what the undo records keep as a
// saved view state (SavedViewState).
//
// The view-type switches take the drawing and layout policies from the table of makers the state
// was made with (PolicyTable, one row per view type, filled by whoever makes the policies of each
// type and handed to the map through its services); view type none, and a type with no row, get
// the placeholders (NoDrawingPolicy, NoLayoutPolicy) that lay out and paint nothing: its tabs keep
// their view type, load, save and show an empty pane.
//
// The command policy follows the type here: the map's for maps and treemaps (and a new state),
// the outline's for the others.
//
// A new one has view type none, the placeholder policies, text tab 0 and split ratio 0.5. It always
// owns one policy of each kind.
//
// The view type's code (map 0 to treemap 5, none 6) is what the document file keeps. A code this
// program does not know is kept as read, so that the file gets it back, and the state is of view
// type none meanwhile (an empty pane, "???" for its word).
//
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "editing/UndoViews.h"
#include "mapview/IViewState.h"
#include "windows/CommandPolicy.h"

namespace plx {

class DC;
class LayoutInfo;
class PlxMapView;
class VaskelTab;
struct PlatformFont;

class ViewState : public IViewState, public SavedViewState {
public:
    struct Policies {
        std::unique_ptr<DrawingPolicy> drawing;
        std::unique_ptr<LayoutPolicy> layout;
    };
    using PolicyMaker = std::function<Policies()>;

    // The maker of each view type's policies, one row per view type (map 0 to treemap 5). Whoever
    // builds a view fills its row, so the window offers the types that have one.
    struct PolicyTable {
        std::array<PolicyMaker, 6> makers;
        PolicyMaker& operator[](ViewType type) { return makers.at(static_cast<std::size_t>(type)); }
        // Whether the view type's view is built (never for view type none).
        bool IsBuilt(ViewType type) const;
    };

    // A state made without a table has the placeholders for every view type.
    explicit ViewState(std::shared_ptr<PolicyTable const> table = {});
    ~ViewState() override;
    // The maker of states made with the table, for the map's services.
    static IViewState::Maker MakerWith(std::shared_ptr<PolicyTable const> table);
    // The table the state was made with, which its copies share; an empty one without.
    PolicyTable const& Table() const;
    // The table of the state, if it is one of these; an empty one otherwise.
    static PolicyTable const& TableOf(IViewState const* state);
    std::shared_ptr<PolicyTable const> const& SharedTable() const { return table_; }

    std::shared_ptr<IViewState> Copy() const override;
    ViewType GetViewType() const override { return viewType_; }
    void BeMap() override { Become(ViewType::kMap); }
    void BeOutline() override { Become(ViewType::kOutline); }
    void BeChart() override { Become(ViewType::kChart); }
    void BeAttributeBrowser() override { Become(ViewType::kAttributeBrowser); }
    void BeTimeline() override { Become(ViewType::kTimeline); }
    void BeTreemap() override { Become(ViewType::kTreemap); }
    // Makes the policies of the view type while the drawing policy is still the placeholder;
    // view type none gets nothing.
    void SetPolicies() override;
    void Activate() override;
    DrawingPolicy* GetDrawingPolicy() const override { return drawing_.get(); }
    LayoutPolicy* GetLayoutPolicy() const override { return layout_.get(); }
    double ViewMargin() const override;
    bool UsesBackdrop() const override;
    int ColumnCount() const override;
    // The layout policy reads the drawing policy's column layout.
    void UpdateColumnLayout() override;
    void UpdateScale(double scale, Hypertext const* document) override;
    double Scale() const override { return scale_; }
    void SetScale(double scale) override { scale_ = scale; }
    SPoint ScrollPos() const override { return scrollPos_; }
    void SetScrollPos(SPoint const& position) override { scrollPos_ = position; }
    int TextTab() const override { return textTab_; }
    void SetTextTab(int index) override { textTab_ = index; }
    Node* Parent() const override { return parent_; }
    void SetParent(Node* container) override { parent_ = container; }
    NodeVector Selection() const override { return selection_; }
    void SetSelection(NodeVector const& notes) override { selection_ = notes; }

    void UseCheckbox(bool flag) override { checkbox_ = flag; }

    // Each takes ownership; the policy it replaces goes. A null one is refused (the state keeps
    // one of each kind); handing in the one held changes nothing.
    void SetDrawingPolicy(std::unique_ptr<DrawingPolicy> policy);
    void SetLayoutPolicy(std::unique_ptr<LayoutPolicy> policy);
    void SetCommandPolicy(std::unique_ptr<CommandPolicy> policy);
    CommandPolicy* GetCommandPolicy() const { return command_.get(); }
    bool HasGuides() const { return command_->HasGuides(); }
    bool CanIndent() const { return command_->CanIndent(); }

    // No container shown: the tab bar passes such a state by.
    bool Invalid() const { return parent_ == nullptr; }
    // The container's document; null without one.
    Hypertext* GetHypertext() const;
    // "map", "outline", "chart", "attributeBrowser", "timeline", "treemap"; "---" for none.
    static std::string ViewTypeString(ViewType type);
    std::string ViewTypeString() const;
    bool HasViewType(std::string_view name) const { return name == ViewTypeString(); }
    bool ShowingColumns() const override { return showColumns_ && IsOutline(); }
    // The tab's titles: "Map: name", the attribute browser's grouping and container, or the
    // view's word alone without a container.
    std::string Title() const;
    std::string ShortTitle() const;
    // The selected and expanded notes as ID lists (each ID followed by one blank), and back.
    std::string SelectionString() const;
    std::string ExpandedString() const;
    static NodeVector NodesFromString(std::string_view text, Hypertext const* document);
    void Select(NodeVector const& notes) { selection_ = notes; }
    // The drawing policy asks for a settings button on the tab.
    bool TabHasSettingsWidget() const;
    // The drawing policy opens the view's settings for the tab, in the view (the map's
    // background editor); each view's policy opens its own.
    void TabSettingsFor(VaskelTab* tab, PlxMapView* view) const;

    bool IsMap() const { return viewType_ == ViewType::kMap; }
    bool IsOutline() const { return viewType_ == ViewType::kOutline; }
    bool IsChart() const { return viewType_ == ViewType::kChart; }
    bool IsAttributeBrowser() const { return viewType_ == ViewType::kAttributeBrowser; }
    bool IsTimeline() const { return viewType_ == ViewType::kTimeline; }
    bool IsTreemap() const { return viewType_ == ViewType::kTreemap; }
    // The drawing policy's answers; false without one.
    bool HasAdornments() const;
    bool CanZoom() const;
    bool DrawingLinks() const;
    bool HasShadow() const;
    bool HasColumns() const;
    std::string ColumnAttribute(int column) const;
    SRect ColumnRectFor(LayoutInfo const* info, SRect const& body, int column) const;
    std::shared_ptr<PlatformFont const> FontFor(LayoutInfo const* info) const override;
    // Before every drawing pass, the view's bounds.
    void WillDraw(SRect const* bounds);
    void SetDC(DC* dc);

    double SplitRatio() const override { return splitRatio_; }
    void SetSplitRatio(double ratio) override { splitRatio_ = ratio; }
    bool ShowColumns() const override { return showColumns_; }
    void SetShowColumns(bool flag) override { showColumns_ = flag; }
    std::string ColumnString() const override { return texts_.columnString; }
    void SetColumnString(std::string const& columns) override { texts_.columnString = columns; }
    bool IsExpanded(Node const* note) const override;
    void Expanded(NodeVector const& notes) { expanded_ = notes; }
    void SetExpandedNotes(NodeVector const& notes) override { expanded_ = notes; }
    std::string TreemapColorStart() const override { return treemapColorStart_; }
    std::string TreemapColorEnd() const override { return treemapColorEnd_; }
    std::string BorderExpression() const { return borderExpression_; }
    std::string TreemapExpression() const override { return texts_.treemapExpression; }
    void SetTreemapExpression(std::string const& text) override { texts_.treemapExpression = text; }
    std::string TreemapColorExpression() const override { return texts_.treemapColorExpression; }
    void SetTreemapColorExpression(std::string const& text) override {
        texts_.treemapColorExpression = text;
    }
    std::string TreemapBorderColorExpression() const override { return borderExpression_; }
    void SetTreemapBorderColorExpression(std::string const& text) override {
        borderExpression_ = text;
    }

    // The settings a tab keeps in the document file beside the ones above; the views that use
    // them read and write them here.
    struct Texts {
        std::string columnString;
        std::string attribute;
        std::string sortAttribute;
        std::string container;
        std::string query;
        std::string queryLabel;
        std::string action;
        std::string actionLabel;
        std::string summaryAttribute;
        std::string summaryMethod;
        std::string treemapExpression;
        std::string treemapColorExpression;
        friend bool operator==(Texts const&, Texts const&) = default;
    };
    Texts& Settings() { return texts_; }
    Texts const& Settings() const { return texts_; }
    // The view type alone: the policies follow when the view is first shown (SetPolicies).
    void SetViewType(ViewType type);
    // The code of the view type, any number a file holds (see above).
    static constexpr int32_t kNoViewTypeCode = 6;
    int32_t ViewTypeCode() const { return typeCode_; }
    void SetViewTypeCode(int32_t code);
    bool UsingCheckboxes() const override { return checkbox_; }
    NodeVector const& ExpandedNotes() const { return expanded_; }
    bool SortDirection() const override { return sortDirection_; }
    void SetSortDirection(bool flag) override { sortDirection_ = flag; }
    std::string BrowserSetting(BrowserText which) const override;
    void SetBrowserSetting(BrowserText which, std::string const& text) override;
    void SetTreemapColorStart(std::string const& text) override { treemapColorStart_ = text; }
    void SetTreemapColorEnd(std::string const& text) override { treemapColorEnd_ = text; }
    void SetBorderExpression(std::string const& text) { borderExpression_ = text; }

    // The treemap's gradient ends of a new state.
    static constexpr char const* kTreemapColorStart = "#FFFEF9";
    static constexpr char const* kTreemapColorEnd = "#CCD5BF";

private:
    void Become(ViewType type);
    // The five treemap settings to the policies.
    void HandTreemapSettings();
    std::string& BrowserTextFor(BrowserText which);

    std::shared_ptr<PolicyTable const> table_;
    ViewType viewType_ = ViewType::kNone;
    int32_t typeCode_ = kNoViewTypeCode;
    std::unique_ptr<DrawingPolicy> drawing_;
    std::unique_ptr<LayoutPolicy> layout_;
    std::unique_ptr<CommandPolicy> command_;
    double scale_ = 0.0;
    SPoint scrollPos_;
    int textTab_ = 0;
    Node* parent_ = nullptr;
    NodeVector selection_;
    bool checkbox_ = false;
    double splitRatio_ = 0.5;
    bool showColumns_ = false;
    NodeVector expanded_;
    std::string treemapColorStart_ = kTreemapColorStart;
    std::string treemapColorEnd_ = kTreemapColorEnd;
    std::string borderExpression_ = "$Color";
    Texts texts_;
    bool sortDirection_ = false;
};

}  // namespace plx
