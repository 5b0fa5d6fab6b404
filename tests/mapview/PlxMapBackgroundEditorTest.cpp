/*
 * Works the map background editor the way its controls would: a control is set, the matching
 * change method is called, and the result is read back from the container's attributes and from
 * the undo manager. Fake colour menus are handed to the editor before it is pointed at a container
 * and a map. Changes collect in an open undo group, so the tests close it before they ask for a
 * step's name or count. Further tests cover document-wide defaults, a deleted container and the
 * real colour pop-ups.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSlider>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "MapTestKit.h"
#include "attributes/AttributeInfo.h"
#include "document/Colors.h"
#include "document/PlxDocument.h"
#include "document/Prefs.h"
#include "mapview/PlxMapBackgroundEditor.h"
#include "model/HypertextFacade.h"
#include "model/NodeDefaults.h"
#include "model/NodeDeleter.h"
#include "platform/core/Clock.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/PopUpButton.h"

namespace plx {
namespace {

using mapkit::MapFixture;

// Colour controls that the test plays: a pop-up, its modifier and a well.
class FakeColorMenus : public IColorMenus {
public:
    void ReInitialize(Hypertext*) override {}
    void Set(std::string const& text) override { shown = text; }
    std::string Get() const override { return popupText; }
    // Controls are told apart by address alone, so the two ints below can play the pop-up and the
    // well, and their values do not matter.
    bool Owns(void const* control) const override { return control == &popup || control == &well; }
    bool IsWell(void const* control) const override { return control == &well; }
    PColor WellColor() const override { return wellColor; }
    void ShowCustom() override { showsCustom = true; }

    int popup = 0;
    int well = 0;
    std::string popupText;
    std::string shown;
    // Channels run up to 65535, so this is full red, which is stored as #ff0000.
    PColor wellColor = PColor(65535, 0, 0);
    bool showsCustom = false;
};

class BackgroundEditorTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        // The tests look for the editor's steps in this manager, so the map gets it before the
        // editor is pointed at the map.
        map->SetUndoManager(&undo);
        Show(container);
        editor = std::make_unique<PlxMapBackgroundEditor>();
        auto first = std::make_unique<FakeColorMenus>();
        auto second = std::make_unique<FakeColorMenus>();
        // The plain pointers are taken before the menus move into the editor. They let a test play
        // the controls and must not be used once the editor is gone.
        colour = first.get();
        accent = second.get();
        editor->SetColorMenus(std::move(first), std::move(second));
        editor->For(container, *map);
    }
    // The editor goes first, then the undo records, and last what the base fixture made.
    void TearDown() override {
        editor.reset();
        undo.RemoveAllActions();
        MapFixture::TearDown();
    }
    // Gives the value in force: when the container has none of its own, the default comes back,
    // which NormalFillRemovesTheOwnValue relies on.
    std::string Own(char const* attribute) const {
        return NodeFacade(container).GetString(attribute);
    }

    platform::UndoManager undo;
    std::unique_ptr<PlxMapBackgroundEditor> editor;
    FakeColorMenus* colour = nullptr;
    FakeColorMenus* accent = nullptr;
};

struct PatternCase {
    char const* value;
    char const* title;
};

class PatternTableTest : public ::testing::TestWithParam<PatternCase> {};

// Turns a stored value into its menu title: the empty text is "plain", and "radial" gets a longer
// title. A value without a title, such as "pie", comes back unchanged.
TEST_P(PatternTableTest, ValuesHaveTitlesAndUnknownValuesStandForThemselves) {
    EXPECT_EQ(PlxMapBackgroundEditor::PatternMenuFor(GetParam().value), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Cases, PatternTableTest,
                         ::testing::Values(PatternCase{"", "plain"},
                                           PatternCase{"radial", "radial gradient"},
                                           PatternCase{"normal", "normal"},
                                           PatternCase{"pie", "pie"},
                                           PatternCase{"stripes", "stripes"}));

// Places count from 0 over 15 entries, so 14 is the last one. Outside that range, at -1 and 15,
// the answer is the empty text, the same as for the plain pattern at place 2.
TEST(PatternPlaces, PlacesGiveTheStoredValues) {
    EXPECT_EQ(PlxMapBackgroundEditor::Patterns().size(), 15u);
    EXPECT_EQ(PlxMapBackgroundEditor::PatternMenu().size(), 15u);
    EXPECT_EQ(PlxMapBackgroundEditor::Pattern(2), "");
    EXPECT_EQ(PlxMapBackgroundEditor::Pattern(5), "radial");
    EXPECT_EQ(PlxMapBackgroundEditor::Pattern(-1), "");
    EXPECT_EQ(PlxMapBackgroundEditor::Pattern(15), "");
}

// Each change is one undo step under its own name.
struct ChangeCase {
    char const* label;
    // A function, because the case table is built before a fixture exists; it gets the fixture of
    // the running test.
    std::function<void(BackgroundEditorTest&)> change;
    char const* attribute;
    char const* stored;
    char const* undoName;
};

class EditorChangeTest : public BackgroundEditorTest,
                         public ::testing::WithParamInterface<ChangeCase> {
public:
    // The lambdas in the case table stand outside the class and cannot reach protected members,
    // hence these public ways in. Their cast to EditorChangeTest holds because the table is used
    // for this suite alone.
    PlxMapBackgroundEditor& Editor() { return *editor; }
    FakeColorMenus& Colour() { return *colour; }
    FakeColorMenus& Accent() { return *accent; }
};

TEST_P(EditorChangeTest, StoresTheSettingUnderItsUndoName) {
    ChangeCase const& c = GetParam();
    std::string const before = Own(c.attribute);
    c.change(*this);
    EXPECT_EQ(Own(c.attribute), c.stored);
    // The step is complete once its group is closed; its name is read and it is undone after that.
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoActionName(), c.undoName);
    undo.Undo();
    EXPECT_EQ(Own(c.attribute), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorChangeTest,
    ::testing::Values(
        ChangeCase{"Pattern",
                   [](BackgroundEditorTest& t) {
                       auto& e = static_cast<EditorChangeTest&>(t).Editor();
                       // Place 4 in the pattern table is "gradient". The test then calls the
                       // change method itself, as the step that follows a choice.
                       e.PatternButton()->setCurrentIndex(4);
                       e.ChangePattern();
                   },
                   "MapBackgroundPattern", "gradient", "Set Map Background Pattern"},
        ChangeCase{"PlainPatternIsEmpty",
                   [](BackgroundEditorTest& t) {
                       auto& e = static_cast<EditorChangeTest&>(t).Editor();
                       // Place 2 is the plain pattern, which is stored as the empty text and not
                       // under its title.
                       e.PatternButton()->setCurrentIndex(2);
                       e.ChangePattern();
                   },
                   "MapBackgroundPattern", "", "Set Map Background Pattern"},
        ChangeCase{"FillNoneIsEmpty",
                   [](BackgroundEditorTest& t) {
                       auto& e = static_cast<EditorChangeTest&>(t).Editor();
                       e.FillButton()->setCurrentText("none");
                       e.ChangeFill();
                   },
                   "MapBackgroundFill", "", "Set Map Background Fill"},
        ChangeCase{"FillOpacity",
                   [](BackgroundEditorTest& t) {
                       // The slider counts in hundredths, so 30 is stored as 0.3. No change method
                       // is called here: moving the slider has to be enough.
                       static_cast<EditorChangeTest&>(t).Editor().FillOpacitySlider()->setValue(30);
                   },
                   "MapBackgroundFillOpacity", "0.3", "Set Map Background Fill Opacity"},
        ChangeCase{"ColourFromThePopup",
                   [](BackgroundEditorTest& t) {
                       auto& s = static_cast<EditorChangeTest&>(t);
                       // The editor is given the control's address and gets the chosen name from
                       // the menus.
                       s.Colour().popupText = "blue";
                       s.Editor().ChangeBColor(&s.Colour().popup);
                   },
                   "MapBackgroundColor", "blue", "Set Background Color"},
        ChangeCase{"AccentFromTheWell",
                   [](BackgroundEditorTest& t) {
                       auto& s = static_cast<EditorChangeTest&>(t);
                       // For the well the colour comes from WellColor and is stored in hex form.
                       // The menus are also asked to show their custom entry, as no named colour
                       // was chosen.
                       s.Editor().ChangeColor2(&s.Accent().well);
                       EXPECT_TRUE(s.Accent().showsCustom);
                   },
                   "MapBackgroundColor2", "#ff0000", "Set Map Background Accent Color"}),
    [](auto const& info) { return std::string(info.param.label); });

TEST_F(BackgroundEditorTest, CustomAloneAndForeignControlsStoreNothing) {
    std::string const before = Own("MapBackgroundColor");
    // "custom" names no colour, so choosing it alone gives nothing to store.
    colour->popupText = "custom";
    editor->ChangeBColor(&colour->popup);
    int stranger = 0;
    // A real colour name is set now, so that a control accepted by mistake would store something
    // that shows.
    colour->popupText = "blue";
    editor->ChangeBColor(&stranger);
    editor->ChangeBColor(&accent->popup);  // the other colour's control
    EXPECT_EQ(Own("MapBackgroundColor"), before);
    undo.CloseGroup();
    EXPECT_FALSE(undo.CanUndo());
}

// "none" stores the empty text, hiding a fill the container would otherwise show; "normal"
// removes the container's own value, so the default (or its prototype's) shows again.
TEST_F(BackgroundEditorTest, NormalFillRemovesTheOwnValue) {
    // Gives the container a value of its own, the empty text, so that there is one to remove.
    NodeFacade(container).SetString("MapBackgroundFill", "");
    // A combo box that cannot be edited accepts from setCurrentText just a text it already lists,
    // so the entry is added first.
    editor->FillButton()->addItem("normal");
    editor->FillButton()->setCurrentText("normal");
    editor->ChangeFill();
    EXPECT_EQ(Own("MapBackgroundFill"),
              NodeDefaults(container).GetDefaultAsString("MapBackgroundFill"));
}

TEST_F(BackgroundEditorTest, ResetIsOneUndoStepForAllFive) {
    NodeFacade facade(container);
    // These direct settings leave no undo steps, which is why a single step is expected after the
    // reset.
    facade.SetString("MapBackgroundColor", "red");
    facade.SetString("MapBackgroundColor2", "green");
    facade.SetString("MapBackgroundPattern", "lines");
    facade.SetString("MapBackgroundFill", "paper");
    facade.SetDouble("MapBackgroundFillOpacity", 0.7);
    editor->ResetToDefault();
    // The defaults themselves are not pinned, just that the old values are gone.
    EXPECT_NE(Own("MapBackgroundColor"), "red");
    EXPECT_NE(Own("MapBackgroundPattern"), "lines");
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoCount(), 1u);
    EXPECT_EQ(undo.UndoActionName(), "Reset Map Background");
    // A single Undo has to bring back all five settings, which shows that they went into one step.
    undo.Undo();
    EXPECT_EQ(Own("MapBackgroundColor"), "red");
    EXPECT_EQ(Own("MapBackgroundColor2"), "green");
    EXPECT_EQ(Own("MapBackgroundPattern"), "lines");
    EXPECT_EQ(Own("MapBackgroundFill"), "paper");
    EXPECT_EQ(facade.GetDouble("MapBackgroundFillOpacity"), 0.7);
}

TEST_F(BackgroundEditorTest, AContainerThatHasGoneIsNotEdited) {
    Node* doomed = Make("doomed", container);
    PlxMapBackgroundEditor late;
    // The editor is tied to a note that is deleted while the editor lives on. The three calls
    // after the deletion have to notice that and record nothing.
    late.For(doomed, *map);
    NodeDeleter(doomed).Delete();
    late.PostAttributeAction("MapBackgroundPattern", "lines", "Set Map Background Pattern");
    late.ResetToDefault();
    late.UseAsDefault();
    undo.CloseGroup();
    EXPECT_FALSE(undo.CanUndo());
}

// With its document object, which keeps the edited mark.
class UseAsDefaultTest : public BackgroundEditorTest {
protected:
    void SetUp() override {
        BackgroundEditorTest::SetUp();
        // Kept because doc is empty once it has moved into the document object.
        hypertext = doc.get();
        object = PlxDocument::Create(std::move(doc));
    }
    void TearDown() override {
        window.reset();
        // The empty block is there to wait: Sync returns after it has run, which on a serial queue
        // is after the work queued before it.
        if (auto work = HypertextFacade(hypertext).AgentQueue()) work->Sync([] {});
        undo.RemoveAllActions();
        object.reset();
        platform::TestClock clock;
        // Test time moves on by a second before the main queue is drained, so that work delayed by
        // less than that can run while the base fixture still exists.
        clock.Advance(std::chrono::seconds(1));
        platform::MainQueue::Get().RunUntilIdle();
        BackgroundEditorTest::TearDown();
    }

    Hypertext* hypertext = nullptr;
    std::shared_ptr<PlxDocument> object;
};

TEST_F(UseAsDefaultTest, TheContainersSettingsBecomeTheDefaultsAndTheDocumentIsEdited) {
    NodeFacade facade(container);
    facade.SetString("MapBackgroundColor", "#102030");
    facade.SetString("MapBackgroundPattern", "lines");
    facade.SetString("MapBackgroundFill", "paper");
    // Those settings were changes of their own.
    object->UpdateChangeCount(platform::ChangeKind::Cleared);
    ASSERT_FALSE(object->IsDocumentEdited());
    editor->UseAsDefault();
    Prefs* prefs = HypertextFacade(hypertext).GetPreferences();
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->fMapBackgroundColorString, "#102030");
    EXPECT_EQ(prefs->fMapBackgroundPattern, "lines");
    // Read through another note, which shows that the default holds for the document and not just
    // for the container it came from.
    EXPECT_EQ(NodeDefaults(other).GetDefaultAsString("MapBackgroundFill"), "paper");
    EXPECT_TRUE(object->IsDocumentEdited());
    undo.CloseGroup();
    EXPECT_FALSE(undo.CanUndo()) << "no undo record";
}

TEST_F(BackgroundEditorTest, TheMapOpensAnEditorForTheShownContainerEachTime) {
    EXPECT_EQ(map->BackgroundEditor(), nullptr);
    map->EditBackground(nullptr);
    PlxMapBackgroundEditor* first = map->BackgroundEditor();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNode(), container);
    map->EditBackground(nullptr);
    // The editor is fetched again, because the one in first need not be the map's editor after the
    // second call.
    ASSERT_NE(map->BackgroundEditor(), nullptr);
    EXPECT_EQ(map->BackgroundEditor()->GetNode(), container);
}

}  // namespace
}  // namespace plx

namespace plx {
namespace {

// The widgets' own colour controls in the form: a choice in the colour pop-up is one step.
class InstalledColorControlsTest : public mapkit::MapFixture {};

TEST_F(InstalledColorControlsTest, AChoiceInThePopUpStoresTheColour) {
    platform::UndoManager undo;
    map->SetUndoManager(&undo);
    Show(container);
    // The colour is in the table before the controls are installed and pointed at the container,
    // so their menus can list it.
    doc->GetColorTable()->Add("sea", PColor(0, 0, 40000), false);
    PlxMapBackgroundEditor editor;
    editor.InstallColorControls();
    editor.For(container, *map);
    platform::PopUpButton* colours = nullptr;
    for (QComboBox* combo : editor.View()->findChildren<QComboBox*>()) {
        auto* button = dynamic_cast<platform::PopUpButton*>(combo);
        // Asking for "sea" passes over pop-ups that list no colours, and the first hit is kept.
        if (!colours && button && button->Model().Has("sea")) colours = button;  // the first row
    }
    ASSERT_NE(colours, nullptr);
    colours->Choose(colours->Model().IndexOf("sea"));
    // A colour from the table is stored by its name, not in hex form.
    EXPECT_EQ(NodeFacade(container).GetString("MapBackgroundColor"), "sea");
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoActionName(), "Set Background Color");
    EXPECT_EQ(colours->Model().Current(), "sea");
    // undo is a local and is destroyed before the fixture's map, so the map has to let go of it
    // here.
    map->SetUndoManager(nullptr);
}

}  // namespace
}  // namespace plx
