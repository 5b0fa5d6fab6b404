/*
 * Exercises AttributeInfo as a facade over a document's attribute registry, stamps and macros. The
 * fixture replaces the registry's content with a small tree of known declarations; the tests then
 * query, change and rename through the facade and check the outcome on notes, menus and
 * declarations. Facades built from a null document or note are covered as well: they answer from a
 * shared empty registry and drop changes. The stamp test installs a shared inspector and has to
 * take it out again before it returns.
 */
#include "attributes/AttributeInfo.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "action/Stamp.h"
#include "attributes/Attribute.h"
#include "attributes/Value.h"
#include "document/DocumentInspector.h"
#include "document/PlxDocument.h"
#include "foundation/ArgList.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "platform/core/SMenu.h"
#include "support/RecordingInspector.h"

namespace plx {
namespace {

using Names = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so declarations added by one test are gone in the
// next.
class AttributeInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Props& props = *document.GetProps();
        // Clearing first is what allows exact answers later, such as two categories or a date menu
        // with one item.
        props.Clear();
        Attribute* system =
            props.CreateBasicAttribute("System", props.Root(), false, AttributeType::kString);
        // General hangs under System while User hangs directly under the root; the category list
        // expected below depends on this shape.
        Attribute* general =
            props.CreateBasicAttribute("General", system, false, AttributeType::kString);
        props.CreateBasicAttribute("User", props.Root(), false, AttributeType::kString);
        props.CreateNameAttribute("Name", "General");
        props.CreateBasicAttribute("KeyAttributes", general, true, AttributeType::kList);
        // Created is declared before Checked, so the completion test, which expects Checked first,
        // does not see the order of declaration.
        props.CreateBasicAttribute("Created", general, false, AttributeType::kDate);
        props.CreateBasicAttribute("Checked", general, true, AttributeType::kBoolean);
        props.Sort();
    }
    // The note becomes a child of the document root; the tests keep plain pointers and delete
    // nothing.
    Node* NewNote(char const* name) {
        return Node::Create(name, document.GetRoot(), nullptr, 0, 0, true);
    }

    Hypertext document{/*propertiesLater=*/true};
};

TEST_F(AttributeInfoTest, AnUnknownNameAnswersTheNullAttributesProperties) {
    AttributeInfo info(&document);
    Attribute const* unknown = info.GetAttribute("Nope");
    ASSERT_NE(unknown, nullptr);
    EXPECT_FALSE(unknown->IsValid());
    EXPECT_EQ(info.GetAttributeType("Nope"), AttributeType::kString);
    EXPECT_TRUE(info.IsStringAttribute("Nope"));
    EXPECT_FALSE(info.IsDateAttribute("Nope"));
    EXPECT_FALSE(info.AttributeIsEditable("Nope"));
    EXPECT_TRUE(info.AttributeIsReadOnly("Nope"));
    // The two category calls differ for an unknown name: this one answers "General", the next one
    // "anything". They are not interchangeable.
    EXPECT_EQ(info.CategoryForAttribute("Nope"), "General");
    EXPECT_EQ(info.GetCategoryFor("Nope"), "anything");
    EXPECT_EQ(info.GetDefaultValueOf("Nope"), "");
    EXPECT_FALSE(info.GetDefaultBooleanValueOf("Nope"));
    EXPECT_FALSE(info.HasAttribute("Nope"));
    // Changes through an unknown name leave the shared null attribute neutral.
    info.SetSuggestedValues("Nope", "a;b");
    info.SetDefault("Nope", "x");
    // A second unknown name resolves to the same null attribute, so a value that had stuck to it
    // would show up here.
    EXPECT_EQ(info.SuggestedValues("Other"), "");
    EXPECT_EQ(info.GetDefaultValueOf("Other"), "");
}

TEST_F(AttributeInfoTest, KnownNamesAnswerTheirDeclarations) {
    AttributeInfo info(&document);
    // A leading dollar sign is accepted in look-ups, and both spellings must give the same
    // declaration object.
    EXPECT_EQ(info.GetAttribute("$Created"), info.GetAttribute("Created"));
    EXPECT_EQ(info.GetNameAttribute()->Name(), "Name");
    EXPECT_TRUE(info.IsDateAttribute("Created"));
    EXPECT_TRUE(info.IsListAttribute("KeyAttributes"));
    EXPECT_EQ(info.GetDefaultValueOf("Created"), "never");
    EXPECT_EQ(info.CategoryForAttribute("Created"), "General");
    EXPECT_TRUE(info.HasAttribute("Created"));
    // The User category exists already, but without attributes in it the answer is no; adding
    // "Mine" below turns it to yes.
    EXPECT_FALSE(info.HasUserAttributes());
    info.SetDefault("Checked", "true");
    EXPECT_TRUE(info.GetDefaultBooleanValueOf("Checked"));
    info.SetSuggestedValues("Checked", "true;false");
    EXPECT_EQ(info.SuggestedValues("Checked"), "true;false");
    info.AttributeCannotInherit("Created");
    EXPECT_FALSE(info.GetAttribute("Created")->CanInherit());
    // System is declared but not listed: General, which sits inside it, appears in its place.
    EXPECT_EQ(info.Categories(), (Names{"General", "User"}));
    // An empty prefix gives no names at all, rather than the whole registry.
    EXPECT_EQ(info.AttributeNamesStartingWith(""), Names{});
    // Matching ignores case: a small "c" finds names that begin with a capital.
    EXPECT_EQ(info.AttributeNamesStartingWith("c"), (Names{"Checked", "Created"}));
    EXPECT_EQ(info.CreateBasicAttribute("Mine", "User", true, AttributeType::kNumber)->Name(),
              "Mine");
    EXPECT_TRUE(info.HasUserAttributes());
}

