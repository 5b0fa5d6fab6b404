// The font panel follows the selected note: the drawing policy's font for its record, as the one
// font of the selection; with nothing selected the panel keeps what it had.

#include <gtest/gtest.h>

#include "MapTestKit.h"
#include "drawing/paint/PlatformFont.h"
#include "mapview/PlxMapSelector.h"
#include "platform/qt/FontPanel.h"

namespace plx {
namespace currentfont {

using mapkit::MapFixture;

TEST_F(MapFixture, TheFontPanelShowsTheSelectedNotesFont) {
    platform::FontPanel& panel = platform::FontPanel::Shared();
    int heard = 0;
    panel.SetObserver([&] { ++heard; });
    QFont marker("Marker");
    panel.SetSelectedFont(marker, platform::MultipleFonts::kYes);
    heard = 0;
    Show(container);
    map->UpdateCurrentFont();  // nothing selected
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(panel.IsMultiple());
    Record(child, true);
    // Selecting the note shows its font; asking again shows it again.
    map->Selector().Select(child);
    EXPECT_EQ(heard, 1);
    map->UpdateCurrentFont();
    EXPECT_EQ(heard, 2);
    EXPECT_FALSE(panel.IsMultiple());
    std::shared_ptr<PlatformFont const> expected =
        map->GetDrawingPolicy()->GetFont(map->InfoFor(child));
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(panel.SelectedFont(), expected->font);
    panel.SetObserver(nullptr);
}

TEST_F(MapFixture, TheFontPanelConvertsByTheLastChoice) {
    platform::FontPanel& panel = platform::FontPanel::Shared();
    panel.ClearChoice();
    QFont font("DejaVu Sans");
    font.setPointSizeF(12);
    EXPECT_EQ(panel.ConvertFont(font), font);
    panel.ChooseSize(20);
    EXPECT_DOUBLE_EQ(panel.ConvertFont(font).pointSizeF(), 20);
    EXPECT_EQ(panel.ConvertFont(font).family(), font.family());
    panel.ChooseFamily("Liberation Serif");
    EXPECT_EQ(panel.ConvertFont(font).family(), QString("Liberation Serif"));
    panel.ClearChoice();
    EXPECT_EQ(panel.ConvertFont(font), font);
}

}  // namespace currentfont
}  // namespace plx
