/*
 * Checks two views over a document: one reads and writes its settings, the other its attribute
 * defaults. The settings tests change the preferences record directly and read through the view,
 * or the reverse, which shows that a view holds no copy of its own. Views made from a null note or
 * document must still answer, and must leave the shared fallback settings as they were. The
 * defaults tests follow values through prototypes and aliases to tell an own value from an
 * inherited or default one.
 */
#include "model/NodeSettings.h"

#include <gtest/gtest.h>

#include "attributes/Attribute.h"
#include "attributes/BuiltDocument.h"
#include "attributes/Value.h"
#include "document/Prefs.h"
#include "model/AliasNode.h"
#include "model/NodeDefaults.h"

namespace plx {
namespace {

using testing::BuiltDocument;

class NodeSettingsTest : public BuiltDocument {
protected:
    // Gives the document's own record, not a copy, so an assignment through it is seen by views
    // that already exist.
    Prefs& Settings() { return *doc->GetPreferences(); }
};

TEST_F(NodeSettingsTest, HTMLExtension) {
    NodeSettings settings(doc.get());
    EXPECT_EQ(settings.GetHTMLExtension(), ".html");
    Settings().fExportHTMLExtension = 2;
    EXPECT_EQ(settings.GetHTMLExtension(), ".htm");
}

// The stored number selects a size and is not the size itself: 5 gives 18 and 9 gives 11.
TEST_F(NodeSettingsTest, MapLabelSizeByStoredChoice) {
    NodeSettings settings(root);
    EXPECT_EQ(settings.GetMapLabelSize(), 12);
    Settings().fMapLabelSize = 5;
    EXPECT_EQ(settings.GetMapLabelSize(), 18);
    Settings().fMapLabelSize = 9;
    EXPECT_EQ(settings.GetMapLabelSize(), 11);
}

TEST_F(NodeSettingsTest, InspectorPositionIsTruncatedTowardZero) {
    NodeSettings settings(root);
    EXPECT_EQ(settings.InspectorPosition(), SPoint(-1, -1));
    // Truncation drops the fraction: 10.7 becomes 10 and -3.9 becomes -3, where rounding down
    // would give -4.
    settings.InspectorPosition(SPoint(10.7, -3.9));
    EXPECT_EQ(Settings().fInspectorX, 10);
    EXPECT_EQ(Settings().fInspectorY, -3);
    EXPECT_EQ(settings.InspectorPosition(), SPoint(10, -3));
}

TEST_F(NodeSettingsTest, AnExportTemplateDetectsNoLinks) {
    Node* note = Make("template", root);
    EXPECT_TRUE(NodeSettings(note).AutomaticLinkDetection());
    note->SetBoolean("IsTemplate", true);
    EXPECT_FALSE(NodeSettings(note).AutomaticLinkDetection());
}

// The settings belong to the document, not to the note the view was made from: what is set through
// one note is read back through a view of the root.
TEST_F(NodeSettingsTest, SettersReachTheDocument) {
    NodeSettings settings(Make("any", root));
    settings.MapFont("Courier");
    settings.LastPathName("see also");
    settings.GetInfoSelection("Text");
    settings.AutomaticAgentUpdates(0);
    EXPECT_EQ(Settings().fMapFont, "Courier");
    EXPECT_EQ(Settings().fLastLinkName, "see also");
    EXPECT_EQ(NodeSettings(root).GetInfoSelection(), "Text");
    EXPECT_EQ(NodeSettings(root).AutomaticAgentUpdates(), 0);
    EXPECT_EQ(settings.Creator(), Settings().fCreator);
    EXPECT_TRUE(settings.IsProse());
}

TEST_F(NodeSettingsTest, AFacadeWithoutANoteReadsTheSharedSettingsAndChangesNothing) {
    // The cast picks the constructor, since a bare null could mean a note or a document.
    NodeSettings none(static_cast<Node const*>(nullptr));
    EXPECT_EQ(none.GetInfoSelection(), "Info");
    EXPECT_EQ(none.HTMLParagraphStyle(), 1);
    EXPECT_EQ(none.AfterLinkingSelect(), 1);
    // The values are copied out before the setters run, because the pointer leads to the very
    // record that must stay unchanged.
    Prefs* shared = NodeFacade::NoPreference();
    std::string const font = shared->fMapFont;
    long const family = shared->fLastBadgeFamily;
    // Every invalid facade reads these settings: no view may change them through one.
    none.MapFont("Changed by nobody");
    // Adding 7 guarantees a value different from the stored one, so a write that got through would
    // show.
    none.LastBadgeFamily(family + 7);
    none.GetInfoSelection("Gone");
    none.InspectorPosition(SPoint(50, 60));
    EXPECT_EQ(shared->fMapFont, font);
    EXPECT_EQ(shared->fLastBadgeFamily, family);
    EXPECT_EQ(none.GetInfoSelection(), "Info");
    EXPECT_EQ(NodeSettings(static_cast<Hypertext const*>(nullptr)).InspectorX(),
              shared->fInspectorX);
}

class NodeDefaultsTest : public BuiltDocument {};

TEST_F(NodeDefaultsTest, DefaultsInEveryForm) {
    Node* note = Make("note", root);
    NodeDefaults defaults(note);
    EXPECT_EQ(defaults.GetDefaultAsString("Height"), "1.86");
    EXPECT_DOUBLE_EQ(defaults.GetDefaultAsDouble("Width"), 3.0);
    EXPECT_TRUE(defaults.GetDefaultAsBoolean("HTMLExportChildren"));
    EXPECT_EQ(defaults.GetDefaultValueOf("Pattern"), "plain");
    // An unknown attribute has no default object, and the typed forms fall back to an empty
    // string, 0 and false.
    EXPECT_EQ(defaults.GetDefault("NoSuchThing"), nullptr);
    EXPECT_EQ(defaults.GetDefaultAsString("NoSuchThing"), "");
    EXPECT_EQ(defaults.GetDefaultAsDouble("NoSuchThing"), 0.0);
    EXPECT_FALSE(defaults.GetDefaultAsBoolean("NoSuchThing"));
    EXPECT_EQ(defaults.GetAttribute("NoSuchThing"), nullptr);
    // The new default belongs to the document, so a note made afterwards reads it without holding
    // a value of its own.
    defaults.SetDefaultValue("Pattern", "bar");
    EXPECT_EQ(Make("other", root)->GetString("Pattern"), "bar");
    EXPECT_EQ(defaults.UniqueValueLimit(), 20);
    EXPECT_EQ(NodeDefaults(nullptr).UniqueValueLimit(), 0);
    EXPECT_EQ(NodeDefaults(nullptr).GetConfiguration(), nullptr);
}

TEST_F(NodeDefaultsTest, UsesDefaultWalksThePrototypeChain) {
    Node* prototype = Make("prototype", root);
    Node* base = Make("base", root);
    Node* note = Make("note", root);
    note->SetPrototype(prototype, false);
    prototype->SetPrototype(base, false);
    EXPECT_TRUE(NodeDefaults(note).UsesDefault("Subtitle"));
    // The value sits two prototypes up. It ends the use of the default for the note, yet the note
    // still holds nothing itself, so the two questions get different answers.
    base->Set("Subtitle", "far up");
    EXPECT_FALSE(NodeDefaults(note).UsesDefault("Subtitle")) << "inherited is not the default";
    EXPECT_FALSE(NodeDefaults(note).HasImmediate("Subtitle"));
    // False here does not mean that a value is held: an attribute that does not exist has no
    // default to use.
    EXPECT_FALSE(NodeDefaults(note).UsesDefault("NoSuchThing"));
}

TEST_F(NodeDefaultsTest, AnAliasHoldsWhatItsOriginalHolds) {
    Node* original = Make("original", root);
    Node* alias = AliasNode::CreateFor(original);
    EXPECT_FALSE(NodeDefaults(alias).HasImmediate("Subtitle"));
    original->Set("Subtitle", "own");
    // The alias answers from its original, so a value set on the original after the alias was made
    // counts as held.
    EXPECT_TRUE(NodeDefaults(alias).HasImmediate("Subtitle"));
    EXPECT_FALSE(NodeDefaults(alias).HasImmediate(static_cast<Attribute const*>(nullptr)));
    EXPECT_FALSE(NodeDefaults(nullptr).HasImmediate("Subtitle"));
}

}  // namespace
}  // namespace plx
