// A change of the selection alone repaints the notes whose mark changed and lays nothing out,
// whichever way it comes (the selector, the document's selection as an undo changes it); a change
// that carries any other facet still lays the map out and redraws the whole view.
// Departure: the view's redraw after a selection-only change repaints the touched records rather
// than every item view's values and every link.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "drawing/layout/IItemController.h"
#include "mapview/MapTestKit.h"
#include "mapview/PlxMapSelector.h"
#include "model/HypertextSelection.h"
#include "model/NodeFacade.h"
#include "model/NodeSelection.h"
#include "model/StChanges.h"
#include "platform/core/MainQueue.h"
#include "support/PlxMapTestApi.h"

namespace plx {
namespace {

using mapkit::Log;
using mapkit::Logged;
using mapkit::MapFixture;

// Stands for a note's item view: writes down each time its record is marked for repainting.
class RepaintMarker : public IItemController {
public:
    RepaintMarker(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    IItemView* ItemView() override { return nullptr; }
    void AdjustView() override { log_.push_back("repaint " + name_); }

private:
    std::string name_;
    Log& log_;
};

// Writes down when the links are gathered again, which only a whole redraw does.
class GatheringLinkAnimator : public ILinkAnimator {
public:
    explicit GatheringLinkAnimator(Log& log) : log_(log) {}
    void UpdateLinks() override { log_.push_back("links gathered"); }

private:
    Log& log_;
};

class SelectionRedrawFixture : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        sibling = Make("sibling", container, 3, 1);
        third = Make("third", container, 5, 1);
        Show(container);
        test::PlxMapTestApi(*map).SetLinkAnimator(std::make_unique<GatheringLinkAnimator>(log));
        for (Node* note : {child, sibling, third})
            Record(note, true)
                ->SetController(std::make_shared<RepaintMarker>(NodeFacade(note).Name(), log));
        HypertextSelection(doc.get()).Select(NodeVector{child});
        Settle();
    }
    // Whatever was posted has run; the log and the document's edited mark start afresh.
    void Settle() {
        platform::MainQueue::Get().RunUntilIdle();
        log.clear();
        doc->SetModified(false);
    }
    bool Repainted(std::string const& name) const { return Logged(log, "repaint " + name); }

public:
    PlxMap& Map() { return *map; }
    Hypertext* Doc() { return doc.get(); }
    Node* sibling = nullptr;
    Node* third = nullptr;
};

struct RedrawCase {
    char const* name;
    std::function<void(SelectionRedrawFixture&)> change;
    // The notes whose mark changed, and the one that kept it.
    std::vector<char const*> repainted;
    char const* untouched;
};

class SelectionOnly : public SelectionRedrawFixture,
                      public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(SelectionOnly, RepaintsTheNotesItTouchedAndLaysNothingOut) {
    RedrawCase const& c = GetParam();
    c.change(*this);
    platform::MainQueue::Get().RunUntilIdle();
    for (char const* name : c.repainted) EXPECT_TRUE(Repainted(name)) << name;
    EXPECT_FALSE(Repainted(c.untouched)) << c.untouched;
    EXPECT_FALSE(Logged(log, "will update layout"));
    EXPECT_FALSE(Logged(log, "layout container"));
    EXPECT_FALSE(Logged(log, "links gathered"));
    EXPECT_FALSE(doc->IsModified()) << "a selection does not mark the document edited";
    EXPECT_EQ(map->Changes().Current().selected, map->Selector().SelectedNote());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SelectionOnly,
    ::testing::Values(
        // As an undo or another view changes it: the map hears of it only through the dispatch.
        RedrawCase{"DocumentAddsOne",
                   [](auto& t) { NodeSelection(t.sibling).Select(true); },
                   {"sibling"},
                   "third"},
        RedrawCase{"DocumentReplaces",
                   [](auto& t) { NodeSelection(t.sibling).Select(false); },
                   {"child", "sibling"},
                   "third"},
        RedrawCase{"DocumentClears",
                   [](auto& t) { HypertextSelection(t.Doc()).Clear(); },
                   {"child"},
                   "sibling"},
        RedrawCase{"SelectorExtends",
                   [](auto& t) { t.Map().Selector().Select(t.third, Extend::kYes); },
                   {"child", "third"},
                   "sibling"},
        RedrawCase{"SelectorClears",
                   [](auto& t) { t.Map().Selector().ClearSelection(); },
                   {"child"},
                   "third"}),
    [](auto const& info) { return std::string(info.param.name); });

using SelectionRedrawTest = SelectionRedrawFixture;

TEST_F(SelectionRedrawTest, AMoveInTheSameBatchLaysOutAndRedrawsTheWholeView) {
    {
        StChanges batch(doc.get());
        NodeSelection(sibling).Select(true);
        NodeFacade(third).SetDouble("Xpos", 9);
    }
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(Logged(log, "layout container"));
    EXPECT_TRUE(Logged(log, "links gathered"));
    EXPECT_TRUE(doc->IsModified());

    // The whole redraw was owed once: a selection after it is a selection again.
    Settle();
    NodeSelection(third).Select(true);
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(Repainted("third"));
    EXPECT_FALSE(Logged(log, "links gathered"));
}

TEST_F(SelectionRedrawTest, TheQuestionsSeeTheNewSelectedNoteWithoutReadingTheRecordsAgain) {
    LayoutInfo* info = map->InfoFor(sibling);
    info->SetVisible(false);  // not reported: no layout pass ran
    map->Selector().Select(sibling, Extend::kNo);
    PlxMapChanges::Snapshot const seen = map->Changes().Current();
    EXPECT_EQ(seen.selected, sibling);
    EXPECT_TRUE(seen.records.at(sibling).visible) << "the records stay as the last pass left them";
}

}  // namespace
}  // namespace plx
