// Drops onto an item view: by view type, whether the note can receive children, the quarter of
// its body the drop is in, or a drop on an adornment or outside the body, where the drop lands
// (before, after or into the note) and what the command layer is asked to import where.

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>

#include <string>

#include "ItemInteractionKit.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/PlxMapHighlighter.h"
#include "model/Adornment.h"
#include "model/AliasNode.h"

namespace plx {
namespace itemdrops {

using mapkit::ItemBox;
using mapkit::ItemFixture;

enum class View { kMap, kOutline, kChart, kTimeline };
// A plain note receives children; an alias does not; an adornment neither.
enum class Target { kReceiving, kAlias, kAdornment };
enum class Where { kUpperLeft, kUpperRight, kLowerLeft, kLowerRight, kOutside };
// Who is the father and the elder of the import, when there is one.
enum class Who { kNone, kContainer, kNote, kPrevious };

struct DropCase {
    char const* name;
    View view;
    Target target;
    Where where;
    // kNothing: no import, the map's own drop.
    ItemPartCode code;
    Who father;
    Who elder;
};

class DropTest : public ItemFixture, public ::testing::WithParamInterface<DropCase> {
protected:
    Node* Resolve(Who who, Node* note) const {
        switch (who) {
            case Who::kNone:
                return nullptr;
            case Who::kContainer:
                return container;
            case Who::kNote:
                return note;
            case Who::kPrevious:
                return child;
        }
        return nullptr;
    }
};

TEST_P(DropTest, LandsBeforeAfterOrIntoTheNote) {
    DropCase const c = GetParam();
    switch (c.view) {
        case View::kMap:
            break;
        case View::kOutline:
            map->BeOutline();
            break;
        case View::kChart:
            map->BeChart();
            break;
        case View::kTimeline:
            map->BeTimeline();
            break;
    }
    // After `child`, so that its elder brother is `child`.
    Node* note = nullptr;
    switch (c.target) {
        case Target::kReceiving:
            note = Make("target", container, 3, 3);
            break;
        case Target::kAlias:
            note = AliasNode::CreateFor(other, container, child, 3, 3, false);
            break;
        case Target::kAdornment:
            note = Adornment::Create(container, child, 3, 3, false);
            break;
    }
    ASSERT_NE(note, nullptr);
    // Big enough for a body inside the map's margin.
    LayoutInfo* info = Place(note, ItemBox(40, 40, 376, 336));
    MapItemView* view = ViewOf(info);
    ASSERT_NE(view, nullptr);
    SRect body = view->BodyRect();
    ASSERT_FALSE(body.IsEmpty());
    body.Offset(view->Frame().left(), view->Frame().top());
    double const left = body.Left() + body.Width() * 0.25;
    double const right = body.Left() + body.Width() * 0.75;
    double const upper = body.Top() + body.Height() * 0.25;
    double const lower = body.Top() + body.Height() * 0.75;
    QPointF at;
    switch (c.where) {
        case Where::kUpperLeft:
            at = QPointF(left, upper);
            break;
        case Where::kUpperRight:
            at = QPointF(right, upper);
            break;
        case Where::kLowerLeft:
            at = QPointF(left, lower);
            break;
        case Where::kLowerRight:
            at = QPointF(right, lower);
            break;
        case Where::kOutside:
            at = QPointF(body.Right() + 4, body.Bottom() + 4);
            break;
    }
    QMimeData data;
    data.setText("dropped");
    QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    platform::PDragInfo const drag(event, *map, platform::DragOperation::Generic);

    EXPECT_EQ(view->DraggingUpdated(drag), platform::DragOperation::Generic);
    if (c.code == ItemPartCode::kNothing) {
        EXPECT_EQ(map->Highlighter().GetNode(), nullptr);
    } else {
        EXPECT_EQ(map->Highlighter().GetNode(), note);
        EXPECT_EQ(info->HighlightedPart(), static_cast<PlxPartCode>(c.code));
    }
    bool const taken = view->PerformDragOperation(drag);
    EXPECT_EQ(map->Highlighter().GetNode(), nullptr);
    if (c.code == ItemPartCode::kNothing) {
        EXPECT_TRUE(commandLog.empty());
        // The map's own drop: nothing takes it yet.
        EXPECT_FALSE(taken);
    } else {
        EXPECT_TRUE(taken);
        EXPECT_EQ(commandLog, mapkit::Log{"import into " + mapkit::Name(Resolve(c.father, note)) +
                                          " after " + mapkit::Name(Resolve(c.elder, note))});
    }
    EXPECT_EQ(view->DraggingEntered(drag), c.target == Target::kReceiving
                                               ? platform::DragOperation::Generic
                                               : platform::DragOperation::None);
}

constexpr auto kBefore = ItemPartCode::kDropBefore;
constexpr auto kAfter = ItemPartCode::kDropAfter;
constexpr auto kInto = ItemPartCode::kDropInto;
constexpr auto kMaps = ItemPartCode::kNothing;

INSTANTIATE_TEST_SUITE_P(
    Table, DropTest,
    ::testing::Values(
        // In the map, a container takes the drop anywhere on its body.
        DropCase{"MapReceivingUpperLeft", View::kMap, Target::kReceiving, Where::kUpperLeft, kInto,
                 Who::kNote, Who::kNone},
        DropCase{"MapReceivingLowerLeft", View::kMap, Target::kReceiving, Where::kLowerLeft, kInto,
                 Who::kNote, Who::kNone},
        DropCase{"MapAliasUpper", View::kMap, Target::kAlias, Where::kUpperRight, kBefore,
                 Who::kContainer, Who::kPrevious},
        DropCase{"MapAliasLower", View::kMap, Target::kAlias, Where::kLowerLeft, kAfter,
                 Who::kContainer, Who::kNote},
        DropCase{"MapAdornment", View::kMap, Target::kAdornment, Where::kUpperLeft, kMaps,
                 Who::kNone, Who::kNone},
        DropCase{"MapOutside", View::kMap, Target::kReceiving, Where::kOutside, kMaps, Who::kNone,
                 Who::kNone},
        // Elsewhere, the left half files beside the note, the right half into it.
        DropCase{"OutlineReceivingUpperLeft", View::kOutline, Target::kReceiving, Where::kUpperLeft,
                 kBefore, Who::kContainer, Who::kPrevious},
        DropCase{"OutlineReceivingLowerLeft", View::kOutline, Target::kReceiving, Where::kLowerLeft,
                 kAfter, Who::kContainer, Who::kNote},
        DropCase{"OutlineReceivingUpperRight", View::kOutline, Target::kReceiving,
                 Where::kUpperRight, kInto, Who::kNote, Who::kNone},
        DropCase{"OutlineReceivingLowerRight", View::kOutline, Target::kReceiving,
                 Where::kLowerRight, kInto, Who::kNote, Who::kNone},
        DropCase{"OutlineAliasLowerRight", View::kOutline, Target::kAlias, Where::kLowerRight,
                 kAfter, Who::kContainer, Who::kNote},
        DropCase{"OutlineAliasUpperRight", View::kOutline, Target::kAlias, Where::kUpperRight,
                 kBefore, Who::kContainer, Who::kPrevious},
        DropCase{"ChartReceivingUpperRight", View::kChart, Target::kReceiving, Where::kUpperRight,
                 kInto, Who::kNote, Who::kNone},
        DropCase{"ChartReceivingUpperLeft", View::kChart, Target::kReceiving, Where::kUpperLeft,
                 kBefore, Who::kContainer, Who::kPrevious},
        DropCase{"TimelineReceivingLowerLeft", View::kTimeline, Target::kReceiving,
                 Where::kLowerLeft, kAfter, Who::kContainer, Who::kNote},
        DropCase{"TimelineAdornment", View::kTimeline, Target::kAdornment, Where::kLowerRight,
                 kMaps, Who::kNone, Who::kNone},
        DropCase{"OutlineOutside", View::kOutline, Target::kAlias, Where::kOutside, kMaps,
                 Who::kNone, Who::kNone}),
    [](auto const& info) { return std::string(info.param.name); });

}  // namespace itemdrops
}  // namespace plx