TEST_F(AttributeInfoTest, WithoutADocumentQueriesAnswerFromTheEmptyRegistry) {
    // The cast selects the document constructor; a bare nullptr would fit the note constructor
    // equally well and not compile.
    AttributeInfo info(static_cast<Hypertext const*>(nullptr));
    EXPECT_TRUE(info.Invalid());
    // Comparing addresses shows that this is the one shared registry, not an empty one made for
    // the occasion.
    EXPECT_EQ(info.AttributeStorage(), &AttributeInfo::NoAttributes());
    EXPECT_FALSE(info.GetAttribute("Name")->IsValid());
    EXPECT_FALSE(info.HasAttribute("anything"));
    // Even the empty registry lists User as a category.
    EXPECT_EQ(info.Categories(), (Names{"User"}));
    SMenu menu;
    info.AddAttributesToMenu(menu, false);
    EXPECT_EQ(menu.GetCount(), 0);
    AttributeInfo fromNote(static_cast<Node const*>(nullptr));
    EXPECT_EQ(fromNote.AttributeStorage(), &AttributeInfo::NoAttributes());
}

TEST_F(AttributeInfoTest, RenamingRewritesKeyAttributeListsThatNameIt) {
    AttributeInfo info(&document);
    Attribute* mine = info.CreateBasicAttribute("Mine", "User", true, AttributeType::kString);
    Node* prototype = NewNote("Proto");
    Node* heir = NewNote("Heir");
    Node* other = NewNote("Other");
    prototype->Set("KeyAttributes", std::string("Mine;Name"));
    // Heir has no list of its own at this point and reads "Mine;Name" from its prototype.
    heir->SetPrototype(prototype, false);
    other->Set("KeyAttributes", std::string("Name"));
    heir->Set(mine, std::string("kept"));

    ASSERT_TRUE(info.RenameAttribute(mine, "Ours"));
    // "Mine;Name" becomes "Name;Ours": the new name goes to the end instead of taking the old
    // one's place.
    EXPECT_EQ(prototype->GetString("KeyAttributes"), "Name;Ours");
    EXPECT_EQ(heir->GetString("KeyAttributes"), "Name;Ours");
    Attribute const* keys = info.GetAttribute("KeyAttributes");
    {
        // DoGetImmediate reads the stored value directly, so the model lock is held around it; the
        // block ends the lock before the next rename.
        std::lock_guard<Node::ModelLock> reading(document.Lock());
        EXPECT_NE(heir->DoGetImmediate(keys), nullptr);  // a list of its own now
        EXPECT_EQ(other->DoGetImmediate(keys)->AsString(), "Name");
    }
    EXPECT_EQ(other->GetString("KeyAttributes"), "Name");
    EXPECT_EQ(heir->GetString("Ours"), "kept");  // values hang on the declaration

    // A taken name is refused and no list changes.
    EXPECT_FALSE(info.RenameAttribute(mine, "Name"));
    EXPECT_EQ(prototype->GetString("KeyAttributes"), "Name;Ours");
    // An undeclared name yields the null attribute, which cannot be renamed either.
    EXPECT_FALSE(info.RenameAttribute(info.GetAttribute("Nope"), "Other"));
}

// Overrides just the alias answer, so a test can have an alias without setting up an original.
class AliasLikeNode : public Node {
public:
    using Node::Node;
    bool IsAlias() const override { return true; }
};

