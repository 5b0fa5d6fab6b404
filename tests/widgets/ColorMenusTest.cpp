// A colour string shown in the colour pop-up, the modifier pop-up and the well, and read back;
// the controls as they look.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QImage>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/Colors.h"
#include "model/HypertextFacade.h"
#include "platform/core/ColorWellModel.h"
#include "platform/core/SMenu.h"
#include "platform/qt/PopUpButton.h"
#include "support/CaseName.h"
#include "support/DocumentFixture.h"
#include "support/MenuTitles.h"
#include "support/PixelCompare.h"
#include "support/WidgetApplication.h"
#include "widgets/ColorControls.h"
#include "widgets/ColorMenus.h"

namespace plx {
namespace {

using test::operator<<;

// Ties a ColorMenus to two plain menus and a well model, with no widgets involved, over a document
// whose colour table holds five known colours. Tests set a colour string and read the three
// controls.
class ColorMenusTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        Colors* table = doc->GetColorTable();
        // The document's own colours are removed first, so the exact titles, positions and counts
        // checked below depend only on the colours added here.
        for (auto const& [name, colour] : table->ColorList()) table->Delete(name);
        table->Add("red", PColor(65535, 0, 0), false);
        table->Add("apple", PColor(0, 40000, 0), false);
        table->Add("Blue", PColor(0, 0, 65535), false);
        // The last argument hides a colour from the pop-up. "transparent" is hidden too, so it
        // shows up there only after CanBeTransparent.
        table->Add("secret", PColor(1, 2, 3), true);
        table->Add("transparent", PColor(65535, 65535, 65535, 0.0), true);
        ColorMenus::BuildModifierMenu(modifiers);
        menus = std::make_unique<ColorMenus>(doc.get(), &colors, &modifiers, &well);
    }
    std::vector<std::string> Titles() const { return test::MenuTitles(colors); }
    PColor WellColor() const { return menus->WellColor(); }

    SMenu colors;
    SMenu modifiers;
    platform::ColorWellModel well;
    // Declared last, so it is destroyed before the menus and the well whose addresses it is given.
    std::unique_ptr<ColorMenus> menus;
};

TEST_F(ColorMenusTest, TheTableFillsThePopUpInNameOrder) {
    // Capitals sort first; hidden colours are left out.
    EXPECT_EQ(Titles(),
              (std::vector<std::string>{"normal", "custom", "-", "Blue", "apple", "red"}));
    // Position 3 is "Blue", the first colour after "normal", "custom" and the separator; it
    // carries a swatch.
    EXPECT_NE(colors.Items()[3].icon, nullptr);
    EXPECT_EQ(modifiers.GetString(ColorMenus::kNoModifier), " ");
}

// One colour string with the state expected of each control once it is set, and the string read
// back, which need not be the one set.
struct ShowCase {
    char const* label;
    char const* value;
    char const* colour;    // the colour pop-up's current title
    char const* modifier;  // the modifier pop-up's
    bool modifierEnabled;
    // None: the document's translation of the value.
    std::optional<PColor> well;
    char const* read;  // Get()
};

class ColorMenusShowTest : public ColorMenusTest, public ::testing::WithParamInterface<ShowCase> {};

// "automatic" and "transparent" are not in the pop-up by default, so both are added before the
// value is set; otherwise their rows would have no item to show.
TEST_P(ColorMenusShowTest, ShowsTheValueAndReadsItBack) {
    ShowCase const& c = GetParam();
    menus->CanBeAutomatic();
    menus->CanBeTransparent();
    menus->Set(c.value);
    EXPECT_EQ(colors.Current(), c.colour);
    EXPECT_EQ(modifiers.Current(), c.modifier);
    EXPECT_EQ(modifiers.ControlEnabled(), c.modifierEnabled);
    EXPECT_EQ(WellColor(), c.well.value_or(HypertextFacade(doc.get()).TranslateColor(c.value)));
    // The tool tip keeps the string exactly as set, so "#112233" can still be seen there although
    // Get answers "custom".
    EXPECT_EQ(well.ToolTip(), c.value);
    EXPECT_EQ(menus->Get(), c.read);
}

// "light red" splits into the modifier "light" and the colour "red". The modifier pop-up is
// enabled for table colours and for a modifier alone, but not for custom, automatic, normal or
// transparent. Hex digits widen to 16 bits by repetition: 0x11 becomes 0x1111. "auto" is read back
// as "automatic".
INSTANTIATE_TEST_SUITE_P(
    Rows, ColorMenusShowTest,
    ::testing::Values(
        ShowCase{"ModifiedName", "light red", "red", "light", true, std::nullopt, "light red"},
        ShowCase{"Hex", "#112233", "custom", " ", false, PColor(0x1111, 0x2222, 0x3333), "custom"},
        ShowCase{"Auto", "auto", "automatic", " ", false, PColor::White(), "automatic"},
        ShowCase{"Normal", "normal", "normal", " ", false, PColor(0xC000, 0xC000, 0xC000),
                 "normal"},
        ShowCase{"Transparent", "transparent", "transparent", " ", false,
                 PColor(65535, 65535, 65535, 0.0), "transparent"},
        // Departure: a modifier word alone reads as that modifier and no colour name.
        ShowCase{"ModifierAlone", "light", "", "light", true, std::nullopt, "light"},
        ShowCase{"PlainName", "apple", "apple", " ", true, PColor(0, 40000, 0), "apple"}),
    test::CaseName());

