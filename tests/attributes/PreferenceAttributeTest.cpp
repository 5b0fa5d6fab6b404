#include "attributes/PreferenceAttribute.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "attributes/BuiltDocument.h"
#include "attributes/Value.h"
#include "document/Prefs.h"

namespace plx {
namespace {

using test::BuiltDocument;

class PreferenceAttributeTest : public BuiltDocument {
protected:
    Prefs& prefs() { return *doc->GetPreferences(); }
};

TEST_F(PreferenceAttributeTest, ANoteReadsThePreferenceUntilItHoldsItsOwn) {
    Node* a = Make("A", root);
    prefs().fShowTitle = 1;
    EXPECT_TRUE(a->GetBoolean("ShowTitle"));
    a->SetBoolean("ShowTitle", false);
    EXPECT_FALSE(a->GetBoolean("ShowTitle"));
    prefs().fShowTitle = 0;
    a->Remove("ShowTitle");
    EXPECT_FALSE(a->GetBoolean("ShowTitle"));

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
    int const once = Value::True()->RefCount();
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(a->GetBoolean("ShowTitle"));
    EXPECT_EQ(Value::True()->RefCount(), once);
}

// The stored choice: 2 centred, 3 right, anything else left.
struct Alignment {
    int stored;
    char const* text;
};

std::ostream& operator<<(std::ostream& out, Alignment const& a) {
    return out << a.stored << " -> \"" << a.text << "\"";
}

class TextAlignTest : public PreferenceAttributeTest,
                      public ::testing::WithParamInterface<Alignment> {};

TEST_P(TextAlignTest, FollowsTheJustification) {
    Node* a = Make("A", root);
    prefs().fTextJust = static_cast<decltype(prefs().fTextJust)>(GetParam().stored);
    EXPECT_EQ(a->GetString("TextAlign"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Justifications, TextAlignTest,
                         ::testing::Values(Alignment{3, "right"}, Alignment{2, "center"},
                                           Alignment{0, ""}, Alignment{1, ""}));

TEST_F(PreferenceAttributeTest, SetDefaultChangesNothing) {
    Node* a = Make("A", root);
    long const size = a->GetLong("TextFontSize");
    props->SetDefault("TextFontSize", "24");
    EXPECT_EQ(a->GetLong("TextFontSize"), size);
}

TEST_F(PreferenceAttributeTest, WithoutPreferencesFixedKindsAndTheCacheAnswer) {
    PreferenceAttribute size("Size", nullptr, 19, true, AttributeType::kNumber);
    Prefs const* none = nullptr;
    EXPECT_EQ(size.GetDefaultValue(none)->AsLong(), 16);
    PreferenceAttribute extension("Extension", nullptr, 9, true, AttributeType::kString);
    EXPECT_EQ(extension.GetDefaultValue(none)->AsString(), ".html");
    // A note without a document reads the cache: the default of the type.
    PreferenceAttribute colour("Colour", nullptr, 7, true, AttributeType::kColor);
    Node detached;
    EXPECT_EQ(colour.GetDefaultValue(&detached), colour.GetTheDefaultValue());
    // No note: the empty text.
    Node const* noNote = nullptr;
    EXPECT_EQ(colour.GetDefaultValue(noNote)->AsString(), "");
    EXPECT_EQ(colour.GetDefaultValueAsXML(nullptr), "");
}

TEST_F(PreferenceAttributeTest, KindsThatReadNothingAnswerTheTypeDefault) {
    for (int kind : {0, 15, 16, 40}) {
        PreferenceAttribute other("Other", nullptr, kind, true, AttributeType::kNumber);
        EXPECT_EQ(other.GetDefaultValue(doc->GetPreferences())->AsString(), "0") << kind;
        EXPECT_EQ(other.GetKind(), kind);
    }
    EXPECT_EQ(A("HTMLExportExtension")->GetDefaultValueAsXML(doc.get()),
              prefs().GetHTMLExtension());
}

}  // namespace
}  // namespace plx
