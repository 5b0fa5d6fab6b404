// The popover commands: which note each is about (in the treemap the note under the contextual
// click, and nothing once that note is gone), the Get Info titles, and the views and selections
// each is offered in. Popovers not built yet open nothing; Get Info opens through the installed
// maker; the timeline's settings through the view's drawing policy.

#include <gtest/gtest.h>

#include <QAction>

#include <string>
#include <vector>

#include "editing/BundleDeleteAction.h"
#include "mapinteraction/CommandFixture.h"
#include "mapinteraction/PlxMapViewControllerInfoActions.h"
#include "mapview/InfoPopover.h"
#include "mapview/PlxMapBackgroundEditor.h"
#include "model/NodeLinks.h"
#include "model/NodeMaker.h"
#include "support/PlxMapTestApi.h"

namespace plx {
namespace {

using commandkit::CommandFixture;
using commandkit::View;

std::vector<Node*>& InfoShownFor() {
    static std::vector<Node*> shown;
    return shown;
}

class RecordingInfo : public InfoPopover {
public:
    void ShowFor(Node* note, QWidget*) override { InfoShownFor().push_back(note); }
};

class InfoCommandTest : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        Show(container);
        InfoShownFor().clear();
        test::PlxMapTestApi(*map).Services().info = [] {
            return std::make_unique<RecordingInfo>();
        };
    }
    std::string Title(char const* action) {
        QAction item(QStringLiteral("untitled"));
        platform::Responder::SetActionName(item, action);
        ours->ValidateMenuItem(item);
        return item.text().toStdString();
    }
};

TEST_F(InfoCommandTest, GetInfoForTheContainerNamesIt) {
    ASSERT_TRUE(Enabled("getInfoParent:"));
    EXPECT_EQ(Title("getInfoParent:"), "Get Info for: container");
    Run("getInfoParent:");
    EXPECT_EQ(InfoShownFor(), std::vector<Node*>{container});
    Show(root);
    EXPECT_FALSE(Enabled("getInfoParent:"));
}

TEST_F(InfoCommandTest, GetInfoIsTheTreemapsAndActsOnTheSelection) {
    SelectInOrder({child});
    for (View view : {View::kMap, View::kOutline, View::kChart, View::kTimeline})
        EXPECT_FALSE((Become(view), Enabled("getInfo:")));
    Become(View::kTreemap);
    SelectInOrder({child});
    ASSERT_TRUE(Enabled("getInfo:"));
    EXPECT_EQ(Title("getInfo:"), "Get Info for: child");
    Run("getInfo:");
    EXPECT_EQ(InfoShownFor(), std::vector<Node*>{child});
}

// In the treemap the container and links commands are about the clicked note, not the selection.
TEST_F(InfoCommandTest, TheTreemapUsesTheContextualClick) {
    Node* clicked = Note("clicked", 4, 4, 2, 1);
    NodeLinks(clicked).CreateLink(clicked, other, "");
    Become(View::kTreemap);
    SelectInOrder({child});
    EXPECT_FALSE(Enabled("browseLinks:"));
    EXPECT_FALSE(Enabled("getInfoParent:"));
    ours->SetMenuClickNote(clicked);
    EXPECT_TRUE(Enabled("browseLinks:"));
    EXPECT_EQ(Title("getInfoParent:"), "Get Info for: clicked");
    Run("getInfoParent:");
    EXPECT_EQ(InfoShownFor(), std::vector<Node*>{clicked});
    // Gone from the document: nothing to act on.
    BundleDeleteAction(NodeVector{clicked}).Redo();
    EXPECT_FALSE(Enabled("browseLinks:"));
    EXPECT_FALSE(Enabled("getInfoParent:"));
}

TEST_F(InfoCommandTest, BrowseLinksNeedsALink) {
    SelectInOrder({child});
    EXPECT_FALSE(Enabled("browseLinks:"));
    NodeLinks(child).CreateLink(child, other, "");
    EXPECT_TRUE(Enabled("browseLinks:"));
}