// A colour set in the well reaches the menus through ShowCustom, which moves the pop-up from "red"
// to "custom" and clears and disables the modifier. Components run to 65535 and are written as two
// hex digits, so full green reads "#00ff00". Pick takes its colour directly and updates the tool
// tip.
TEST_F(ColorMenusTest, TheWellsColourWritesCustom) {
    menus->Set("red");
    well.SetColor(platform::WellColor{0, 65535, 0, 1});
    menus->ShowCustom();
    EXPECT_EQ(colors.Current(), "custom");
    EXPECT_EQ(modifiers.GetCurrentItem(), ColorMenus::kNoModifier);
    EXPECT_FALSE(modifiers.ControlEnabled());
    EXPECT_EQ(menus->WellColor().AsString(), "#00ff00");
    menus->Pick(PColor(0, 0, 65535));
    EXPECT_EQ(well.ToolTip(), "#0000ff");
}

// The pop-up starts with six items. "automatic" goes in at 2, after "custom", and the repeated
// call adds nothing, giving seven; "transparent" then takes 3, ahead of the separator.
TEST_F(ColorMenusTest, OptionalItemsGoInTheirPlacesOnce) {
    menus->CanBeAutomatic();
    menus->CanBeAutomatic();
    EXPECT_EQ(colors.IndexOf("automatic"), 2);
    EXPECT_EQ(colors.GetCount(), 7);
    menus->CanBeTransparent();
    EXPECT_EQ(colors.IndexOf("transparent"), 3);
    EXPECT_NE(colors.Items()[3].icon, nullptr);
    menus->CannotBeAutomatic();
    EXPECT_FALSE(colors.Has("automatic"));
    menus->CannotBeNormal();
    EXPECT_EQ(colors.GetString(0), "custom");
    // With "normal" already gone, removing whatever stands first would take "custom" by mistake.
    menus->CannotBeNormal();  // "custom" stays
    EXPECT_EQ(colors.GetString(0), "custom");
    // Rebuilding also brings back the "normal" that was removed, so the count returns to six.
    menus->ReInitialize();  // the inserted items are gone
    EXPECT_FALSE(colors.Has("transparent"));
    EXPECT_EQ(colors.GetString(0), "normal");
    menus->CannotBeTransparent();  // none: nothing happens
    EXPECT_EQ(colors.GetCount(), 6);
}

// Disabling reaches the two menus and the well alike; after enabling again only the well is
// checked.
TEST_F(ColorMenusTest, EnableCoversAllThree) {
    menus->Enable(false);
    EXPECT_FALSE(colors.ControlEnabled());
    EXPECT_FALSE(modifiers.ControlEnabled());
    EXPECT_FALSE(well.IsEnabled());
    menus->Enable(true);
    EXPECT_TRUE(well.IsEnabled());
}

// The row of colour controls showing "light red", and the colour pop-up's list with its swatches.
TEST_F(ColorMenusTest, TheControlsAndTheColourListLookAsBefore) {
    // The fixture makes no application of its own, and one must exist before the first widget is
    // built.
    test::WidgetApplication();
    ColorControls controls(doc.get());
    controls.Menus().Set("light red");
    // A fixed width and the hinted height keep the picture's size the same from run to run.
    controls.resize(280, controls.sizeHint().height());
    test::ExpectLooksLike(controls.grab().toImage(),
                          test::FixturePicture("widgets", "color_controls"));
    controls.show();
    platform::PopUpButton& pop = controls.ColorButton();
    pop.showPopup();
    // The list is grabbed while the popup is still open, and compared only after it has been
    // closed.
    QImage const list = pop.view()->grab().toImage();
    pop.hidePopup();
    test::ExpectLooksLike(list, test::FixturePicture("widgets", "color_menu"));
}

// With no document, modifier menu or well, setting a colour and adding an optional item leave the
// given menu at its one item, and Get answers an empty string. IsCustomColor still works, as it
// goes by the string: a leading "#" or the word "custom" counts, an empty string does not.
TEST(ColorMenusNoDocument, LeavesTheControlsAlone) {
    SMenu colors;
    colors.Add("kept");
    ColorMenus menus(nullptr, &colors, nullptr, nullptr);
    menus.Set("red");
    menus.CanBeTransparent();
    EXPECT_EQ(colors.GetCount(), 1);
    EXPECT_EQ(menus.Get(), "");
    EXPECT_TRUE(menus.IsCustomColor("#abc"));
    EXPECT_TRUE(menus.IsCustomColor("my custom"));
    EXPECT_FALSE(menus.IsCustomColor(""));
}

}  // namespace
}  // namespace plx
