/*
 * Checks the export sheets in two ways. The command tests run an export command, find the sheet it
 * opened, close or cancel it, and look at what the chooser was asked and what was written. The
 * control tests build a sheet directly on a plain window and check that the widgets change the
 * model and show or hide one another. In the command tests the chooser is consulted only after the
 * sheet closes, so its answer must be set beforehand and the queues drained afterwards.
 */
#include "mapinteraction/PlxExportSheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "document/PlxDocument.h"
#include "export/ExportTestSupport.h"
#include "export/TextExporter.h"
#include "mapinteraction/CommandFixture.h"
#include "mapview/MapServices.h"
#include "model/NodeText.h"
#include "platform/core/OperationQueue.h"
#include "support/PlxMapTestApi.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

using commandkit::CommandFixture;

// Finds the visible sheet, or null if there is none. The first loop sees only descendants of
// top-level widgets, because findChildren leaves out the widget it is called on; the second
// catches a sheet that is itself top-level. Hidden sheets are skipped, so one that is closed but
// not yet deleted does not count.
PlxExportSheet* OpenSheet() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        for (auto* sheet : widget->findChildren<PlxExportSheet*>())
            if (sheet->isVisible()) return sheet;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* sheet = dynamic_cast<PlxExportSheet*>(widget); sheet && sheet->isVisible())
            return sheet;
    return nullptr;
}

class ExportSheetCommandTest : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        Show(container);
        NodeText(child).SetText("child text");
        chooser = std::make_shared<test::FixedChooser>();
        test::PlxMapTestApi(*map).Services().exportChooser = chooser;
    }
    // Work in one place can queue work in another: an event may start an export, whose walk on the
    // agent queue may post back to the main queue. One pass could stop halfway, so the three are
    // drained in turn three times.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            owner->AgentQueue()->WaitUntilAllFinished();
            platform::MainQueue::Get().RunUntilIdle();
        }
    }
    std::shared_ptr<test::FixedChooser> chooser;
    test::TempFolder folder{"plx-export-sheet"};
};

TEST_F(ExportSheetCommandTest, TheSheetAsksThenThePanelThenTheFileIsWritten) {
    chooser->file = SFile(folder.Path("doc.rtf"));
    Run("exportDocumentRTF:");
    PlxExportSheet* sheet = OpenSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Model().exportKind, "RTF");
    EXPECT_TRUE(chooser->asked.empty());
    sheet->CloseSheet();
    Settle();
    ASSERT_EQ(chooser->asked.size(), 1u);
    std::ifstream in(folder.Path("doc.rtf"));
    std::stringstream written;
    written << in.rdbuf();
    // Looks for the note's text alone, so the RTF markup around it can change without breaking the
    // test.
    EXPECT_NE(written.str().find("child text"), std::string::npos);
}

TEST_F(ExportSheetCommandTest, EscapeCancelsWithoutAPanel) {
    Run("exportOutline:");
    PlxExportSheet* sheet = OpenSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->Model().outline);
    QTest::keyClick(sheet, Qt::Key_Escape);
    // Without this wait the empty list below would prove little, since a panel could still be
    // about to open.
    Settle();
    EXPECT_TRUE(chooser->asked.empty());
    EXPECT_FALSE(OpenSheet());
}

// The option controls follow the format and the titles check box.
TEST(ExportSheetControls, FollowTheFormatAndTheTitles) {
    QWidget window;
    PlxExportSheet sheet(&window);
    // Formats are picked by their stored data, not by label or position, so rewording or
    // reordering the menu does not disturb the test.
    sheet.FormatPopUp().setCurrentIndex(sheet.FormatPopUp().findData(QStringLiteral("OPML")));
    EXPECT_EQ(sheet.Model().exportKind, "OPML");
    EXPECT_FALSE(sheet.SizeControlsShown());
    EXPECT_FALSE(sheet.IncludeTitlesShown());
    sheet.FormatPopUp().setCurrentIndex(sheet.FormatPopUp().findData(QStringLiteral("text")));
    EXPECT_FALSE(sheet.SizeControlsShown());
    EXPECT_TRUE(sheet.IncludeTitlesShown());
    sheet.FormatPopUp().setCurrentIndex(sheet.FormatPopUp().findData(QStringLiteral("doc")));
    EXPECT_TRUE(sheet.SizeControlsShown());
    sheet.IncludeTitles().setChecked(false);
    EXPECT_FALSE(sheet.Model().includeTitles);
    // The format is still "doc", which showed the size controls a moment ago; turning titles off
    // is enough to hide them.
    EXPECT_FALSE(sheet.SizeControlsShown());
    sheet.ScopePopUp().setCurrentIndex(1);
    EXPECT_EQ(sheet.Model().exportScope, 1);
    sheet.TitleSize().setValue(20);
    EXPECT_EQ(sheet.Model().titleSize, 20);
}

TEST(ExportSheetControls, TheOutlineSheetOffersStylesAndStyledFormatsOnly) {
    QWidget window;
    PlxOutlineSheet sheet(&window);
    EXPECT_EQ(sheet.FormatPopUp().count(), 3);
    sheet.StylePopUp().setCurrentIndex(1);
    EXPECT_EQ(sheet.Model().outlineType, int64_t(OutlineStyle::kBullets));
    EXPECT_TRUE(sheet.Model().outline);
}

}  // namespace
}  // namespace plx