struct ExplodeCase {
    char const* what;
    bool enabled;
};

class ExplodeTargets : public InfoCommandTest, public ::testing::WithParamInterface<ExplodeCase> {};

TEST_P(ExplodeTargets, OnlyOnePlainNote) {
    std::string const what = GetParam().what;
    NodeMaker maker(doc.get());
    if (what == "note") SelectInOrder({child});
    if (what == "two") SelectInOrder({child, Note("second", 5, 1, 2, 1)});
    if (what == "alias") SelectInOrder({maker.MakeAlias(other, container, nullptr, 5, 5)});
    if (what == "adornment") SelectInOrder({maker.MakeAdornment("a", container, nullptr)});
    if (what == "agent") SelectInOrder({maker.MakeAgent("agent", container, nullptr)});
    EXPECT_EQ(Enabled("explode:"), GetParam().enabled);
    EXPECT_EQ(Enabled("editBadge:"), what != "two");
}

INSTANTIATE_TEST_SUITE_P(Selections, ExplodeTargets,
                         ::testing::Values(ExplodeCase{"note", true}, ExplodeCase{"two", false},
                                           ExplodeCase{"alias", false},
                                           ExplodeCase{"adornment", false},
                                           ExplodeCase{"agent", false}));

TEST_F(InfoCommandTest, TimelineSettingsAndBackgroundBelongToTheirViews) {
    struct {
        View view;
        bool settings;
        bool background;
    } const views[] = {{View::kMap, false, true},      {View::kOutline, false, true},
                       {View::kChart, false, true},    {View::kTimeline, true, false},
                       {View::kTreemap, false, false}, {View::kBrowser, false, false}};
    for (auto const& v : views) {
        Become(v.view);
        EXPECT_EQ(Enabled("changeSettings:"), v.settings) << int(v.view);
        EXPECT_EQ(Enabled("editBackground:"), v.background) << int(v.view);
    }
    Become(View::kMap);
    EXPECT_EQ(Title("editBackground:"), "Edit Background\u2026");
    Run("editBackground:");
    ASSERT_NE(map->BackgroundEditor(), nullptr);
    EXPECT_EQ(map->BackgroundEditor()->GetNode(), container);
}

// The timeline's drawing policy, as far as its settings go: it writes down where it was asked.
class SettingsAskedPolicy : public commandkit::SizedDrawingPolicy {
public:
    SettingsAskedPolicy() : SizedDrawingPolicy(false, false, 12) {}
    std::unique_ptr<DrawingPolicy> Clone() const override {
        return std::make_unique<SettingsAskedPolicy>();
    }
    void EditSettings(VaskelTab* tab, PlxMapView* view) override { Asked().push_back({tab, view}); }
    static std::vector<std::pair<VaskelTab*, PlxMapView*>>& Asked() {
        static std::vector<std::pair<VaskelTab*, PlxMapView*>> asked;
        return asked;
    }
};

TEST_F(InfoCommandTest, TimelineSettingsAskTheViewsDrawingPolicy) {
    SettingsAskedPolicy::Asked().clear();
    auto layout = (*policies)[ViewType::kTimeline];
    (*policies)[ViewType::kTimeline] = [layout] {
        ViewState::Policies made = layout();
        made.drawing = std::make_unique<SettingsAskedPolicy>();
        return made;
    };
    Become(View::kTimeline);
    ASSERT_TRUE(Enabled("changeSettings:"));
    Run("changeSettings:");
    ASSERT_EQ(SettingsAskedPolicy::Asked().size(), 1u);
    // No tab: the policy opens the settings of the container the map view shows.
    EXPECT_EQ(SettingsAskedPolicy::Asked()[0].first, nullptr);
    EXPECT_EQ(SettingsAskedPolicy::Asked()[0].second, static_cast<PlxMapView*>(map));
    // Elsewhere the command is not offered and asks nothing.
    Become(View::kMap);
    Run("changeSettings:");
    EXPECT_EQ(SettingsAskedPolicy::Asked().size(), 1u);
}

}  // namespace
}  // namespace plx
