// Colour schemes: where they are found and in which order, what a scheme file answers (broken
// and missing ones too), the drawn sample and its wrapped swatches, and the pane that applies
// them.

#include "app/PlxColorScheme.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/PlxColorSchemeView.h"
#include "app/PlxSettingsColorSchemeController.h"
#include "document/Prefs.h"
#include "model/ChangeFacet.h"
#include "model/ChangeRecorder.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "platform/core/MainQueue.h"
#include "support/AppFoldersTest.h"
#include "support/PixelCompare.h"

namespace plx {
namespace {

// The sample scheme behind most tests: four named colours, text settings and a second background
// that is a modified colour. Tests cut, replace or insert at the exact texts "<mapfont>" and
// "rust</mapbackgroundcolor>", so keep both when editing it. If "<mapfont>" went missing, substr
// would quietly keep the whole file and the cut-off case would no longer be cut.
constexpr char kAutumn[] = R"(<?xml version="1.0" encoding="UTF-8" ?>
<colorScheme>
<description>
  Reds and browns of the falling leaves.
</description>
<color name="rust" color="#b7410e" hidden="0" />
<color name="leaf" color="#d2691e" />
<color name="white" color="#ffffff" />
<color name="warm gray dark" color="#40302a" />
<mapfont>Lucida Grande</mapfont>
<mapfontsize>18</mapfontsize>
<mapbackgroundcolor>rust</mapbackgroundcolor>
<mapbackgroundcolor2>darker leaf</mapbackgroundcolor2>
<mapbackgroundpattern>gradient</mapbackgroundpattern>
</colorScheme>
)";

class ColorSchemeTest : public test::AppFoldersTest {
protected:
    // The base fixture comes up first and goes down last. Qt needs a QApplication before the first
    // widget, and the views and the pane are widgets.
    void SetUp() override {
        test::AppFoldersTest::SetUp();
        application = std::make_unique<QApplication>(argc, argv);
    }
    // Work still waiting on the main queue runs while the QApplication exists, since a job may
    // touch Qt objects.
    void TearDown() override {
        platform::MainQueue::Get().RunUntilIdle();
        application.reset();
        test::AppFoldersTest::TearDown();
    }
    // A scheme folder among the program's resources or the user's, with its file.
    std::string BuiltIn(std::string const& name, std::string const& file,
                        std::string const& contents) {
        // Folder and file are named separately so that a test can make them disagree, as the
        // Winter folder holding Autumn.plc does.
        Make("resources/color schemes/" + name + "/" + file, contents);
        return Path("resources/color schemes/" + name);
    }
    // Here the file takes its folder's name, so the scheme can be read under that name.
    std::string User(std::string const& name, std::string const& contents) {
        Make("support/color schemes/" + name + "/" + name + ".plc", contents);
        return Path("support/color schemes/" + name);
    }
    // Asks for the list anew on each call and keeps its order, so folders made just before the
    // call count.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (auto const& scheme : PlxColorScheme::colorSchemes()) names.push_back(scheme->name());
        return names;
    }

    // QApplication holds on to argc and argv for its whole life. They are members declared before
    // it, so they are also destroyed after it.
    int argc = 1;
    char arg0[8] = "plx";
    char* argv[2] = {arg0, nullptr};
    std::unique_ptr<QApplication> application;
};

// Three names are expected from four folders: the hidden one is left out, and the user's Standard
// is listed beside the built-in one instead of replacing it.
TEST_F(ColorSchemeTest, BuiltInSchemesComeFirstAndAUsersNamesakeIsListedAgain) {
    BuiltIn("Standard", "Standard.plc", kAutumn);
    User("Dusk", kAutumn);
    User("Standard", kAutumn);
    MakeFolder("support/color schemes/.hidden");
    std::vector<std::string> const names = Names();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "Standard");
    // Counting starts after the first name, so the built-in Standard is not counted and the order
    // among the user's schemes is left open.
    EXPECT_EQ(std::count(names.begin() + 1, names.end(), "Dusk"), 1);
    EXPECT_EQ(std::count(names.begin() + 1, names.end(), "Standard"), 1);
}

TEST_F(ColorSchemeTest, NoFoldersGiveNoSchemes) { EXPECT_TRUE(Names().empty()); }

