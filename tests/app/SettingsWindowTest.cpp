// The document's settings window: its panes and their sizes, what each setting stores and which
// settings tell the document's views, and the window the view manager opens and forgets.

#include "app/PlxSettingsWindowController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>

#include "app/PlxSettingsColorSchemeController.h"
#include "app/PlxSettingsGeneralViewController.h"
#include "app/PlxSettingsMapController.h"
#include "app/PlxSettingsOutlineController.h"
#include "app/PlxSettingsTextController.h"
#include "attributes/AttributeInfo.h"
#include "document/DocumentServices.h"
#include "document/PlxDocument.h"
#include "document/Prefs.h"
#include "drawing/paint/PlatformFont.h"
#include "model/ChangeFacet.h"
#include "model/ChangeRecorder.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SMenu.h"
#include "platform/qt/ColorWell.h"
#include "platform/qt/FontPanel.h"
#include "platform/qt/PopUpButton.h"
#include "support/AppFoldersTest.h"
#include "widgets/ColorControls.h"
#include "windows/PlxViewManager.h"
#include "windows/WindowServices.h"

namespace plx {
namespace {

// Drives a real settings window over a document in memory, checking what each control writes into
// the preferences and what the panes show for values already there. Open makes the window; tests
// act on its panes and read prefs, the same object the panes edit. Notices are watched apart from
// that, by a recorder on the document that is emptied before the change under test. A value
// written straight into prefs reaches a pane when it opens or when its Update is called. TearDown
// takes things down in order: window, document, application.
class SettingsWindowTest : public test::AppFoldersTest {
protected:
    void SetUp() override {
        test::AppFoldersTest::SetUp();
        application = std::make_unique<QApplication>(argc, argv);
        document = std::make_unique<Hypertext>();
        // A borrowed pointer: nothing here deletes it, and it is good only while the document
        // lives.
        prefs = HypertextFacade(document.get()).GetPreferences();
    }
    void TearDown() override {
        if (window) window->close();
        platform::MainQueue::Get().RunUntilIdle();
        // Closing only schedules the window's deletion, and no event loop runs here, so deferred
        // deletions are sent by hand while the document still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        document.reset();
        // The queue runs a second time so that work posted while the document is destroyed is done
        // before the application goes.
        platform::MainQueue::Get().RunUntilIdle();
        application.reset();
        test::AppFoldersTest::TearDown();
    }
    PlxSettingsWindowController& Open() {
        window = PlxSettingsWindowController::Open(document.get());
        return *window;
    }
    // Whether the root was told of a preferences change since the last look.
    bool RootToldOfPrefs(test::ChangeRecorder& recorder) {
        // Take hands over the whole batch, so entries after the first match are dropped with it
        // and the next call answers only for later changes. Changes to other notes or other facets
        // do not count.
        for (test::ChangeRecorder::Entry const& entry : recorder.Take())
            if (entry.note == document->GetRoot() && Has(entry.facets, kChangedPrefs)) return true;
        return false;
    }

