/*
 * Tests attributes whose default comes from the document's preferences instead of from a fixed
 * text. Some tests read them through notes and the document's own registry, others build a lone
 * PreferenceAttribute whose kind number selects the setting and pass it the preferences directly.
 * Much of the file concerns the cached value: it is handed out again while the setting reads the
 * same, and replaced when the setting changes, with the old object left intact for readers that
 * hold a reference.
 */
#include "attributes/PreferenceAttribute.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "attributes/BuiltDocument.h"
#include "attributes/Value.h"
#include "document/Prefs.h"

namespace plx {

namespace test {
// Gives the tests a view of the attribute's private count of values made. It keeps only a
// reference, so the attribute must outlive it.
class PreferenceAttributeTestApi {
public:
    explicit PreferenceAttributeTestApi(PreferenceAttribute const& attribute)
        : attribute_(attribute) {}
    // Compared before and after a run of reads. Equal pointers alone would not reveal a value that
    // was made and then thrown away in favour of the cached one.
    std::uint64_t ValuesMade() const { return attribute_.made_.load(); }

private:
    PreferenceAttribute const& attribute_;
};
}  // namespace test

namespace {

using test::BuiltDocument;

class PreferenceAttributeTest : public BuiltDocument {
protected:
    // The live preferences of the document, not a copy: what a test writes here is what the next
    // read sees.
    Prefs& prefs() { return *doc->GetPreferences(); }
};

TEST_F(PreferenceAttributeTest, ANoteReadsThePreferenceUntilItHoldsItsOwn) {
    Node* a = Make("A", root);
    prefs().fShowTitle = 1;
    EXPECT_TRUE(a->GetBoolean("ShowTitle"));
    // The own false now hides the preference of 1. After Remove the note reads the preference
    // again, which is 0 by then.
    a->SetBoolean("ShowTitle", false);
    EXPECT_FALSE(a->GetBoolean("ShowTitle"));
    prefs().fShowTitle = 0;
    a->Remove("ShowTitle");
    EXPECT_FALSE(a->GetBoolean("ShowTitle"));

    // NoSpelling is the opposite of the preference behind it: 0 reads as true and 1 as false.
    prefs().fDynamicSpelling = 0;
    EXPECT_TRUE(a->GetBoolean("NoSpelling"));
    prefs().fDynamicSpelling = 1;
    EXPECT_FALSE(a->GetBoolean("NoSpelling"));

    // Notes hold their own Creator (their identity's); the default follows the preference.
    prefs().fCreator = "someone";
    EXPECT_EQ(A("Creator")->GetDefaultValue(a)->AsString(), "someone");
    EXPECT_EQ(a->GetLong("TextFontSize"), prefs().GetTextSize());
}

TEST_F(PreferenceAttributeTest, TheSameObjectWhileThePreferenceKeepsItsText) {
    Node* a = Make("A", root);
    Attribute const* color = A("MapBackgroundColor");
    prefs().SetMapBackgroundColor("#102030");
    std::lock_guard<Node::ModelLock> hold(a->Lock());
    Value const* first = a->Get(color);
    EXPECT_EQ(a->Get(color), first);
    // Holding a reference keeps the first object from being reused, so the inequality below
    // compares two live objects.
    ValueRef const kept = ValueRef::Share(first);
    prefs().SetMapBackgroundColor("#405060");
    Value const* second = a->Get(color);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->AsString(), "#405060");
    // The replaced cache went to the pool; the reader that retained it still holds it.
    EXPECT_EQ(kept->AsString(), "#102030");
}

TEST_F(PreferenceAttributeTest, ReadsOfAnUnchangedPreferenceTakeNoFurtherReference) {
    // Each read makes the shared true value again; the cache keeps one reference to it.
    Node* a = Make("A", root);
    prefs().fShowTitle = 1;
    EXPECT_TRUE(a->GetBoolean("ShowTitle"));
    // Taken after the first read, which may fill the cache. One reference leaked per read would
    // leave the count 100 higher after the loop.
    int const once = Value::True()->RefCount();
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(a->GetBoolean("ShowTitle"));
    EXPECT_EQ(Value::True()->RefCount(), once);
}

// A preference of each sort of setting, set to one setting and then another.
struct SettingCase {
    // Becomes the last part of the test's name, through the lambda at the end of the
    // instantiation.
    char const* name;
    // The number that tells PreferenceAttribute which setting to read. It must fit the setting
    // changed by first and second.
    int kind;
    AttributeType::Type type;
    std::function<void(Prefs&)> first;
    std::function<void(Prefs&)> second;
    // The text expected after second has run. The text of the first setting needs no field,
    // because the test notes it from the value it reads.
    char const* secondText;
};

class TextPreferenceTest : public PreferenceAttributeTest,
                           public ::testing::WithParamInterface<SettingCase> {};

// Reads of an unchanged setting make no value: they answer the one made when it was first read.
TEST_P(TextPreferenceTest, ReadsTheSameObjectUntilTheTextChanges) {
    SettingCase const& c = GetParam();
    // Built without a parent, so it belongs to no registry and is read only through the
    // preferences passed in.
    PreferenceAttribute preference("Preference", nullptr, c.kind, true, c.type);
    test::PreferenceAttributeTestApi const api(preference);
    c.first(prefs());
    Value const* first = preference.GetDefaultValue(&prefs());
    // Noted after the first read, since that is the one allowed to make a value.
    std::uint64_t const made = api.ValuesMade();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(preference.GetDefaultValue(&prefs()), first);
    EXPECT_EQ(api.ValuesMade(), made) << "an unchanged setting read again";

    // The second setting replaces the cached value, so the old one is held here to show that its
    // text doesn't change under a reader.
    ValueRef const kept = ValueRef::Share(first);
    std::string const firstText = first->AsString();
    c.second(prefs());
    Value const* second = preference.GetDefaultValue(&prefs());
    EXPECT_NE(second, first);
    EXPECT_EQ(second->AsString(), c.secondText);
    EXPECT_EQ(preference.GetDefaultValue(&prefs()), second);
    EXPECT_EQ(kept->AsString(), firstText);
    // Back to the first setting: the value follows it again.
    c.first(prefs());
    // Compared by text, because the first object itself need not come back.
    EXPECT_EQ(preference.GetDefaultValue(&prefs())->AsString(), firstText);
}

// Each case ties a kind to its setting: 1 to fCreator, 3 to the map background colour, 5 to
// fShowTitle, 19 to the text size and 20 to fInteriorScaleNew. The second setting must read
// differently from the first, as 24 does after 12, or the test for a new object would fail.
INSTANTIATE_TEST_SUITE_P(
    Settings, TextPreferenceTest,
    ::testing::Values(
        SettingCase{"Text", 1, AttributeType::kString, [](Prefs& p) { p.fCreator = "someone"; },
                    [](Prefs& p) { p.fCreator = "another"; }, "another"},
        SettingCase{"TranslatedColour", 3, AttributeType::kColor,
                    [](Prefs& p) { p.SetMapBackgroundColor("#102030"); },
                    [](Prefs& p) { p.SetMapBackgroundColor("#405060"); }, "#405060"},
        SettingCase{"Flag", 5, AttributeType::kBoolean, [](Prefs& p) { p.fShowTitle = 1; },
                    [](Prefs& p) { p.fShowTitle = 0; }, "false"},
        SettingCase{"Number", 19, AttributeType::kNumber, [](Prefs& p) { p.SetTextSize(12); },
                    [](Prefs& p) { p.SetTextSize(24); }, "24"},
        SettingCase{"Fraction", 20, AttributeType::kNumber,
                    [](Prefs& p) { p.fInteriorScaleNew = 0.5; },
                    [](Prefs& p) { p.fInteriorScaleNew = 0.25; }, "0.25"}),
    [](auto const& info) { return std::string(info.param.name); });

// A colour's text is translated through the document's colours: the same text read after the
// colours changed gives the new colour.
TEST_F(PreferenceAttributeTest, AColourFollowsItsTranslationWhileItsTextStays) {
    PreferenceAttribute background("Background", nullptr, 3, true, AttributeType::kColor);
    std::string translation = "#102030";
    // The translator refers to the local string, so assigning to that string changes what "accent"
    // stands for without touching the preference.
    prefs().SetColorTranslator([&translation](std::string_view) { return PColor(translation); });
    prefs().SetMapBackgroundColor("accent");
    EXPECT_EQ(background.GetDefaultValue(&prefs())->AsString(), "#102030");
    translation = "#405060";
    // A cache that compared only the preference's text would see "accent" twice and still answer
    // #102030.
    EXPECT_EQ(background.GetDefaultValue(&prefs())->AsString(), "#405060");
}

// The stored choice: 2 centred, 3 right, anything else left.
struct Alignment {
    int stored;
    char const* text;
};

// Lets gtest print a failing case readably, for example 3 -> "right".
std::ostream& operator<<(std::ostream& out, Alignment const& a) {
    return out << a.stored << " -> \"" << a.text << "\"";
}

class TextAlignTest : public PreferenceAttributeTest,
                      public ::testing::WithParamInterface<Alignment> {};

TEST_P(TextAlignTest, FollowsTheJustification) {
    Node* a = Make("A", root);
    // The cast goes to the field's own type, whatever that is, so the plain int of the test case
    // can be assigned.
    prefs().fTextJust = static_cast<decltype(prefs().fTextJust)>(GetParam().stored);
    EXPECT_EQ(a->GetString("TextAlign"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Justifications, TextAlignTest,
                         ::testing::Values(Alignment{3, "right"}, Alignment{2, "center"},
                                           Alignment{0, ""}, Alignment{1, ""}));

TEST_F(PreferenceAttributeTest, SetDefaultChangesNothing) {
    Node* a = Make("A", root);
    // The size is read beforehand and not written as a number, because it comes from the
    // preference. The 24 given to SetDefault must not show.
    long const size = a->GetLong("TextFontSize");
    props->SetDefault("TextFontSize", "24");
    EXPECT_EQ(a->GetLong("TextFontSize"), size);
}

TEST_F(PreferenceAttributeTest, WithoutPreferencesFixedKindsAndTheCacheAnswer) {
    PreferenceAttribute size("Size", nullptr, 19, true, AttributeType::kNumber);
    // A typed null pointer picks the overload that takes preferences. A bare nullptr would fit the
    // one for notes as well and not compile.
    Prefs const* none = nullptr;
    // Two kinds have an answer even without preferences: 19 gives 16 and 9 gives ".html".
    EXPECT_EQ(size.GetDefaultValue(none)->AsLong(), 16);
    PreferenceAttribute extension("Extension", nullptr, 9, true, AttributeType::kString);
    EXPECT_EQ(extension.GetDefaultValue(none)->AsString(), ".html");
    // A note without a document reads the cache: the default of the type.
    PreferenceAttribute colour("Colour", nullptr, 7, true, AttributeType::kColor);
    // A note built on its own has no document and so no preferences to reach.
    Node detached;
    EXPECT_EQ(colour.GetDefaultValue(&detached), colour.GetTheDefaultValue());
    // No note: the empty text.
    Node const* noNote = nullptr;
    EXPECT_EQ(colour.GetDefaultValue(noNote)->AsString(), "");
    EXPECT_EQ(colour.GetDefaultValueAsXML(nullptr), "");
}

TEST_F(PreferenceAttributeTest, KindsThatReadNothingAnswerTheTypeDefault) {
    // For these kinds a number attribute answers "0", the default of its type, even though
    // preferences are passed. The kind itself is kept as given.
    for (int kind : {0, 15, 16, 40}) {
        PreferenceAttribute other("Other", nullptr, kind, true, AttributeType::kNumber);
        EXPECT_EQ(other.GetDefaultValue(doc->GetPreferences())->AsString(), "0") << kind;
        EXPECT_EQ(other.GetKind(), kind);
    }
    // With a document, the XML form of the default is the text of the current preference.
    EXPECT_EQ(A("HTMLExportExtension")->GetDefaultValueAsXML(doc.get()),
              prefs().GetHTMLExtension());
}

}  // namespace
}  // namespace plx
