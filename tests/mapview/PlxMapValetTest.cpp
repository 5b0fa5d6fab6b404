/*
 * Stacks item views on a shown map in a chosen order and checks how PlxMapValet judges and repairs
 * that order. Three notes and an adornment supply the items, and the views the map installed
 * itself are removed first, so the stacking is exactly what a test built. Results are read back as
 * a string of names, back to front.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemTestKit.h"
#include "MapTestKit.h"
#include "drawing/layout/IItemController.h"
#include "mapview/PlxMapValet.h"
#include "model/Adornment.h"
#include "model/Node.h"
#include "widgets/PlxTextField.h"

namespace plx {
namespace {

// The map's subviews, back to front, by their notes' names ("field" for anything else).
std::string Stacking(PlxMap& map) {
    std::string out;
    for (QWidget* view : map.Subviews()) {
        // A view counts as an item only if the cast succeeds and it already has a LayoutInfo;
        // anything else prints as "field".
        auto* item = dynamic_cast<MapItemView*>(view);
        if (!out.empty()) out += " ";
        out += item && item->Info() ? item->Info()->GetNode()->Name() : "field";
    }
    return out;
}

class ValetTest : public mapkit::MapFixture {
protected:
    void SetUp() override {
        mapkit::MapFixture::SetUp();
        a = Make("A", container);
        b = Make("B", container);
        c = Make("C", container);
        d = Adornment::Create(container, container->YoungestSon(), 0, 0, false);
        d->SetName("D");
        Show(container);
        // Whatever the map installed itself goes: the test stacks its own views.
        for (QWidget* view : map->Subviews()) (void)map->RemoveSubview(*view).release();
    }
    void TearDown() override {
        // The item views go before the base teardown starts on the fixture's own objects.
        views.clear();
        mapkit::MapFixture::TearDown();
    }
    // Adds item views for the notes, back to front.
    void Stack(std::vector<Node*> const& notes) {
        // AddSubview gets only a reference, and ownership stays in `views`. Calling Stack again
        // adds in front of what is there, which lets a test put another widget between two
        // batches.
        for (Node* note : notes) {
            auto view = std::make_unique<itemkit::TestItemView>();
            view->SetController(&noController);
            map->AddSubview(*view);
            LayoutInfo* info = map->InfoFor(note, CanCreate::kYes);
            view->WillInstall(info);
            views.push_back(std::move(view));
        }
    }
    PlxMapValet valet() { return PlxMapValet(*map); }

    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
    Node* d = nullptr;
    // Declared before `views`, so it is destroyed after the views that hold its address.
    itemkit::NoController noController;
    std::vector<std::unique_ptr<itemkit::TestItemView>> views;
};

TEST_F(ValetTest, AdornmentsMustLieBehindNotesButSiblingsMayLieInAnyOrder) {
    Stack({a, d});
    EXPECT_FALSE(valet().ItemsInOrder());
    // RemoveFromSuperview returns an owning pointer; releasing it leaves `views` as the sole
    // owner, so the clear below deletes each view once.
    for (auto& view : views) (void)view->RemoveFromSuperview().release();
    views.clear();
    // C in front of A passes here, although restoring the order would put C behind A: the check is
    // looser than the sort.
    Stack({d, a, c});
    EXPECT_TRUE(valet().ItemsInOrder());
}

TEST_F(ValetTest, ReStackingPutsAdornmentsBackFirstChildFrontAndOtherViewsInFront) {
    Stack({a, b});
    // Lives on the stack, so it must leave the map, with the returned pointer released, before the
    // test ends.
    PlxTextField field;
    map->AddSubview(field);
    Stack({d, c});
    ASSERT_EQ(Stacking(*map), "A B field D C");
    valet().RestoreItemOrderAfterChange();
    EXPECT_EQ(Stacking(*map), "D C B A field");
    valet().RestoreItemOrderAfterChange();  // a second sort changes nothing
    EXPECT_EQ(Stacking(*map), "D C B A field");
    (void)field.RemoveFromSuperview().release();
}

TEST_F(ValetTest, NothingIsReStackedWhileANoteIsDragged) {
    Stack({a, d, b});
    controller->dragging = b;
    valet().RestoreItemOrder();
    EXPECT_EQ(Stacking(*map), "A D B");
    controller->dragging = nullptr;
    valet().RestoreItemOrder();
    EXPECT_EQ(Stacking(*map), "D B A");
}

}  // namespace
}  // namespace plx