TEST_F(ColorSchemeTest, ASchemeReadsTheFileNamedAfterItsFolder) {
    PlxColorScheme autumn("Autumn", BuiltIn("Autumn", "Autumn.plc", kAutumn));
    EXPECT_EQ(autumn.description(), "Reds and browns of the falling leaves.");
    EXPECT_EQ(autumn.colorNamed("rust"), PColor("#b7410e"));
    EXPECT_EQ(autumn.findString("mapfont"), "Lucida Grande");
    EXPECT_EQ(autumn.findNumber("mapfontsize"), 18);
    int colors = 0;
    autumn.eachColor([&colors](PColor const&) { ++colors; });
    // Only the four color elements count; the background settings, though they name colours too,
    // add none.
    EXPECT_EQ(colors, 4);

    // The folder is Winter but its file is Autumn.plc, so there is no Winter.plc to read and every
    // question gets its empty answer.
    PlxColorScheme misnamed("Winter", BuiltIn("Winter", "Autumn.plc", kAutumn));
    EXPECT_EQ(misnamed.description(), "");
    EXPECT_EQ(misnamed.colorNamed("rust"), PlxColorScheme::DebugColor());
    // The answer is white although black is passed as the second argument, so that argument does
    // not decide the result here.
    EXPECT_EQ(misnamed.findColor("mapbackgroundcolor", PColor::Black()), PColor::White());
    colors = 0;
    misnamed.eachColor([&colors](PColor const&) { ++colors; });
    EXPECT_EQ(colors, 0);
}

TEST_F(ColorSchemeTest, AFileThatBreaksOffAnswersFromWhatCameBefore) {
    std::string const whole = kAutumn;
    // The text ends just before "<mapfont>": the color elements are complete but the root element
    // is never closed. Colours read before the break still answer, and the font that came after it
    // is empty.
    PlxColorScheme cut("Cut", BuiltIn("Cut", "Cut.plc", whole.substr(0, whole.find("<mapfont>"))));
    EXPECT_EQ(cut.colorNamed("leaf"), PColor("#d2691e"));
    EXPECT_EQ(cut.findString("mapfont"), "");
}

// One background text and the colour it must resolve to; the name becomes the suffix of the test's
// name.
struct FallbackCase {
    char const* name;
    char const* background;
    PColor expected;
};

class SchemeFallbackTest : public ColorSchemeTest,
                           public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(SchemeFallbackTest, BackgroundColoursFallBackToWhite) {
    std::string file = kAutumn;
    // Searching with the closing tag attached finds the background's value and not the definition
    // name="rust". Only the four letters of "rust" are replaced, so all the colour definitions
    // remain for the new value to refer to.
    file.replace(file.find("rust</mapbackgroundcolor>"), 4, GetParam().background);
    PlxColorScheme scheme("S", BuiltIn("S", "S.plc", file));
    EXPECT_EQ(scheme.findColor("mapbackgroundcolor", PColor::White()), GetParam().expected);
}

