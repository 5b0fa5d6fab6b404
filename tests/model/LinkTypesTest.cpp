/*
 * Exercises link types alone, in a collection and in a document. Small XML strings are parsed into
 * elements, from which a `LinkType` or a `LinkTypes` collection is filled, and the tests then
 * check defaults, lookup, renaming, resetting and menus. One test sends a collection through the
 * XML writer and reader to show that nothing is lost on the way. Names drive much of the
 * behaviour: `*untitled` and `prototype` are required whatever their XML says, and so outlive
 * resets and the removal of unused types.
 */
#include "model/LinkTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "document/XMLWriter.h"
#include "model/LinkFixture.h"
#include "platform/core/SMenu.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

using test::LinkFixture;

constexpr LinkType::Visibility kVisible = LinkType::Visibility::kVisible;
constexpr LinkType::LabelShown kLabelShown = LinkType::LabelShown::kShown;

// The first element of the text, kept alive with its reader.
struct Parsed {
    explicit Parsed(std::string const& text) { reader.Parse(text); }
    XMLItem const* Root() const { return reader.GetRoot(); }
    XMLReader reader;
};

// Climbs two levels from the fixtures directory: `/p/tests/fixtures` gives `/p`, hence
// `/p/resources/<name>`. The macro must not end in a slash, since `parent_path()` would then
// remove only the slash and the result would be one level too deep.
std::string Resource(std::string const& name) {
    std::filesystem::path const fixtures(PLX_TEST_FIXTURES_DIR);
    return (fixtures.parent_path().parent_path() / "resources" / name).string();
}

TEST(LinkTypeTest, ElementWithOnlyANameTakesTheDefaults) {
    Parsed element("<linkType name=\"see\" />");
    LinkType type(element.Root());
    EXPECT_EQ(type.Name(), "see");
    EXPECT_EQ(type.Label(), "see");
    EXPECT_EQ(type.ColorString(), "#000000");
    EXPECT_TRUE(type.Visible());
    EXPECT_TRUE(type.ShowLabel());
    EXPECT_FALSE(type.Required());
    EXPECT_TRUE(type.Style().IsNormal());
    EXPECT_EQ(type.ArrowType(), 0);
}

TEST(LinkTypeTest, UntitledAndPrototypeTypesAreAlwaysRequired) {
    // Both attributes contradict what is expected, which shows that the name overrides explicit
    // values and not just missing ones.
    Parsed untitled("<linkType name=\"*untitled\" showLabel=\"1\" required=\"0\" />");
    LinkType type(untitled.Root());
    EXPECT_FALSE(type.ShowLabel());
    EXPECT_TRUE(type.Required());
    Parsed prototype("<linkType name=\"prototype\" required=\"false\" />");
    EXPECT_TRUE(LinkType(prototype.Root()).Required());
}

TEST(LinkTypeTest, WrittenAndReadBackKeepsEveryField) {
    Parsed element(
        "<linkType name=\"cites\" label=\"Cites\" visible=\"0\" showLabel=\"0\" required=\"1\" "
        "color=\"#ff8000\" colorString=\"orange\" style=\"3\" arrowType=\"2\" />");
    LinkTypes types;
    types.Add(element.Root());
    types.Add("plain", "plain", PColor::Black(), "normal", kVisible, kLabelShown, LinkStyle());
    XMLWriter writer;
    types.ToXML(writer);
    std::string written = writer.Result();
    // A label equal to the name is not written; reading falls back to the name, so nothing is
    // lost.
    EXPECT_EQ(written.find("label=\"plain\""), std::string::npos) << written;

    Parsed back(written);
    ASSERT_NE(back.Root(), nullptr) << written;
    LinkTypes read;
    for (XMLItem const* child : back.Root()->Children()) read.Add(child);
    ASSERT_EQ(read.size(), 2u);
    LinkType cites = read.Get("cites", false);
    EXPECT_EQ(cites.Label(), "Cites");
    EXPECT_FALSE(cites.Visible());
    EXPECT_FALSE(cites.ShowLabel());
    EXPECT_TRUE(cites.Required());
    // The colour value and its string are separate fields: `orange` must not replace `#ff8000`,
    // nor the reverse.
    EXPECT_EQ(cites.Color().AsString(), "#ff8000");
    EXPECT_EQ(cites.ColorString(), "orange");
    // The attribute's 3 is held as 0xC0, that is 3 * 64 = 192, and must still be so after a second
    // reading.
    EXPECT_EQ(cites.Style().AsInt(), 0xC0u);
    EXPECT_EQ(cites.ArrowType(), 2);
    EXPECT_EQ(read.Get("plain", false).ColorString(), "normal");
}

TEST(LinkTypesTest, GetMakesATypeAndStoresItOnlyWhenAsked) {
    LinkTypes types;
    // With false the caller still gets a usable type, labelled by its name, but the collection
    // stays empty.
    EXPECT_EQ(types.Get("new", false).Label(), "new");
    EXPECT_EQ(types.size(), 0u);
    types.Get("new", true);
    EXPECT_EQ(types.size(), 1u);
    EXPECT_EQ(types.GetLabel("missing"), "");
}

