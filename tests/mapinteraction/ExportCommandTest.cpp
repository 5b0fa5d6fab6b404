// The export commands: the single-note item is titled "Export Selected Note" and needs exactly
// one note; the document export is refused while the inspector has the keyboard focus; the
// outline and text exports stay disabled; an export writes through the installed chooser; and
// a failed export is told to the user as well as logged (departure: it was only logged).

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/PlxDocument.h"
#include "export/ExportTestSupport.h"
#include "export/Exporter.h"
#include "mapinteraction/CommandFixture.h"
#include "mapinteraction/PlxMapViewControllerExportNote.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMapSelector.h"
#include "platform/core/Log.h"
#include "platform/core/OperationQueue.h"
#include "support/PlxMapTestApi.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

using commandkit::CommandFixture;

class ExportCommandTest : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        Show(container);
        chooser = std::make_shared<test::FixedChooser>();
        test::PlxMapTestApi(*map).Services().exportChooser = chooser;
        test::PlxMapTestApi(*map).Services().exportFailure =
            [this](QWidget*, std::string const& what) { told.push_back(what); };
    }
    // Runs the export and waits for its walk and what it posts back.
    void Export(char const* action) {
        Run(action);
        owner->AgentQueue()->WaitUntilAllFinished();
        platform::MainQueue::Get().RunUntilIdle();
    }
    std::string Title(char const* action) {
        QAction item(QStringLiteral("Export Note"));
        platform::Responder::SetActionName(item, action);
        ours->ValidateMenuItem(item);
        return item.text().toStdString();
    }

    std::shared_ptr<test::FixedChooser> chooser;
    std::vector<std::string> told;
    test::TempFolder folder{"plx-export-command"};
};

TEST_F(ExportCommandTest, TheSingleNoteItemNeedsExactlyOneNote) {
    Node* second = Note("second", 5, 1, 2, 1);
    map->Selector().ClearSelection();
    EXPECT_FALSE(Enabled("exportNote:"));
    EXPECT_EQ(Title("exportNote:"), "Export Selected Note");
    SelectInOrder({child});
    EXPECT_TRUE(Enabled("exportNote:"));
    EXPECT_EQ(Title("exportNote:"), "Export Selected Note");
    SelectInOrder({child, second});
    EXPECT_FALSE(Enabled("exportNote:"));
    EXPECT_EQ(Title("exportNote:"), "Export Note");
}

TEST_F(ExportCommandTest, TheDocumentExportWaitsWhileTheInspectorHasTheFocus) {
    EXPECT_TRUE(Enabled("exportHTML:"));
    EXPECT_TRUE(Enabled("exportOutline:"));
    EXPECT_TRUE(Enabled("exportDocumentRTF:"));
    QWidget inspector;
    inspector.setProperty(PlxMapViewControllerExportNote::kInspectorWindowProperty, true);
    inspector.show();
    QApplication::setActiveWindow(&inspector);
    if (QApplication::activeWindow() != &inspector) GTEST_SKIP() << "no window activation here";
    EXPECT_FALSE(Enabled("exportHTML:"));
    inspector.hide();
    QApplication::setActiveWindow(nullptr);
    EXPECT_TRUE(Enabled("exportHTML:"));
}

TEST_F(ExportCommandTest, TheSelectedNoteIsWrittenWhereTheUserChose) {
    SelectInOrder({child});
    chooser->file = SFile(folder.Path("child.html"));
    Export("exportNote:");
    ASSERT_FALSE(chooser->asked.empty());
    EXPECT_EQ(chooser->asked.back(), "HTML Export Folder|Export|child.html");
    EXPECT_TRUE(std::filesystem::exists(folder.Path("child.html")));
    EXPECT_TRUE(told.empty());
}

TEST_F(ExportCommandTest, ACancelledPanelIsNoFailure) {
    SelectInOrder({child});
    Export("exportNote:");
    EXPECT_EQ(chooser->asked.size(), 1u);
    EXPECT_TRUE(told.empty());
}

TEST_F(ExportCommandTest, AFailedExportIsToldAndLogged) {
    SelectInOrder({child});
    // A file where its folder should be: nothing can be written below it.
    std::string const blocker = folder.Make("blocker", "x");
    chooser->file = SFile(blocker + "/child.html");
    platform::Log::Capture log;
    Export("exportNote:");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told.front().find(Exporter::kFolderFailed), std::string::npos) << told.front();
    EXPECT_TRUE(log.Contains("Export failed"));
}

// A panel that fails as it opens.
class FailingChooser : public test::FixedChooser {
public:
    std::optional<SFile> ChooseFile(std::string const&, std::string const&, std::string const&,
                                    SFile const&) override {
        throw std::runtime_error("no panel");
    }
};

TEST_F(ExportCommandTest, AFailureWhileStartingIsToldAndLogged) {
    test::PlxMapTestApi(*map).Services().exportChooser = std::make_shared<FailingChooser>();
    SelectInOrder({child});
    platform::Log::Capture log;
    Export("exportNote:");
    EXPECT_EQ(told, std::vector<std::string>{"no panel"});
    EXPECT_TRUE(log.Contains("Export failed"));
}

TEST_F(ExportCommandTest, TheDocumentIsWrittenIntoTheChosenFolder) {
    chooser->folder = SFile(folder.Root().string());
    Export("exportHTML:");
    ASSERT_FALSE(chooser->asked.empty());
    EXPECT_EQ(chooser->asked.back(), "HTML Export Folder|Export");
    EXPECT_FALSE(std::filesystem::is_empty(folder.Root()));
    EXPECT_TRUE(told.empty());
}

}  // namespace
}  // namespace plx