// A value may be a defined name, a modifier before a name, or a literal. "darker rust" looks up
// rust, #b7410e, and then applies "darker" to it. "teal" is not defined in the file and gives
// white, the same answer as a colour really defined as white.
INSTANTIATE_TEST_SUITE_P(
    Colors, SchemeFallbackTest,
    ::testing::Values(FallbackCase{"Named", "rust", PColor("#b7410e")},
                      FallbackCase{"Undefined", "teal", PColor::White()},
                      FallbackCase{"DefinedAsWhite", "white", PColor::White()},
                      FallbackCase{"Modified", "darker rust", PColor("#b7410e").Modify("darker")},
                      // Written out, as the document gets it when applied.
                      FallbackCase{"Literal", "#203040", PColor("#203040")},
                      FallbackCase{"LiteralWhite", "#ffffff", PColor::White()}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(ColorSchemeTest, TheSampleTextDefaultsToSixteenPointHelveticaNeue) {
    PlxColorSchemeView view;
    // The file has no font and a size of 0, and a zero size counts as not given: the view answers
    // 16, not 0.
    view.setScheme(std::make_shared<PlxColorScheme>(
        "Bare", BuiltIn("Bare", "Bare.plc", "<s><mapfontsize>0</mapfontsize></s>")));
    EXPECT_EQ(view.SampleFont(), "HelveticaNeue");
    EXPECT_EQ(view.SampleSize(), 16);
    // The same view takes a second scheme, which shows that the defaults do not stick once a
    // scheme names its own font and size.
    view.setScheme(
        std::make_shared<PlxColorScheme>("Autumn", BuiltIn("Autumn", "Autumn.plc", kAutumn)));
    EXPECT_EQ(view.SampleFont(), "Lucida Grande");
    EXPECT_EQ(view.SampleSize(), 18);
}

TEST_F(ColorSchemeTest, SwatchesWrapEighteenPointsLowerAndTheTextBoxFollows) {
    SRect const bounds(0, 0, 100, 160);
    PlxColorSchemeView::Layout const one = PlxColorSchemeView::LayOut(bounds, 4);
    // Swatches are 16 wide and start 18 apart, so the fourth starts at 3 * 18 = 54 and ends at 70.
    EXPECT_EQ(one.swatches[3], SRect(54, 0, 70, 16));
    EXPECT_EQ(one.textBox, SRect(16, 32, 84, 144));
    PlxColorSchemeView::Layout const two = PlxColorSchemeView::LayOut(bounds, 6);
    EXPECT_EQ(two.swatches[4], SRect(72, 0, 88, 16));
    // A sixth swatch on the first row would run from 90 to 106, past the width of 100, so it
    // starts again at the left edge, 18 lower.
    EXPECT_EQ(two.swatches[5], SRect(0, 18, 16, 34)) << "wrapped to a new row";
    // The second row starts at 18 and is 16 high, and the box keeps a gap of 16 below it: 50,
    // against 32 with a single row.
    EXPECT_EQ(two.textBox.Top(), 18 + 16 + 16);
    // The text lies inside the box by 16 at the sides and 4 at top and bottom: 16 + 16 = 32 on the
    // left, 50 + 4 = 54 at the top.
    EXPECT_EQ(two.text, SRect(32, 54, 68, 140));
}

TEST_F(ColorSchemeTest, TheSampleDrawsWrappedSwatchesOverTheSchemesBackground) {
    std::string file = kAutumn;
    std::string more;
    for (char const* hex : {"#ffcc00", "#996633", "#556b2f", "#8b0000", "#cd853f", "#ffe4b5",
                            "#a0522d", "#deb887", "#800000", "#f4a460", "#6b8e23", "#bc8f8f"})
        more += std::string("<color name=\"c") + hex + "\" color=\"" + hex + "\" />\n";
    // Twelve colours join the four of the sample. Sixteen swatches in one row would need 15 * 18 +
    // 16 = 286, more than the view's width of 200, so the picture must show a wrap.
    file.insert(file.find("<mapfont>"), more);
    PlxColorSchemeView view;
    view.resize(200, 150);
    view.setScheme(
        std::make_shared<PlxColorScheme>("Autumn", BuiltIn("Autumn", "Autumn.plc", file)));
    QImage painted(view.size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels; without this fill, whatever the view leaves unpainted
    // would differ from run to run.
    painted.fill(Qt::transparent);
    view.render(&painted);
    test::ExpectLooksLike(painted, test::FixturePicture("app", "scheme_sample"));
}

TEST_F(ColorSchemeTest, APreviewTooLargeToDecodeGivesNoImage) {
    std::string const folder = BuiltIn("Big", "Big.plc", kAutumn);
    QImage small(20, 10, QImage::Format_RGB32);
    small.fill(Qt::red);
    ASSERT_TRUE(small.save(QString::fromStdString(folder + "/Big.png")));
    // With only the png there, the small picture is the thumbnail. The scheme is built afresh for
    // each check, so no earlier answer can be reused.
    EXPECT_EQ(PlxColorScheme("Big", folder).thumbnail().size(), QSize(20, 10));
    QImage large(2100, 2100, QImage::Format_RGB32);
    large.fill(Qt::red);
    ASSERT_TRUE(large.save(QString::fromStdString(folder + "/Big.jpg")));
    EXPECT_EQ(PlxColorScheme("Big", folder).thumbnail().size(), QSize(20, 10))
        << "the oversized jpg is passed over for the png";
    // A folder with no picture at all gives a null image.
    EXPECT_TRUE(PlxColorScheme("None", BuiltIn("None", "None.plc", kAutumn)).thumbnail().isNull());
}

// Adds a document for the pane to act on. It is released before the base teardown ends the
// application.
class ColorSchemePaneTest : public ColorSchemeTest {
protected:
    void SetUp() override {
        ColorSchemeTest::SetUp();
        document = std::make_unique<Hypertext>();
    }
    void TearDown() override {
        document.reset();
        ColorSchemeTest::TearDown();
    }
    std::unique_ptr<Hypertext> document;
};

// Follows one selection through the pane: nothing is chosen at first, choosing a row fills the
// description and the sample, and clearing it empties both again.
TEST_F(ColorSchemePaneTest, ApplyIsEnabledExactlyWhileASchemeIsSelected) {
    BuiltIn("Autumn", "Autumn.plc", kAutumn);
    PlxSettingsColorSchemeController pane;
    pane.setHypertext(document.get());
    ASSERT_EQ(pane.numberOfRows(), 1);
    EXPECT_FALSE(pane.applyButton()->isEnabled());
    EXPECT_EQ(pane.sample()->scheme(), nullptr);
    pane.schemeList()->setCurrentRow(0);
    EXPECT_TRUE(pane.applyButton()->isEnabled());
    EXPECT_EQ(pane.descriptionField()->text(),
              QStringLiteral("Reds and browns of the falling leaves."));
    // Compares the scheme objects themselves: the sample must show the very one the pane has
    // selected, not an equal copy.
    EXPECT_EQ(pane.sample()->scheme(), pane.selectedScheme());
    pane.schemeList()->clearSelection();
    EXPECT_FALSE(pane.applyButton()->isEnabled());
    EXPECT_EQ(pane.descriptionField()->text(), QString());
    EXPECT_EQ(pane.sample()->scheme(), nullptr);
}

TEST_F(ColorSchemePaneTest, ApplyingASchemeSetsTheDocumentsColoursAndTellsItsViews) {
    User("Dusk",
         "<s><color name=\"dusk\" color=\"#203040\"/>"
         "<mapbackgroundcolor>#203040</mapbackgroundcolor>"
         "<mapfontsize>14</mapfontsize></s>");
    PlxSettingsColorSchemeController pane;
    pane.setHypertext(document.get());
    test::ChangeRecorder recorder(document.get());
    // Throws away what was recorded so far, so that only changes from the selection and the click
    // are examined below.
    recorder.Take();
    pane.schemeList()->setCurrentRow(0);
    pane.applyButton()->click();
    Prefs const* prefs = HypertextFacade(document.get()).GetPreferences();
    EXPECT_EQ(prefs->fMapBackgroundColorString, "#203040");
    EXPECT_EQ(prefs->GetMapLabelSize(), 14);
    bool told = false;
    // One entry on the root that carries the preferences facet is enough; other changes may be
    // recorded around it.
    for (auto const& entry : recorder.Take())
        told = told || (entry.note == document->GetRoot() && Has(entry.facets, kChangedPrefs));
    EXPECT_TRUE(told);
}

TEST_F(ColorSchemePaneTest, ABrokenSchemeChangesNothingButTheViewsAreStillTold) {
    // The root element is never closed. Unlike the lookups on a file that breaks off, applying
    // such a scheme must not use the part that came before the break.
    User("Broken", "<s><mapbackgroundcolor>#203040</mapbackgroundcolor>");
    Prefs const* prefs = HypertextFacade(document.get()).GetPreferences();
    std::string const before = prefs->fMapBackgroundColorString;
    test::ChangeRecorder recorder(document.get());
    recorder.Take();
    // Applies the scheme directly, without the pane. It is the only one made here, so the first
    // name is its own.
    PlxColorScheme(Names().front(), Path("support/color schemes/Broken")).applyTo(document.get());
    EXPECT_EQ(prefs->fMapBackgroundColorString, before);
    EXPECT_FALSE(recorder.Take().empty());
}

}  // namespace
}  // namespace plx
