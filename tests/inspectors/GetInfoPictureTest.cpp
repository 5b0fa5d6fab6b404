// What Get Info looks like: the note's name over the list of panels, "map" and "url" dimmed for a
// note with neither an address nor a URL, the agent panel chosen.

#include <gtest/gtest.h>

#include "inspectors/GetInfoFixture.h"
#include "support/PixelCompare.h"

namespace plx {
namespace {

using GetInfoPicture = test::GetInfoFixture;

TEST_F(GetInfoPicture, DimmedNamesInTheList) {
    Store("agent");
    InfoController& shown = Open(note);
    shown.View()->setFixedSize(570, 360);
    QCoreApplication::processEvents();
    QImage const shot = shown.View()->grab().toImage();
    test::ExpectLooksLike(shot, test::FixturePicture("inspectors", "get_info_dimmed"));
}

}  // namespace
}  // namespace plx
