// Every way of asking for a note's text window (the "textWindow:" command, a layout record, the
// find's locatable view) reaches the opener in the services the map was made with, and answers
// truthfully when the map has none or it opened nothing.

#include <gtest/gtest.h>

#include <vector>

#include "app/PlxMapLocatable.h"
#include "drawing/layout/LayoutInfo.h"
#include "mapinteraction/CommandFixture.h"
#include "mapview/MapServices.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeMaker.h"
#include "support/PlxMapTestApi.h"

namespace plx {
namespace {

using commandkit::CommandFixture;

enum class Opener { kNone, kOpens, kOpensNothing };

struct OpeningCase {
    char const* name;
    Opener opener;
    bool answer;  // what the record and the locatable report
};

class TextWindowOpening : public CommandFixture, public ::testing::WithParamInterface<OpeningCase> {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        if (GetParam().opener != Opener::kNone) {
            bool const opens = GetParam().opener == Opener::kOpens;
            test::PlxMapTestApi(*map).Services().textWindows = [this,
                                                                opens](NodeVector const& notes) {
                asked.push_back(notes);
                return opens;
            };
        }
        Show(container);
    }

    std::vector<NodeVector> asked;
    // What the opener was asked for: nothing when the map has no opener.
    std::vector<NodeVector> Expected(NodeVector const& notes) const {
        if (GetParam().opener == Opener::kNone) return {};
        return {notes};
    }
};

TEST_P(TextWindowOpening, TheLocatableViewAsksTheMapsOpenerAndSaysWhetherItOpened) {
    PlxMapLocatable locatable(map);
    EXPECT_EQ(locatable.OpenTextWindow(child), GetParam().answer);
    EXPECT_EQ(asked, Expected(NodeVector(child)));
    // A note the view does not show, as a search finds it.
    asked.clear();
    EXPECT_EQ(locatable.OpenTextWindow(grandchild), GetParam().answer);
    EXPECT_EQ(asked, Expected(NodeVector(grandchild)));
}

TEST_P(TextWindowOpening, ALayoutRecordAsksItsHostsOpener) {
    LayoutInfo* info = Record(child, true);
    map->InstallView(info);
    EXPECT_EQ(info->OpenTextWindow(), GetParam().answer);
    EXPECT_EQ(asked, Expected(NodeVector(child)));
    // A record no view holds has no one to ask.
    LayoutInfo loose(child);
    EXPECT_FALSE(loose.OpenTextWindow());
    EXPECT_EQ(asked, Expected(NodeVector(child)));
}

TEST_P(TextWindowOpening, TheCommandAsksForTheSelectedNotesButNotAdornments) {
    Node* adornment = NodeMaker(doc.get()).MakeAdornment("band", container, nullptr);
    Node* second = Note("second", 4, 4, 1, 1);
    map->Selector().ClearSelection();
    map->Selector().Select(child);
    map->Selector().Select(adornment, Extend::kYes);
    map->Selector().Select(second, Extend::kYes);
    ASSERT_TRUE(Enabled("textWindow:"));
    Run("textWindow:");
    NodeVector notes;
    notes.push_back(child);
    notes.push_back(second);
    EXPECT_EQ(asked, Expected(notes));
}

// A note of another document, or none, opens nothing, whatever the opener.
TEST_P(TextWindowOpening, ANoteOfAnotherDocumentOpensNothing) {
    Hypertext elsewhere;
    Node* away = Node::Create("away", elsewhere.GetRoot(), nullptr, 0, 0, false);
    EXPECT_FALSE(PlxMapLocatable(map).OpenTextWindow(away));
    EXPECT_FALSE(PlxMapLocatable(map).OpenTextWindow(nullptr));
    EXPECT_TRUE(asked.empty());
}

INSTANTIATE_TEST_SUITE_P(Openers, TextWindowOpening,
                         ::testing::Values(OpeningCase{"opens", Opener::kOpens, true},
                                           // Once reported success while nothing opened.
                                           OpeningCase{"no_opener", Opener::kNone, false},
                                           OpeningCase{"opens_nothing", Opener::kOpensNothing,
                                                       false}),
                         [](auto const& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plx