TEST_F(AttributeInfoTest, PrototypeCompletionNamesThePrototypesButNotAliases) {
    AttributeInfo info(&document);
    // The fixture does not declare IsPrototype, and a value set through an unknown name would not
    // be stored.
    info.CreateBasicAttribute("IsPrototype", "General", true, AttributeType::kBoolean);
    NewNote("Person")->SetBoolean("IsPrototype", true);
    NewNote("Plain");
    NewNote("Event")->SetBoolean("IsPrototype", true);
    // Made last, this alias comes first in tree order; if it were not skipped, "Person" would
    // stand ahead of "Event" in the result.
    auto* alias = new AliasLikeNode("Person", document.GetRoot(), nullptr, 0, 0);
    alias->SetBoolean("IsPrototype", true);
    // Each new note became its parent's first son, so tree order is the reverse of making.
    EXPECT_EQ(info.PrototypeCompletion("$Prototype="),
              (Names{"$Prototype=\"Event\"", "$Prototype=\"Person\""}));
    EXPECT_EQ(AttributeInfo(static_cast<Hypertext const*>(nullptr)).PrototypeCompletion("x"),
              Names{});
}

TEST_F(AttributeInfoTest, NormalizeSetWorksOnTheFacadesNote) {
    AttributeInfo info(&document);
    Attribute* tags = info.CreateBasicAttribute("Tags", "User", true, AttributeType::kSet);
    Node* note = NewNote("Note");
    note->Set(tags, std::string("c;a;c;b"));
    // NormalizeSet takes no note, so the facade must be built from the note whose set is to be
    // sorted.
    AttributeInfo(note).NormalizeSet(tags);
    EXPECT_EQ(note->GetString("Tags"), "a;b;c");
}

TEST_F(AttributeInfoTest, MenusGoThroughTheRegistry) {
    AttributeInfo info(&document);
    SMenu sort;
    info.BuildSortMenu(sort, true);
    EXPECT_EQ(sort.GetString(0), "don\u2019t sort");
    EXPECT_TRUE(sort.Has("Name"));
    EXPECT_FALSE(sort.Has("Created"));
    SMenu dates;
    info.BuildDateMenu(dates, "Created");
    // Created is the fixture's one date attribute, and as it is also passed as the current choice,
    // item 0 is the marked one.
    EXPECT_EQ(dates.GetCount(), 1);
    EXPECT_EQ(dates.GetCurrentItem(), 0);
    SMenu categories;
    info.BuildCategoriesMenu(categories);
    EXPECT_EQ(categories.GetCount(), 2);
}

TEST_F(AttributeInfoTest, StampsAreTheDocumentsAndAChangeRebuildsItsStampMenu) {
    int menus = 0;
    test::RecordingInspector inspector;
    // The counter is captured by reference and declared before the inspector, so it outlives the
    // callback.
    inspector.stampMenu = [&menus](Hypertext*) { ++menus; };
    DocumentInspector::SetShared(&inspector);
    std::shared_ptr<PlxDocument> owner = PlxDocument::Create();
    // The menu is rebuilt while a PlxDocument is attached: two changes count 2, and after
    // detaching, a third leaves it at 2.
    document.SetDocument(owner);
    AttributeInfo info(&document);
    StampList list;
    list.Add(Stamp("Redden", "$Color=\"red\""));
    info.SetStamps(list);
    EXPECT_EQ(*info.GetStamps(), list);
    EXPECT_EQ(info.GetStamp("Redden").GetAction(), "$Color=\"red\"");
    EXPECT_EQ(info.GetStamp("Nope"), Stamp());
    EXPECT_EQ(menus, 1);
    info.StampsHaveChanged();
    EXPECT_EQ(menus, 2);
    document.SetDocument(nullptr);
    info.StampsHaveChanged();
    EXPECT_EQ(menus, 2);
    // The inspector is a local, so the shared pointer must be cleared before it dies. The checks
    // above are EXPECT, which lets a failing test still get here.
    DocumentInspector::SetShared(nullptr);
}

TEST_F(AttributeInfoTest, WithoutADocumentStampsAndMacrosAreEmptyAndChangesDoNothing) {
    AttributeInfo none(static_cast<Hypertext const*>(nullptr));
    StampList list;
    list.Add(Stamp("a", "$Checked=true"));
    none.SetStamps(list);
    // Without a document GetStamps still returns something that can be dereferenced: an empty
    // list, not null.
    EXPECT_EQ(none.GetStamps()->size(), 0);
    none.AddMacro("greet", "Hello, $1!");
    EXPECT_EQ(none.GetMacro("greet"), "");
}

TEST_F(AttributeInfoTest, MacrosAreStoredAndExpanded) {
    AttributeInfo info(&document);
    info.AddMacro("greet", "Hello, $1!");
    EXPECT_EQ(info.GetMacro("greet"), "Hello, $1!");
    ArgList arguments;
    // The macro's own name takes position 0, so $1 picks the second element, "you".
    arguments.push_back("greet");
    arguments.push_back("you");
    EXPECT_EQ(info.DoMacro("greet", arguments), "Hello, you!");
    EXPECT_EQ(info.GetMacro("absent"), "");
}

}  // namespace
}  // namespace plx
