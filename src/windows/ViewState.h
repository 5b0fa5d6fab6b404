#pragma once

// STAND-IN: replaced by ViewState
//
// A tab's view state: its view type, the drawing and layout policies that make the map view show
// that type, and the tab's settings (zoom factor, scroll position, split ratio, text tab, shown
// container, selection, expanded notes, columns shown, treemap colours and border expression).
// The view-type switches take their policies from a table filled by whoever makes the policies
// of each type (PolicyMakers); a type with no entry gets none. A new one has view type none, the
// null policies (NullPolicies, none while nobody installed them), text tab 0 and split ratio 0.5.
//
// Main thread only.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "mapview/IViewState.h"

namespace plx {

class DC;
class LayoutInfo;
struct PlatformFont;

class ViewState : public IViewState {
public:
    struct Policies {
        std::unique_ptr<DrawingPolicy> drawing;
        std::unique_ptr<LayoutPolicy> layout;
    };
    using PolicyMaker = std::function<Policies()>;

    // The maker of each view type's policies, by view type number (map 0 to treemap 5).
    static std::array<PolicyMaker, 6>& PolicyMakers();
    // The maker of the policies that lay out and paint nothing, which a new view state holds.
    static PolicyMaker& NullPolicies();

    ViewState();
    ~ViewState() override;

    std::shared_ptr<IViewState> Copy() const override;
    ViewType GetViewType() const override { return viewType_; }
    void BeMap() override { Become(ViewType::kMap); }
    void BeOutline() override { Become(ViewType::kOutline); }
    void BeChart() override { Become(ViewType::kChart); }
    void BeAttributeBrowser() override { Become(ViewType::kAttributeBrowser); }
    void BeTimeline() override { Become(ViewType::kTimeline); }
    void BeTreemap() override { Become(ViewType::kTreemap); }
    void SetPolicies() override;
    void Activate() override;
    DrawingPolicy* GetDrawingPolicy() const override { return drawing_.get(); }
    LayoutPolicy* GetLayoutPolicy() const override { return layout_.get(); }
    double ViewMargin() const override;
    bool UsesBackdrop() const override;
    int ColumnCount() const override;
    void UpdateColumnLayout() override {}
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

    void UseCheckbox(bool flag) { checkbox_ = flag; }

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
    std::shared_ptr<PlatformFont const> FontFor(LayoutInfo const* info) const;
    // Before every drawing pass, the view's bounds.
    void WillDraw(SRect const* bounds);
    void SetDC(DC* dc);

    double SplitRatio() const override { return splitRatio_; }
    void SetSplitRatio(double ratio) override { splitRatio_ = ratio; }
    bool ShowColumns() const { return showColumns_; }
    void SetShowColumns(bool flag) { showColumns_ = flag; }
    bool IsExpanded(Node const* note) const;
    void Expanded(NodeVector const& notes) { expanded_ = notes; }
    std::string TreemapColorStart() const { return treemapColorStart_; }
    std::string TreemapColorEnd() const { return treemapColorEnd_; }
    std::string BorderExpression() const { return borderExpression_; }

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
    void SetViewType(ViewType type) { viewType_ = type; }
    bool UsingCheckboxes() const { return checkbox_; }
    NodeVector const& ExpandedNotes() const { return expanded_; }
    bool SortDirection() const { return sortDirection_; }
    void SetSortDirection(bool flag) { sortDirection_ = flag; }
    void SetTreemapColorStart(std::string const& text) { treemapColorStart_ = text; }
    void SetTreemapColorEnd(std::string const& text) { treemapColorEnd_ = text; }
    void SetBorderExpression(std::string const& text) { borderExpression_ = text; }

private:
    void Become(ViewType type);

    ViewType viewType_ = ViewType::kNone;
    std::unique_ptr<DrawingPolicy> drawing_;
    std::unique_ptr<LayoutPolicy> layout_;
    double scale_ = 0.0;
    SPoint scrollPos_;
    int textTab_ = 0;
    Node* parent_ = nullptr;
    NodeVector selection_;
    bool checkbox_ = false;
    double splitRatio_ = 0.5;
    bool showColumns_ = false;
    NodeVector expanded_;
    std::string treemapColorStart_ = "#FFFEF9";
    std::string treemapColorEnd_ = "#CCD5BF";
    std::string borderExpression_ = "$Color";
    Texts texts_;
    bool sortDirection_ = false;
};

}  // namespace plx