TEST(LinkTypesTest, RenameLabelAndLookUpByLabel) {
    LinkTypes types;
    // Added before `a` under the same label, so the lookup below shows that insertion order does
    // not decide between duplicates.
    types.Add("b", "shared", PColor::Black(), "normal", kVisible, kLabelShown, LinkStyle());
    types.Add("a", "shared", PColor::Black(), "normal", kVisible, kLabelShown, LinkStyle());
    EXPECT_EQ(types.GetForLabel("shared", false).Name(), "a");
    EXPECT_EQ(types.GetForLabel("nothing", false).Name(), "nothing");
    types.Rename("b", "c");
    EXPECT_FALSE(types.Has("b"));
    // Renaming replaces the label too: `shared` is gone and the new name stands in its place.
    EXPECT_EQ(types.GetLabel("c"), "c");
    types.Rename("missing", "d");
    EXPECT_EQ(types.size(), 2u);
}

TEST(LinkTypesTest, ResetKeepsTheRequiredTypes) {
    LinkTypes types;
    // No `required` attribute is given here; the name alone must carry the type through the reset.
    Parsed untitled("<linkType name=\"*untitled\" />");
    Parsed prototype("<linkType name=\"prototype\" />");
    types.Add(untitled.Root());
    types.Add(prototype.Root());
    types.Add("one", "one", PColor::Black(), "normal", kVisible, kLabelShown, LinkStyle());
    types.Add("two", "two", PColor::Black(), "normal", kVisible, kLabelShown, LinkStyle());
    types.Reset();
    EXPECT_EQ(types.size(), 2u);
    EXPECT_TRUE(types.Has("*untitled"));
    EXPECT_TRUE(types.Has("prototype"));
}

TEST(LinkTypesTest, DefaultsFileGivesTheRequiredTypes) {
    LinkTypes types;
    ASSERT_TRUE(types.ReadDefaultsFile(Resource("config/linkTypes.xml")));
    EXPECT_EQ(types.size(), 2u);
    EXPECT_TRUE(types.Get("*untitled", false).Required());
    EXPECT_FALSE(types.Get("*untitled", false).ShowLabel());
    EXPECT_TRUE(types.Get("prototype", false).Required());
    types.Add("user", "user", PColor::Black(), "normal", kVisible, kLabelShown, LinkStyle());
    types.Reset();
    EXPECT_EQ(types.size(), 2u);
}

TEST(LinkTypesTest, UnreadableOrBrokenDefaultsFileChangesNothing) {
    LinkTypes types;
    types.Add("kept", "kept", PColor::Black(), "normal", kVisible, kLabelShown, LinkStyle());
    EXPECT_FALSE(types.ReadDefaultsFile("/nonexistent/linkTypes.xml"));
    test::TempFolder folder("plx-link-types");
    // The first child is complete and only the closing root tag is missing, so a reader that added
    // types as it went would leave `half` behind.
    std::string broken = folder.Make("linkTypes.xml", "<linkTypes><linkType name=\"half\" />");
    EXPECT_FALSE(types.ReadDefaultsFile(broken));
    EXPECT_EQ(types.size(), 1u);
    EXPECT_TRUE(types.Has("kept"));
}

TEST(LinkTypesTest, MenuListsTheNamesAndSelectsTheGivenOne) {
    LinkTypes types;
    for (char const* name : {"b", "a", "c"})
        types.Add(name, name, PColor::Black(), "normal", kVisible, kLabelShown, LinkStyle());
    SMenu menu;
    // An item already in the menu must be cleared: the count below is 3, not 4.
    menu.Add("stale");
    types.BuildMenu(&menu, "b");
    ASSERT_EQ(menu.GetCount(), 3);
    EXPECT_EQ(menu.GetString(0), "a");
    EXPECT_EQ(menu.GetCurrentItem(), 1);
    ContextualMenu contextual;
    // A name that is not listed falls back to the first item.
    types.BuildMenu(&contextual, "none");
    EXPECT_EQ(contextual.GetCurrentItem(), 0);
    EXPECT_TRUE(contextual.Items()[0].checked);
    // A null menu must be accepted; the test passes by returning from the call.
    types.BuildMenu(nullptr, "a");
}

class LinkTypesInDocumentTest : public LinkFixture {};

TEST_F(LinkTypesInDocumentTest, UnusedTypesGoRequiredAndUsedOnesStay) {
    Parsed untitled("<linkType name=\"*untitled\" />");
    Types()->Add(untitled.Root());
    for (char const* name : {"used", "hidden use", "unused"})
        Types()->Add(name, name, PColor::Black(), "normal", kVisible, kLabelShown, LinkStyle());
    Connect(a, b, "used");
    Connect(a, c, "hidden use");
    // Hiding one end of a link does not make its type unused.
    c->Hide();
    Types()->DeleteAllUnused(doc.get());
    // Left are `used`, `hidden use` and `*untitled`, which no link uses but which is required.
    EXPECT_EQ(Types()->size(), 3u);
    EXPECT_FALSE(Types()->Has("unused"));
}

}  // namespace
}  // namespace plx