    // QApplication keeps references to argc and argv, so they are members declared ahead of it and
    // outlive it. arg0 is an array because argv needs writable characters, which a string literal
    // is not.
    int argc = 1;
    char arg0[8] = "plx";
    char* argv[2] = {arg0, nullptr};
    std::unique_ptr<QApplication> application;
    std::unique_ptr<Hypertext> document;
    Prefs* prefs = nullptr;
    QPointer<PlxSettingsWindowController> window;
};

TEST_F(SettingsWindowTest, OpensOnTheGeneralPaneWithEveryPaneInstalledInOrder) {
    PlxSettingsWindowController& settings = Open();
    EXPECT_EQ(settings.SelectedToolbarItem(), QStringLiteral("general"));
    EXPECT_EQ(settings.currentPane(), settings.generalPrefs());
    ASSERT_EQ(settings.installedPanes().size(), 6u);
    QStringList names;
    for (PlxSettingsViewController* pane : settings.installedPanes()) {
        names << pane->objectName();
        EXPECT_EQ(pane->preferences(), prefs);
        EXPECT_EQ(pane->hypertext(), document.get());
        EXPECT_EQ(pane->isVisible(), pane == settings.generalPrefs())
            << pane->objectName().toStdString();
    }
    EXPECT_EQ(names,
              QStringList({"PlxSettingsGeneralViewController", "PlxSettingsTextController",
                           "PlxSettingsMapController", "PlxSettingsOutlineController",
                           "PlxSettingsAccountsController", "PlxSettingsColorSchemeController"}));
    EXPECT_EQ(settings.content()->height(), settings.generalPrefs()->height());
    EXPECT_EQ(settings.generalPrefs()->pos(), QPoint(0, 0));
}

TEST_F(SettingsWindowTest, TheShownPaneChosenAgainChangesNothing) {
    PlxSettingsWindowController& settings = Open();
    settings.textPane();
    QRect const before = settings.geometry();
    settings.textPane();
    EXPECT_EQ(settings.geometry(), before);
    EXPECT_EQ(settings.currentPane(), settings.textPrefs());
}

TEST_F(SettingsWindowTest, EachPaneSizesTheWindowWhileItsTopEdgeStays) {
    PlxSettingsWindowController& settings = Open();
    settings.move(100, 120);
    // move places the window's frame while geometry leaves the frame out, so the top is read back,
    // not taken to be 120.
    int const top = settings.geometry().top();
    // Text must be taller than general, or the first two steps would not make the window grow and
    // then shrink again.
    ASSERT_GT(settings.textPrefs()->height(), settings.generalPrefs()->height());
    using Step = std::function<void()>;
    Step const steps[] = {[&] { settings.textPane(); },     [&] { settings.generalPane(); },
                          [&] { settings.mapPane(); },      [&] { settings.outlinePane(); },
                          [&] { settings.accountsPane(); }, [&] { settings.colorSchemePane(); }};
    for (Step const& step : steps) {
        step();
        PlxSettingsViewController* shown = settings.currentPane();
        EXPECT_EQ(settings.content()->height(), shown->height())
            << shown->objectName().toStdString();
        EXPECT_EQ(settings.geometry().top(), top) << shown->objectName().toStdString();
        EXPECT_TRUE(shown->isVisible());
    }
}

// What each setting stores, and whether the document's views are told.
struct SettingCase {
    // Ends the name of the generated test, so it must be unique and hold only letters, digits and
    // underscores, as GoogleTest requires.
    char const* name;
    std::function<void(PlxSettingsWindowController&)> change;
    std::function<bool(Prefs const&)> stored;
    // False is checked as strictly as true: such a setting must be stored without a notice.
    bool notice;
};

class SettingNoticeTest : public SettingsWindowTest,
                          public ::testing::WithParamInterface<SettingCase> {};

TEST_P(SettingNoticeTest, StoresTheValueAndTellsTheViewsOnlyWhereItShould) {
    SettingCase const& c = GetParam();
    PlxSettingsWindowController& settings = Open();
    // Attached once the window is open and emptied at once, so that a notice from opening cannot
    // pass for one caused by the change.
    test::ChangeRecorder recorder(document.get());
    recorder.Take();
    c.change(settings);
    EXPECT_TRUE(c.stored(*prefs));
    EXPECT_EQ(RootToldOfPrefs(recorder), c.notice);
}

// Several rows pin a conversion between what a control sends and what is kept. The enter key's
// index is stored as it comes, but expand mode and the after-linking choice store the index plus
// one: 4 is kept as 5, and 1 as 2. A paragraph spacing of 70000 does not fit in 16 bits and wraps
// to 70000 - 65536 = 4464. Opaque adornments given 0x101, which is 257, must end up as 1. An
// alignment sender that is no known button, here null, gives -1, the value for right.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingNoticeTest,
    ::testing::Values(
        SettingCase{"Spelling", [](auto& s) { s.generalPrefs()->spelling()->click(); },
                    [](Prefs const& p) { return p.fDynamicSpelling == 0; }, true},
        SettingCase{"Creator", [](auto& s) { s.generalPrefs()->setCreator("Ada"); },
                    [](Prefs const& p) { return p.fCreator == "Ada"; }, false},
        SettingCase{"EnterKey", [](auto& s) { s.generalPrefs()->enterKeyPopup()->activated(1); },
                    [](Prefs const& p) { return p.fEnterKeyAction == 1; }, false},
        SettingCase{"WikiLinks", [](auto& s) { s.textPrefs()->setWikiLinks(false); },
                    [](Prefs const& p) { return p.fShowWikiLinks == 0; }, false},
        SettingCase{"TextLinkFrames", [](auto& s) { s.textPrefs()->setTextLinkFrames(false); },
                    [](Prefs const& p) { return p.fTextLinkFrames == 0; }, false},
        SettingCase{"ColoredTextLinks", [](auto& s) { s.textPrefs()->setColoredTextLinks(false); },
                    [](Prefs const& p) { return p.fAlwaysShowTextLinks == 0; }, false},
        SettingCase{"SmartQuotes", [](auto& s) { s.textPrefs()->setSmartQuotes(false); },
                    [](Prefs const& p) { return p.fSmartQuotes == 0; }, true},
        SettingCase{"ParagraphSpacing", [](auto& s) { s.textPrefs()->setParagraphSpacing(70000); },
                    [](Prefs const& p) { return p.fParagraphSpacing == int16_t(70000); }, true},
        SettingCase{"Centred", [](auto& s) { s.textPrefs()->centerButton()->click(); },
                    [](Prefs const& p) { return p.fTextJust == 1; }, true},
        SettingCase{"AnyOtherSenderIsRight", [](auto& s) { s.textPrefs()->setAlignment(nullptr); },
                    [](Prefs const& p) { return p.fTextJust == -1; }, true},
        SettingCase{"ExpandMode", [](auto& s) { s.mapPrefs()->setExpandMode(4); },
                    [](Prefs const& p) { return p.fExpandMode == 5; }, false},
        SettingCase{"AfterLinking", [](auto& s) { s.mapPrefs()->setAfterLinkingSelect(1); },
                    [](Prefs const& p) { return p.fAfterLinkingSelect == 2; }, false},
        SettingCase{"LinkLabelSize", [](auto& s) { s.mapPrefs()->changeLinkLabelSize(5); },
                    [](Prefs const& p) { return p.fMapLabelSize == 5; }, false},
        SettingCase{"OpaqueAdornments", [](auto& s) { s.mapPrefs()->setOpaqueAdornments(0x101); },
                    [](Prefs const& p) { return p.fOpaqueAdornments == 1; }, true},
        SettingCase{"UnderlineAliases",
                    [](auto& s) { s.outlinePrefs()->setShouldUnderlineAliases(true); },
                    [](Prefs const& p) { return p.fUnderlineAliases == 1; }, true},
        SettingCase{"BlackOutlineText",
                    [](auto& s) { s.outlinePrefs()->setBlackOutlineText(true); },
                    [](Prefs const& p) { return p.fBlackOutlineText == 1; }, true}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(SettingsWindowTest, AnAlignmentThePaneDoesNotOfferShowsNoButtonOn) {
    // Written before Open, so the pane meets the value when it is first filled. 1 is centre and -1
    // is right, but 2 belongs to no button, and the pane must not fall back on one.
    prefs->fTextJust = 2;
    PlxSettingsTextController& text = *Open().textPrefs();
    EXPECT_FALSE(text.leftButton()->isChecked());
    EXPECT_FALSE(text.centerButton()->isChecked());
    EXPECT_FALSE(text.rightButton()->isChecked());
    prefs->fTextJust = -1;
    // A direct write to the field announces nothing, so the pane is told to read it again.
    text.Update();
    EXPECT_TRUE(text.rightButton()->isChecked());
}

TEST_F(SettingsWindowTest, TheDateFormatPopUpFollowsTheAttributeDefault) {
    AttributeInfo info(document.get());
    info.SetDefault("KeyAttributeDateFormat", "d");
    PlxSettingsTextController& text = *Open().textPrefs();
    EXPECT_FALSE(text.dateFormatButton()->isEnabled()) << "a format the pop-up does not offer";
    info.SetDefault("KeyAttributeDateFormat", "l");
    text.Update();
    EXPECT_TRUE(text.dateFormatButton()->isEnabled());
    // Two of the formats differ by case alone, so matching must respect it: l is entry 1, and
    // entry 2 stores L.
    EXPECT_EQ(text.dateFormatButton()->currentIndex(), 1);
    text.setDateFormat(2);
    EXPECT_EQ(info.GetDefaultValueOf("KeyAttributeDateFormat"), "L");
    text.setDateFormat(7);
    EXPECT_EQ(info.GetDefaultValueOf("KeyAttributeDateFormat"), "");
    EXPECT_EQ(text.dateFormatButton()->currentIndex(), 0);
}

// Kept as the program stores it: 48 points is a text size of its own.
TEST_F(SettingsWindowTest, FortyEightPointsInTheFontPanelStaysFortyEight) {
    PlxSettingsTextController& text = *Open().textPrefs();
    // The panel is one object shared by the whole process, so an earlier choice is cleared first
    // and this test's own is cleared at the end.
    platform::FontPanel& panel = platform::FontPanel::Shared();
    panel.ClearChoice();
    panel.ChooseSize(48);
    text.changeFont();
    // The field keeps a code, not points: 48 points is stored as 9, while the button's title gives
    // the points.
    EXPECT_EQ(prefs->fTextSize, 9);
    EXPECT_TRUE(text.fontButton()->text().endsWith(QStringLiteral(" 48pt")))
        << text.fontButton()->text().toStdString();
    panel.ClearChoice();
}

TEST_F(SettingsWindowTest, TheMapFontPanelStartsFromTheMapFont) {
    prefs->fTextFont = "Cochin";
    prefs->fMapFont = "Lucida Grande";
    PlxSettingsMapController& map = *Open().mapPrefs();
    // The family is asked of the platform, since a machine without this font may supply another;
    // the name stored is expected to be the family that came back.
    QString const mapFamily = PlatformFont::Make("Lucida Grande", 12, false, false)->font.family();
    platform::FontPanel& panel = platform::FontPanel::Shared();
    panel.ClearChoice();
    // Only a size is chosen, so the family has to come from the font the panel starts with, and
    // the two set above differ.
    panel.ChooseSize(14);
    test::ChangeRecorder recorder(document.get());
    recorder.Take();
    map.changeFont();
    EXPECT_EQ(QString::fromStdString(prefs->fMapFont), mapFamily);
    EXPECT_EQ(prefs->GetMapLabelSize(), 14);
    EXPECT_TRUE(RootToldOfPrefs(recorder));
    panel.ClearChoice();
}

struct PatternCase {
    char const* stored;
    char const* shown;
};

class PatternTitleTest : public SettingsWindowTest,
                         public ::testing::WithParamInterface<PatternCase> {};

TEST_P(PatternTitleTest, TheStoredPatternShowsByItsTitle) {
    prefs->fMapBackgroundPattern = GetParam().stored;
    PlxSettingsMapController& map = *Open().mapPrefs();
    EXPECT_EQ(map.backgroundPattern(), GetParam().shown);
    EXPECT_EQ(map.patternButton()->currentText().toStdString(), GetParam().shown);
}

// The gradients are kept by a short name and shown by a longer title, so radial reads as radial
// gradient. A name such as wobbly comes through unchanged.
INSTANTIATE_TEST_SUITE_P(Patterns, PatternTitleTest,
                         ::testing::Values(PatternCase{"", "plain"}, PatternCase{"plain", "plain"},
                                           PatternCase{"radial", "radial gradient"},
                                           PatternCase{"cylinder", "cylinder gradient"},
                                           PatternCase{"wobbly", "wobbly"}));

TEST_F(SettingsWindowTest, ChoosingPlainStoresTheEmptyPattern) {
    prefs->fMapBackgroundPattern = "lines";
    PlxSettingsMapController& map = *Open().mapPrefs();
    ASSERT_EQ(PlxSettingsMapController::patterns().size(), 8u);
    ASSERT_EQ(map.patternButton()->count(), 8);
    // Emitting the signal stands for a pick by the user and moves no selection itself, so the
    // title checked below shows that the pane refreshed the pop-up.
    map.patternButton()->activated(2);
    EXPECT_EQ(prefs->fMapBackgroundPattern, "");
    EXPECT_EQ(map.patternButton()->currentText(), QStringLiteral("plain"));
}

// Showing a pane stores nothing; only a change by the user stores, in whole tenths.
TEST_F(SettingsWindowTest, TheInteriorScaleIsStoredOnlyWhenTheUserChangesIt) {
    // 1.55 is not a whole number of tenths, so a store made while showing the pane would round it
    // and be noticed.
    prefs->fInteriorScaleNew = 1.55;
    PlxSettingsWindowController& settings = Open();
    settings.mapPane();
    PlxSettingsMapController& map = *settings.mapPrefs();
    EXPECT_DOUBLE_EQ(prefs->fInteriorScaleNew, 1.55);
    EXPECT_EQ(map.interiorScaleValue()->text(), QStringLiteral("1.55"));
    map.interiorScaleValue()->setText(QStringLiteral("1.7"));
    // setText does not emit editingFinished, so the end of the user's typing is signalled by hand.
    map.interiorScaleValue()->editingFinished();
    EXPECT_NEAR(prefs->fInteriorScaleNew, 1.7, 1e-6) << "1.7 typed is 17 tenths, not 16";
    EXPECT_EQ(map.interiorScaleValue()->text(), QStringLiteral("1.70"));
    // This setter takes tenths, not the scale itself: 12.4 comes down to 12 tenths, kept as 1.2.
    map.setInteriorScale(12.4);
    EXPECT_NEAR(prefs->fInteriorScaleNew, 1.2, 1e-6);
}

TEST_F(SettingsWindowTest, TheLeadingSliderRunsTheOtherWay) {
    PlxSettingsOutlineController& outline = *Open().outlinePrefs();
    // The leading kept is the maximum less the slider's position: 7 stores 10 - 7 = 3, and a
    // stored 8 shows as 10 - 8 = 2. Another maximum would break these sums.
    ASSERT_EQ(outline.leadingSlider()->maximum(), 10);
    outline.leadingSlider()->setValue(7);
    EXPECT_EQ(prefs->fOutlineLeading, 3);
    prefs->fOutlineLeading = 8;
    outline.Update();
    EXPECT_EQ(outline.leadingSlider()->value(), 2);
}

TEST_F(SettingsWindowTest, TheSecondColourWellStoresItsColourAndMarksOnlyItsOwnPopUps) {
    // Both colours start out equal, so a change that lands in the wrong one is sure to show.
    prefs->SetMapBackgroundColor("#f2f2ed");
    prefs->SetMapBackgroundColor2("#f2f2ed");
    PlxSettingsMapController& map = *Open().mapPrefs();
    std::string const firstShown = map.m()->Menus().Get();
    test::ChangeRecorder recorder(document.get());
    recorder.Take();
    // The well's channels have 16 bits and the stored string 8 for each. 0x2020 is 0x20 times 257,
    // so it comes down to exactly 20 in the string, and the others likewise.
    map.mm()->Well().TakeColor(platform::WellColor{0x2020, 0x3030, 0x4040, 1.0});
    EXPECT_EQ(prefs->fMapBackgroundColorString2, "#203040");
    EXPECT_EQ(prefs->fMapBackgroundColorString, "#f2f2ed");
    EXPECT_EQ(map.mm()->ColorButton().Model().Current(), "custom");
    EXPECT_EQ(map.mm()->ModifierButton().Model().GetCurrentItem(), ColorMenus::kNoModifier);
    EXPECT_EQ(map.m()->Menus().Get(), firstShown);
    EXPECT_TRUE(RootToldOfPrefs(recorder));
}

TEST_F(SettingsWindowTest, TheViewManagerOpensOneWindowAndAFreshOneAfterItCloses) {
    WindowServices services;
    int made = 0;
    services.settingsWindow = [&made](Hypertext* hypertext) -> QWidget* {
        ++made;
        return PlxSettingsWindowController::Open(hypertext);
    };
    DocumentServices documentServices;
    documentServices.viewManager = PlxViewManager::MakerWith(services);
    // The document moves into the PlxDocument, so the fixture's own pointer is empty from here on
    // and TearDown's reset has nothing to free. The hypertext is therefore fetched back from the
    // object below.
    std::shared_ptr<PlxDocument> object =
        PlxDocument::Create(std::move(document), std::move(documentServices));
    Hypertext* hypertext = object->GetHypertext();
    object->EditSettings();
    auto* manager = PlxViewManager::Of(object.get());
    ASSERT_NE(manager, nullptr);
    QPointer<QWidget> first = manager->SettingsWindow();
    ASSERT_TRUE(first);
    object->EditSettings();
    EXPECT_EQ(made, 1) << "the open window is brought to the front";
    auto* settings = qobject_cast<PlxSettingsWindowController*>(first.data());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->hypertext(), hypertext);
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    object->EditSettings();
    EXPECT_EQ(made, 2);
    QPointer<QWidget> second = manager->SettingsWindow();
    EXPECT_TRUE(second);
    // The second window is still open here, so its end has to come from the document going away.
    object.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(second) << "the settings window goes with its document";
}

}  // namespace
}  // namespace plx
