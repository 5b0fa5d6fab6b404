// A change that only moves or resizes notes of the map places those notes again and nothing else:
// the records, the index the map finds notes by and the drop target under a point are what a
// whole pass leaves; a change the map cannot place alone runs the whole pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "drawing/layout/LayoutInfo.h"
#include "mapdraw/MapLayoutPolicy.h"
#include "mapview/MapTestKit.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapLayout.h"
#include "model/NodeFacade.h"
#include "model/StChanges.h"
#include "platform/core/MainQueue.h"
#include "windows/ViewState.h"

namespace plx {
namespace {

class MovedNotesPassTest : public mapkit::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        auto made = policies->makers[0];
        policies->makers[0] = [made] {
            ViewState::Policies policies = made();
            policies.layout = std::make_unique<MapLayoutPolicy>();
            return policies;
        };
        map->BeOutline();
        map->BeMap();
        // Four rows of four notes below the child the fixture made, which is a row of its own.
        for (int i = 0; i < 16; ++i) {
            Node* note = Make("n" + std::to_string(i), container, (i % 4) * 5.0, 4 + (i / 4) * 4.0);
            NodeFacade(note).SetDouble("Width", 3);
            NodeFacade(note).SetDouble("Height", 2);
            grid.push_back(note);
        }
        Show(container);
        platform::MainQueue::Get().RunUntilIdle();
    }
    void Change(Node* note, char const* name, double value) {
        {
            StChanges batch(doc.get());
            NodeFacade(note).SetDouble(name, value);
        }
        platform::MainQueue::Get().RunUntilIdle();
    }
    std::vector<SRect> Frames() {
        std::vector<SRect> frames;
        for (Node* note = container->Son(); note; note = note->Brother())
            frames.push_back(map->InfoFor(note)->Frame());
        frames.push_back(SRect(map->Offset(), map->Offset()));
        return frames;
    }
    // Whether the map's index finds the note at the centre of its record's frame.
    bool Indexed(Node* note) {
        SPoint const centre = map->InfoFor(note)->Frame().Center();
        SRect at(centre, centre);
        at.Inflate(1, 1);
        std::optional<std::vector<Node const*>> const near = map->NotesNear(at);
        return near && std::find(near->begin(), near->end(), note) != near->end();
    }

    NodeVector grid;
};

TEST_F(MovedNotesPassTest, AMoveInsideTheMapPlacesTheNoteAloneAsAWholePassWould) {
    Node* moved = grid[5];
    // Set on a note the move does not touch: a whole pass would set it again.
    LayoutInfo* untouched = map->InfoFor(grid[10]);
    untouched->SetMapScale(0);
    Change(moved, "Xpos", 6.5);
    EXPECT_EQ(untouched->MapScale(), 0) << "a whole pass ran";
    EXPECT_TRUE(Indexed(moved));
    std::vector<SRect> const alone = Frames();
    map->MapLayout().UpdateGeometry();
    EXPECT_EQ(Frames(), alone);
}

TEST_F(MovedNotesPassTest, ANoteThatMakesTheMapsEdgeIsLaidOutWithAWholePass) {
    LayoutInfo* untouched = map->InfoFor(grid[10]);
    untouched->SetMapScale(0);
    Change(grid[15], "Xpos", 30);
    EXPECT_NE(untouched->MapScale(), 0);
    EXPECT_TRUE(Indexed(grid[15]));
}

TEST_F(MovedNotesPassTest, TheDropTargetIsTheFirstNoteInChildOrderShownUnderThePoint) {
    Node* first = grid[6];
    Change(grid[7], "Xpos", 11.5);  // over the right part of the note before it
    PlxMapGeometry* geometry = &map->Geometry();
    EXPECT_EQ(geometry->PotentialContainerAt(SPoint(12, 9), {}), first);
    EXPECT_EQ(geometry->PotentialContainerAt(SPoint(12, 9), NodeVector{first}), grid[7]);
    EXPECT_EQ(geometry->PotentialContainerAt(SPoint(4, 9), {}), nullptr) << "between notes";
}

}  // namespace
}  // namespace plx
