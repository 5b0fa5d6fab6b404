/*
 * Checks that four resize cursors load from their images as 16 by 16 with a central hot spot, and
 * that an image that can't be read yields no cursor.
 */
#include <gtest/gtest.h>

#include "mapview/MapItemCursors.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace {

TEST(ItemCursorsTest, DiagonalCursorsAreReadOnceWithTheHotSpotAtTheCentre) {
    test::WidgetApplication();
    for (auto get : {&MapItemCursors::Cursor1, &MapItemCursors::Cursor3, &MapItemCursors::Cursor5,
                     &MapItemCursors::Cursor7}) {
        QCursor const* cursor = get();
        ASSERT_NE(cursor, nullptr) << "a resize cursor image could not be read";
        // Half of 16 on each axis, so image and hot spot must change together.
        EXPECT_EQ(cursor->hotSpot(), QPoint(8, 8));
        EXPECT_EQ(cursor->pixmap().size(), QSize(16, 16));
        // A second call must hand back the same object, not a fresh copy.
        EXPECT_EQ(get(), cursor);
    }
}

TEST(ItemCursorsTest, AnUnreadableImageGivesNoCursor) {
    test::WidgetApplication();
    EXPECT_FALSE(MapItemCursors::CursorFromResourceFile("no such cursor.tiff", QPoint(8, 8)));
}

}  // namespace
}  // namespace plx
