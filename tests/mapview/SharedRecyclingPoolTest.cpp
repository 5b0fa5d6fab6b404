// The document's pool of item views as its map views share it: what one map view recycles, the
// next installation in another takes, and the document's teardown closes what is left.

#include <gtest/gtest.h>

#include <memory>

#include "MapTestKit.h"
#include "document/IRecyclingPool.h"
#include "mapview/IMapItemController.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/RecyclingPool.h"

namespace plx {
namespace {

using mapkit::MapFixture;

class SharedRecyclingPoolTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        documentPool = std::make_unique<RecyclingPool>();
        second =
            new mapkit::TestMap(QRectF(0, 0, 400, 300), window.get(), test::ViewStateServices());
        second->SetDocument(doc.get());
        for (PlxMap* each : {static_cast<PlxMap*>(map), static_cast<PlxMap*>(second)}) {
            each->ItemManager().SetRecyclingPool(RecyclingPool::Of(documentPool.get()));
            each->SetParent(container);
        }
        log.clear();
    }
    void TearDown() override {
        // The map views go before the pool they use, as a document's windows go before it.
        window.reset();
        documentPool.reset();
        MapFixture::TearDown();
    }
    static LayoutInfo* Place(PlxMap* on, Node* note) {
        LayoutInfo* info = on->InfoFor(note, CanCreate::kYes);
        info->SetVisible(true);
        info->SetInUse(true);
        info->SetInside(false);
        info->SetFrame(SRect(10, 10, 60, 50));
        return info;
    }

    std::unique_ptr<IRecyclingPool> documentPool;
    mapkit::TestMap* second = nullptr;  // owned by the window
};

TEST_F(SharedRecyclingPoolTest, AViewRecycledByOneMapIsInstalledByTheNext) {
    RecyclingPool* pool = RecyclingPool::Of(documentPool.get());
    ASSERT_NE(pool, nullptr);
    LayoutInfo* first = Place(map, child);
    map->ItemManager().Install(first);
    auto controller = first->GetController();
    ASSERT_TRUE(controller);
    map->ItemManager().Recycle(first);
    EXPECT_EQ(documentPool->Count(), 1u);

    LayoutInfo* again = Place(second, child);
    second->ItemManager().Install(again);
    EXPECT_EQ(again->GetController(), controller);
    EXPECT_TRUE(pool->Empty());
    // It waited in the first map and moved to the second.
    MapItemView* view = std::dynamic_pointer_cast<IMapItemController>(controller)->MapItem();
    EXPECT_EQ(view->parentWidget(), second);
    EXPECT_EQ(view->Superview(), second);
}

// A map view that goes lets go of the views that wait in it: the pool still holds them, and the
// next map view installs them.
TEST_F(SharedRecyclingPoolTest, AViewWaitingInAMapThatGoesOutlivesIt) {
    LayoutInfo* first = Place(map, child);
    map->ItemManager().Install(first);
    auto controller = first->GetController();
    map->ItemManager().Recycle(first);
    delete map;
    map = nullptr;
    MapItemView* view = std::dynamic_pointer_cast<IMapItemController>(controller)->MapItem();
    EXPECT_EQ(view->parentWidget(), nullptr);
    LayoutInfo* again = Place(second, child);
    second->ItemManager().Install(again);
    EXPECT_EQ(again->GetController(), controller);
    EXPECT_EQ(view->Superview(), second);
    EXPECT_FALSE(view->isHidden());
}

TEST_F(SharedRecyclingPoolTest, DrainingClosesThePooledViewsAndLetsThemGo) {
    LayoutInfo* info = Place(map, child);
    map->ItemManager().Install(info);
    std::weak_ptr<IItemController> pooled = info->GetController();
    map->ItemManager().Recycle(info);
    ASSERT_FALSE(pooled.expired());
    documentPool->Drain();
    EXPECT_EQ(documentPool->Count(), 0u);
    EXPECT_TRUE(pooled.expired());
}

// Another kind of pool behind the interface is not one the map views can use.
class OtherPool : public IRecyclingPool {
public:
    std::size_t Count() const override { return 0; }
    void Drain() override {}
};

TEST_F(SharedRecyclingPoolTest, OnlyTheMapViewsOwnKindOfPoolIsTaken) {
    OtherPool other;
    EXPECT_EQ(RecyclingPool::Of(&other), nullptr);
    EXPECT_EQ(RecyclingPool::Of(nullptr), nullptr);
}

}  // namespace
}  // namespace plx
