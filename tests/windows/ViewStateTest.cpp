/*
 * Checks the state behind one tab: its view type, note, selection and settings, and the drawing,
 * layout and command policies it owns. States get their drawing and layout policies from a shared
 * table of makers keyed by view type; a type with no maker keeps its type and gets placeholders.
 * The small policy classes below replace real ones and record what happens to them, such as how
 * many died or which size or columns they were given. A test that needs such policies from the
 * table fills it before the state asks for them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "drawing/layout/ColumnLayout.h"
#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutPolicy.h"
#include "mapdraw/NoDrawingPolicy.h"
#include "mapdraw/NoLayoutPolicy.h"
#include "support/DocumentFixture.h"
#include "windows/CommandPolicy.h"
#include "windows/ViewState.h"

namespace plx::test {
namespace {

// A drawing policy that counts its deaths and answers a fixed base text size.
class CountedDrawing : public NoDrawingPolicy {
public:
    // A null counter means deaths are not counted. With placeholder false the policy passes for a
    // real one, although it derives from the placeholder class.
    explicit CountedDrawing(int* deaths, bool placeholder = false)
        : deaths_(deaths), placeholder_(placeholder) {}
    ~CountedDrawing() override {
        if (deaths_) ++*deaths_;
    }
    std::unique_ptr<DrawingPolicy> Clone() const override {
        // The clone shares the counter, so the death of a copy counts like that of the original.
        return std::make_unique<CountedDrawing>(deaths_, placeholder_);
    }
    bool IsNoDrawingPolicy() const override { return placeholder_; }
    double BaseTextSize(Hypertext const*) const override { return 12.0; }

private:
    int* deaths_;
    bool placeholder_;
};

class SizedLayout : public NoLayoutPolicy {
public:
    std::unique_ptr<LayoutPolicy> Clone() const override {
        auto copy = std::make_unique<SizedLayout>();
        copy->textSize = textSize;
        return copy;
    }
    void SetTextSize(double size) override { textSize = size; }
    double textSize = 0;
};

// Keeps the column layout it is given, as the outline's policies do.
class ColumnsDrawing : public NoDrawingPolicy {
public:
    std::unique_ptr<DrawingPolicy> Clone() const override {
        return std::make_unique<ColumnsDrawing>();
    }
    ColumnLayout* Columns() const override { return columns.get(); }
    void UseColumnLayout(std::unique_ptr<ColumnLayout> layout) override {
        columns = std::move(layout);
    }
    std::unique_ptr<ColumnLayout> columns;
};

class ColumnsLayout : public NoLayoutPolicy {
public:
    std::unique_ptr<LayoutPolicy> Clone() const override {
        return std::make_unique<ColumnsLayout>();
    }
    // The pointer is borrowed. In the column test the drawing policy owns the layout, so given
    // dangles once that policy goes or takes another layout.
    void WithColumnLayout(ColumnLayout* layout) override { given = layout; }
    ColumnLayout* given = nullptr;
};

// Starts with an empty table, which the states made in a test share. The maker in InstallChart
// captures this, so that entry must not be called after the fixture is gone.
class ViewStateTest : public DocumentFixture {
protected:
    // The chart's maker, counting how often it was asked.
    void InstallChart() {
        (*policies)[ViewType::kChart] = [this] {
            ++chartMade;
            return ViewState::Policies{std::make_unique<CountedDrawing>(nullptr),
                                       std::make_unique<SizedLayout>()};
        };
    }
    int chartMade = 0;
    std::shared_ptr<ViewState::PolicyTable> policies = std::make_shared<ViewState::PolicyTable>();
};

TEST_F(ViewStateTest, ANewStateIsNoViewYetWithPlaceholderPolicies) {
    ViewState state(policies);
    EXPECT_EQ(state.ViewTypeString(), "---");
    EXPECT_TRUE(state.Invalid());
    EXPECT_FALSE(state.IsMap());
    EXPECT_EQ(state.SplitRatio(), 0.5);
    EXPECT_EQ(state.Scale(), 0.0);
    EXPECT_EQ(state.BorderExpression(), "$Color");
    ASSERT_NE(state.GetDrawingPolicy(), nullptr);
    EXPECT_TRUE(state.GetDrawingPolicy()->IsNoDrawingPolicy());
    EXPECT_NE(dynamic_cast<NoLayoutPolicy*>(state.GetLayoutPolicy()), nullptr);
    EXPECT_NE(dynamic_cast<MapCommandPolicy*>(state.GetCommandPolicy()), nullptr);
    // A state of type none has nothing to ask a maker for, so SetPolicies leaves the very same
    // policy object in place.
    DrawingPolicy const* before = state.GetDrawingPolicy();
    state.SetPolicies();
    EXPECT_EQ(state.GetDrawingPolicy(), before);
    EXPECT_EQ(state.GetViewType(), ViewType::kNone);
    // The undo records keep it as their saved view state.
    SavedViewState const& saved = state;
    EXPECT_EQ(dynamic_cast<ViewState const*>(&saved), &state);
}

TEST_F(ViewStateTest, EachViewTypeGetsItsCommandPolicyAndName) {
    struct Case {
        void (ViewState::*be)();
        ViewType type;
        char const* name;
        bool guides, indents;
    };
    Case const cases[] = {
        {&ViewState::BeMap, ViewType::kMap, "map", true, false},
        {&ViewState::BeOutline, ViewType::kOutline, "outline", false, true},
        {&ViewState::BeChart, ViewType::kChart, "chart", false, true},
        {&ViewState::BeAttributeBrowser, ViewType::kAttributeBrowser, "attributeBrowser", false,
         true},
        {&ViewState::BeTimeline, ViewType::kTimeline, "timeline", false, true},
        {&ViewState::BeTreemap, ViewType::kTreemap, "treemap", true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ViewState state(policies);
        (state.*c.be)();
        EXPECT_EQ(state.GetViewType(), c.type);
        EXPECT_EQ(state.ViewTypeString(), c.name);
        EXPECT_TRUE(state.HasViewType(c.name));
        // Names are compared with their case: the map state answers to "map" but not to this.
        EXPECT_FALSE(state.HasViewType("Map"));
        // In the table guides and indents are opposites: map and treemap have guides, the other
        // four can indent.
        EXPECT_EQ(state.HasGuides(), c.guides);
        EXPECT_EQ(state.CanIndent(), c.indents);
        // Types whose policies are not installed still keep their type, with placeholders.
        ASSERT_NE(state.GetDrawingPolicy(), nullptr);
        ASSERT_NE(state.GetLayoutPolicy(), nullptr);
    }
    EXPECT_EQ(ViewState::ViewTypeString(static_cast<ViewType>(9)), "???");
}

TEST_F(ViewStateTest, SetPoliciesEquipsAPlaceholderStateOnce) {
    InstallChart();
    ViewState chart(policies);
    chart.SetViewType(ViewType::kChart);
    chart.SetPolicies();
    EXPECT_EQ(chartMade, 1);
    EXPECT_FALSE(chart.GetDrawingPolicy()->IsNoDrawingPolicy());
    EXPECT_TRUE(chart.CanIndent());
    // The drawing policy is no longer a placeholder, so the second call must not ask the maker
    // again; doing so would throw away what the policy holds.
    chart.SetPolicies();
    EXPECT_EQ(chartMade, 1);
    // The attribute browser keeps placeholders, so each call makes fresh ones.
    ViewState browser(policies);
    browser.SetViewType(ViewType::kAttributeBrowser);
    browser.SetPolicies();
    // This pointer must not be followed after the next SetPolicies, which replaces the object. It
    // is not compared either, since a new object may land on the same address.
    DrawingPolicy const* first = browser.GetDrawingPolicy();
    EXPECT_TRUE(first->IsNoDrawingPolicy());
    browser.SetPolicies();
    EXPECT_TRUE(browser.GetDrawingPolicy()->IsNoDrawingPolicy());
    EXPECT_EQ(browser.GetViewType(), ViewType::kAttributeBrowser);
}

TEST_F(ViewStateTest, ReplacingAPolicyDeletesTheOldOneOnceAndTheSameOneNever) {
    int deaths = 0;
    ViewState state(policies);
    state.SetDrawingPolicy(std::make_unique<CountedDrawing>(&deaths));
    DrawingPolicy* held = state.GetDrawingPolicy();
    // The held pointer handed in again (as a caller that kept it would) changes nothing.
    state.SetDrawingPolicy(std::unique_ptr<DrawingPolicy>(held));
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(state.GetDrawingPolicy(), held);
    state.SetDrawingPolicy(std::make_unique<NoDrawingPolicy>());
    EXPECT_EQ(deaths, 1);
    // A null one is refused: the state keeps a policy of each kind.
    state.SetDrawingPolicy(nullptr);
    state.SetLayoutPolicy(nullptr);
    state.SetCommandPolicy(nullptr);
    EXPECT_NE(state.GetDrawingPolicy(), nullptr);
    EXPECT_NE(state.GetLayoutPolicy(), nullptr);
    EXPECT_NE(state.GetCommandPolicy(), nullptr);
    // The state was never made an outline; swapping the command policy alone is enough to let it
    // indent.
    state.SetCommandPolicy(std::make_unique<OutlineCommandPolicy>());
    EXPECT_TRUE(state.CanIndent());
}

TEST_F(ViewStateTest, ACopyOwnsItsPoliciesAndSharesItsNotes) {
    int deaths = 0;
    Node* alpha = Make("alpha");
    Node* beta = Make("beta");
    {
        ViewState state(policies);
        // The type comes first, because a switch of type installs new policies and would discard
        // the counted one.
        state.BeOutline();
        state.SetDrawingPolicy(std::make_unique<CountedDrawing>(&deaths));
        state.SetParent(alpha);
        state.Select({beta, alpha});
        state.Expanded({alpha});
        state.SetScale(48);
        state.SetSplitRatio(0.25);
        state.Settings().columnString = "Name";
        state.SetBorderExpression("$Border");
        state.SetSortDirection(true);
        auto copy = std::static_pointer_cast<ViewState>(state.Copy());
        EXPECT_NE(copy->GetDrawingPolicy(), state.GetDrawingPolicy());
        EXPECT_NE(copy->GetCommandPolicy(), state.GetCommandPolicy());
        EXPECT_TRUE(copy->CanIndent());
        EXPECT_EQ(copy->Parent(), alpha);
        // The copy lists the same Node pointers in the same order, here not the order of creation.
        // The notes themselves are not cloned.
        EXPECT_EQ(copy->Selection(), (NodeVector{beta, alpha}));
        EXPECT_TRUE(copy->IsExpanded(alpha));
        EXPECT_EQ(copy->Scale(), 48);
        EXPECT_EQ(copy->SplitRatio(), 0.25);
        EXPECT_EQ(copy->Settings().columnString, "Name");
        EXPECT_EQ(copy->BorderExpression(), "$Border");
        EXPECT_TRUE(copy->SortDirection());
        EXPECT_EQ(copy->GetViewType(), ViewType::kOutline);
        // Replacing the copy's policy leaves the original's alone.
        DrawingPolicy const* original = state.GetDrawingPolicy();
        copy->SetDrawingPolicy(std::make_unique<NoDrawingPolicy>());
        // The clone is the one that died. The original follows at the end of the block, which
        // brings the count to 2 below.
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(state.GetDrawingPolicy(), original);
    }
    EXPECT_EQ(deaths, 2);
}

TEST_F(ViewStateTest, ASwitchOfTypeKeepsEverySettingButThePolicies) {
    ViewState state(policies);
    state.BeAttributeBrowser();
    state.Settings().attribute = "Color";
    state.Settings().columnString = "Name;Width";
    state.UseCheckbox(true);
    // The detour through another type replaces the policies twice; the settings live in the state
    // and survive it.
    state.BeTreemap();
    state.BeAttributeBrowser();
    EXPECT_EQ(state.Settings().attribute, "Color");
    EXPECT_EQ(state.Settings().columnString, "Name;Width");
    EXPECT_TRUE(state.UsingCheckboxes());
}

TEST_F(ViewStateTest, TitlesNameTheViewAndItsContainer) {
    Node* note = Make("Notes");
    struct Case {
        ViewType type;
        bool withParent;
        char const* attribute;
        char const* container;
        char const* title;
        char const* shortTitle;
    };
    // An attribute browser's long title is built from attribute and container, not from the parent
    // note: a container of "/" adds nothing, while "/Notes" gives "Color: /Notes" with an
    // attribute and "Attributes in /Notes" without. Its parent shows in the short title alone.
    Case const cases[] = {
        {ViewType::kMap, true, "", "", "Map: Notes", "Notes"},
        {ViewType::kTreemap, true, "", "", ": Notes", "Notes"},
        {ViewType::kOutline, false, "", "", "Outline", "Outline"},
        {ViewType::kTimeline, true, "", "", "Time: Notes", "Notes"},
        {ViewType::kChart, false, "", "", "Chart", "Chart"},
        {ViewType::kAttributeBrowser, true, "", "/", "Attribute Browser", "Notes"},
        {ViewType::kAttributeBrowser, false, "", "", "Attribute Browser", "Attributes"},
        {ViewType::kAttributeBrowser, false, "Color", "", "Color", "Attributes"},
        {ViewType::kAttributeBrowser, false, "Color", "/Notes", "Color: /Notes", "Attributes"},
        {ViewType::kAttributeBrowser, false, "", "/Notes", "Attributes in /Notes", "Attributes"},
        {ViewType::kNone, false, "", "", "", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.title);
        ViewState state(policies);
        state.SetViewType(c.type);
        if (c.withParent) state.SetParent(note);
        state.Settings().attribute = c.attribute;
        state.Settings().container = c.container;
        EXPECT_EQ(state.Title(), c.title);
        EXPECT_EQ(state.ShortTitle(), c.shortTitle);
    }
}

TEST_F(ViewStateTest, NoteListsReadBackAsWritten) {
    Node* a = Make("a");
    Node* b = Make("b");
    auto id = [](Node const* n) { return std::to_string(n->GetID().GetID()); };
    ViewState state(policies);
    EXPECT_EQ(state.SelectionString(), "");
    state.Select({b, a});
    state.Expanded({a});
    // Each ID is followed by a space, the last one too, so the string ends in one.
    EXPECT_EQ(state.SelectionString(), id(b) + " " + id(a) + " ");
    EXPECT_EQ(state.ExpandedString(), id(a) + " ");
    EXPECT_EQ(ViewState::NodesFromString(state.SelectionString(), doc.get()), (NodeVector{b, a}));
    // Reading stops at the first piece that is no number; IDs of no note are skipped.
    EXPECT_EQ(ViewState::NodesFromString(id(a) + " 999999 " + id(b) + " x " + id(a), doc.get()),
              (NodeVector{a, b}));
    EXPECT_EQ(ViewState::NodesFromString(id(a) + " " + id(a), doc.get()), (NodeVector{a, a}));
    EXPECT_TRUE(ViewState::NodesFromString("", doc.get()).empty());
    // IDs are resolved through the document, so a null one gives an empty list.
    EXPECT_TRUE(ViewState::NodesFromString(id(a), nullptr).empty());
    // The view type is still none; a parent note alone leads to the document and makes the state
    // valid.
    state.SetParent(a);
    EXPECT_EQ(state.GetHypertext(), doc.get());
    EXPECT_FALSE(state.Invalid());
}

TEST_F(ViewStateTest, TheScaleSetsBothPoliciesTextSize) {
    InstallChart();
    ViewState state(policies);
    state.BeChart();
    // CountedDrawing answers a base size of 12, and scale 64 doubles it to 24 for both policies.
    state.UpdateScale(64, doc.get());
    EXPECT_EQ(state.GetDrawingPolicy()->TextSize(), 24.0);
    EXPECT_EQ(static_cast<SizedLayout*>(state.GetLayoutPolicy())->textSize, 24.0);
    // The state keeps its own scale: the map view sets it.
    EXPECT_EQ(state.Scale(), 0.0);
}

TEST_F(ViewStateTest, TheColumnsGoFromTheDrawingPolicyToTheLayoutPolicyAndStayWithTheTab) {
    (*policies)[ViewType::kOutline] = [] {
        return ViewState::Policies{std::make_unique<ColumnsDrawing>(),
                                   std::make_unique<ColumnsLayout>()};
    };
    ViewState state(policies);
    state.BeOutline();
    state.SetColumnString("_(200);Checked(100)");
    state.SetShowColumns(true);
    EXPECT_TRUE(state.ShowingColumns());
    auto* drawing = static_cast<ColumnsDrawing*>(state.GetDrawingPolicy());
    // The drawing policy must have its layout before UpdateColumnLayout, which passes the pointer
    // on to the layout policy.
    drawing->UseColumnLayout(std::make_unique<ColumnLayout>(state.ColumnString()));
    state.UpdateColumnLayout();
    EXPECT_EQ(static_cast<ColumnsLayout*>(state.GetLayoutPolicy())->given, drawing->Columns());
    std::shared_ptr<IViewState> copy = state.Copy();
    // The string belongs to the state, so it survives copying although ColumnsDrawing's clone has
    // no layout.
    EXPECT_EQ(copy->ColumnString(), "_(200);Checked(100)");
    // Columns show in the outline alone.
    state.BeMap();
    // The wish to show columns outlives the switch; ShowingColumns also asks for the outline. The
    // drawing variable points to a policy of the earlier type and must not be used from here on.
    EXPECT_FALSE(state.ShowingColumns());
    EXPECT_TRUE(state.ShowColumns());
}

}  // namespace
}  // namespace plx::test
