/*
 * Tests Props, the registry that keeps attribute declarations both in a tree of categories and in
 * a map from name to declaration. Most tests start from the small registry made by Build, add or
 * change declarations through the makers, Rename, RemoveAttribute and AddAttribute, and then check
 * that tree and map show what is expected. The later tests cover what is derived from the tree:
 * lists of names, the menus, the NewlyCreated walk and the verdict on a name proposed by the user.
 * A failed look-up answers the null attribute, whereas a refused making answers a null pointer,
 * and many checks rest on that difference.
 */
#include "attributes/Props.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "attributes/Attribute.h"
#include "attributes/BasicAttribute.h"
#include "attributes/NullAttribute.h"
#include "attributes/Value.h"
#include "platform/core/SMenu.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using Names = std::vector<std::string>;

// The titles of a menu, separators as "-", disabled items in brackets, italic ones with a "/".
std::string Titles(SMenu const& menu) {
    std::string out;
    for (auto const& item : menu.Items()) {
        if (!out.empty()) out += " ";
        // The order matters: a separator is written as "-" whatever its other flags say, and the
        // italic mark is added only to enabled items. A read-only Created followed by Name gives
        // "Created/ Name".
        if (item.separator)
            out += "-";
        else if (!item.enabled)
            out += "[" + item.title + "]";
        else
            out += item.title + (item.italic ? "/" : "");
    }
    return out;
}

// A small registry shaped like a document's: System with three categories, User, the null
// attribute; sorted.
class PropsTest : public ::testing::Test {
protected:
    void SetUp() override { Build(props); }
    // Static and given the registry to fill, so that a test can build a second registry just like
    // the fixture's.
    static void Build(Props& props) {
        // Clear also enters the null attribute in the map, which a newly constructed registry
        // doesn't have there yet.
        props.Clear();
        Attribute* system =
            props.CreateBasicAttribute("System", props.Root(), false, AttributeType::kString);
        Attribute* general =
            props.CreateBasicAttribute("General", system, false, AttributeType::kString);
        Attribute* map = props.CreateBasicAttribute("Map", system, false, AttributeType::kString);
        Attribute* html = props.CreateBasicAttribute("HTML", system, false, AttributeType::kString);
        // A category without attributes, which the lists and menus treat differently from the
        // filled ones.
        props.CreateBasicAttribute("Empty", system, false, AttributeType::kString);
        props.CreateBasicAttribute("User", props.Root(), false, AttributeType::kString);
        props.CreateBasicAttribute("Name", general, true, AttributeType::kString);
        props.CreateBasicAttribute("Created", general, false, AttributeType::kDate);
        // Declared and found by name like the others, but left out of the lists and menus because
        // of this flag.
        props.CreateBasicAttribute("Secret", general, true, AttributeType::kString)
            ->VisibleInEditor(false);
        props.CreateBasicAttribute("Xpos", map, true, AttributeType::kNumber);
        props.CreateBasicAttribute("MapBackgroundColor", map, true, AttributeType::kColor);
        props.CreateBasicAttribute("HTMLExportPath", html, true, AttributeType::kString);
        // The makers are called in no particular order, while the lists and menus below are
        // expected in alphabetical order.
        props.Sort();
    }
    // Adds an attribute under User and sorts again, so that tests can compare ordered lists right
    // away. The result is null if the registry refuses the name.
    Attribute* User(std::string const& name, AttributeType::Type type = AttributeType::kString) {
        Attribute* made = props.CreateBasicAttribute(name, Props::kUserCategory, true, type);
        props.Sort();
        return made;
    }

    Props props;
};

TEST(PropsConstruction, CountsTheRootOnlyAndAfterClearTheNullAttributeToo) {
    Props props;
    EXPECT_EQ(props.GetCount(), 1u);
    EXPECT_EQ(props.Root()->Name(), "anything");
    EXPECT_EQ(props.GetAttribute("anything"), props.Root());
    // The null attribute already exists and hangs under the root. Only its entry in the map, and
    // so in the count, waits for Clear.
    EXPECT_EQ(props.GetNullAttribute()->Father(), props.Root());
    props.Clear();
    EXPECT_EQ(props.GetCount(), 2u);
    EXPECT_EQ(props.GetAttribute("NoSuchAttribute"), props.GetNullAttribute());
}

TEST_F(PropsTest, LookUpIsByExactNormalisedBytesWithTheDollarDropped) {
    Attribute* name = props.GetAttribute("Name");
    ASSERT_TRUE(name->IsValid());
    // Exactly one leading dollar is dropped. "$$Name" still has one left and so finds nothing.
    EXPECT_EQ(props.GetAttribute("$Name"), name);
    EXPECT_EQ(props.Get("Name"), name);
    EXPECT_FALSE(props.GetAttribute("name")->IsValid());
    EXPECT_FALSE(props.GetAttribute("NAME")->IsValid());
    EXPECT_FALSE(props.GetAttribute("$$Name")->IsValid());
    // A miss answers the null attribute and never a null pointer here, so callers may ask IsValid
    // without a check first.
    EXPECT_EQ(props.GetAttribute("Nope"), props.GetNullAttribute());
    EXPECT_EQ(props.GetAttribute(""), props.GetNullAttribute());
    EXPECT_TRUE(props.Has("$Name"));
    EXPECT_FALSE(props.Has("Nope"));
    EXPECT_TRUE(props.Has(name));
    name->Hide(true);
    // Has, asked with a declaration, wants it to be visible and to belong to this registry.
    EXPECT_FALSE(props.Has(name));
    Props other;
    EXPECT_FALSE(other.Has(name));
    // The cast picks the overload for declarations over the one for names.
    EXPECT_FALSE(props.Has(static_cast<Attribute const*>(nullptr)));
}

TEST_F(PropsTest, MakersGetOrMakeUnderTheirCategoryOnly) {
    Attribute* due = User("Due Date", AttributeType::kDate);
    ASSERT_NE(due, nullptr);
    // Names are normalised before they are stored: the blank goes, so "Due Date" becomes
    // "DueDate".
    EXPECT_EQ(due->Name(), "DueDate");
    EXPECT_EQ(due->Category(), "User");
    EXPECT_TRUE(due->IsEditable());

    // The same name again answers the existing declaration unchanged.
    Attribute* again = props.CreateBasicAttribute("DueDate", "User", false, AttributeType::kNumber);
    EXPECT_EQ(again, due);
    EXPECT_TRUE(again->IsDate());
    EXPECT_TRUE(again->IsEditable());

    // Asking under an ancestor finds a deeper declaration too.
    EXPECT_EQ(props.CreateBasicAttribute("Xpos", "System", true, AttributeType::kNumber),
              props.GetAttribute("Xpos"));

    // A system name under "User" is refused, with the conflict message.
    struct Recorder : Props {
        // Catches the message so that the test can compare it. The method is const, hence the
        // mutable field.
        void SignalString_(std::string const& message) const override { last = message; }
        mutable std::string last;
    } recorder;
    recorder.Clear();
    Attribute* general =
        recorder.CreateBasicAttribute("General", recorder.Root(), false, AttributeType::kString);
    recorder.CreateBasicAttribute("User", recorder.Root(), false, AttributeType::kString);
    recorder.CreateBasicAttribute("Name", general, true, AttributeType::kString);
    // Name exists, but under General. The answer is null and not the existing declaration, since
    // the caller asked for one below User.
    EXPECT_EQ(recorder.CreateBasicAttribute("Name", "User", true, AttributeType::kString), nullptr);
    EXPECT_EQ(recorder.last, "<Name> exists, but isn't descended from <User>");
    EXPECT_EQ(recorder.GetAttribute("Name")->Father(), general);
}

TEST_F(PropsTest, MakersRefuseUnknownCategoriesAndEmptyNames) {
    // None of the refusals below may leave a declaration behind, so the count is compared at the
    // end.
    uint32_t const count = props.GetCount();
    EXPECT_EQ(props.CreateBasicAttribute("Lost", "NoSuchCategory", true, AttributeType::kString),
              nullptr);
    // This name does find something, the null attribute itself, but that can't serve as a
    // category. The last check shows that nothing was hung under it.
    EXPECT_EQ(props.CreateBasicAttribute("Lost", "NoSuchAttribute", true, AttributeType::kString),
              nullptr);
    EXPECT_EQ(props.CreateBasicAttribute("Lost", static_cast<Attribute*>(nullptr), true,
                                         AttributeType::kString),
              nullptr);
    EXPECT_EQ(props.CreateShadowAttribute("Lost", "Nowhere", true, AttributeType::kBoolean),
              nullptr);
    EXPECT_EQ(props.CreateNameAttribute("Lost", "Nowhere"), nullptr);
    // Blanks and tabs vanish when the name is normalised, which leaves an empty name.
    EXPECT_EQ(props.CreateBasicAttribute(" \t", "User", true, AttributeType::kString), nullptr);
    EXPECT_EQ(props.GetCount(), count);
    EXPECT_FALSE(props.GetNullAttribute()->HasChildren());
}

TEST_F(PropsTest, ShadowAndRenamedMakersRefuseATakenName) {
    Attribute* name = props.GetAttribute("Name");
    // CreateBasicAttribute would hand back an existing declaration in some cases, but these two
    // makers refuse any name in use.
    EXPECT_EQ(props.CreateShadowAttribute("Name", "Map", true, AttributeType::kBoolean), nullptr);
    EXPECT_EQ(props.CreateRenamedAndDeprecatedAttribute("Name", "Map", true, AttributeType::kString,
                                                        name),
              nullptr);
    // A renamed attribute must have the one it stands for. Without it nothing is made, even though
    // the name is free.
    EXPECT_EQ(props.CreateRenamedAndDeprecatedAttribute("OldName", "General", true,
                                                        AttributeType::kString, nullptr),
              nullptr);
    EXPECT_EQ(props.GetAttribute("Name"), name);
    // Still only Xpos and MapBackgroundColor: the refused makings left no stray child in the tree.
    EXPECT_EQ(props.GetAttribute("Map")->ChildCount(), 2u);

    Attribute* shadow = props.CreateShadowAttribute("Shadow", "Map", true, AttributeType::kBoolean);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(props.GetAttribute("Shadow"), shadow);
}

// Two registries built alike, asked the same names in the same order: one by the category's
// name, the other by the category found beforehand. They must answer and make alike.
TEST_F(PropsTest, FindOrCreateByParentAnswersAsByCategory) {
    Props other;
    Build(other);
    // Hidden in both registries, so that the "Hidden" case below meets the same state whichever
    // way its category is given.
    for (Props* registry : {&props, &other}) registry->GetAttribute("Empty")->Hide(true);
    struct Ask {
        char const* name;
        char const* category;
    };
    // The order counts, because each request changes what the next one finds: the first "Fresh" is
    // made and the second one found.
    Ask const asks[] = {
        {"Fresh", "User"},           // made
        {"Fresh", "User"},           // found
        {"Xpos", "User"},            // found wherever it lies
        {"Late", "Map"},             // made under another category
        {"Due Date", "User"},        // not in its stored form: nothing
        {"caf\xC3\xA9", "User"},     // nor this
        {"", "User"},                // nor an empty name
        {"Lost", "NoSuchCategory"},  // an unknown category: the null attribute as parent
        {"Hidden", "Empty"},         // a hidden category
        {"__", "User"},              // made
    };
    for (Ask const& ask : asks) {
        SCOPED_TRACE(std::string(ask.name) + " under " + ask.category);
        auto const byName =
            props.FindOrCreateBasicAttribute(ask.name, ask.category, true, AttributeType::kString);
        auto const byParent = other.FindOrCreateBasicAttribute(
            ask.name, other.GetAttribute(ask.category), true, AttributeType::kString);
        EXPECT_EQ(byParent.made, byName.made);
        // Both must be null or neither, and this has to stop the test, since the lines below use
        // the pointers.
        ASSERT_EQ(byParent.attribute == nullptr, byName.attribute == nullptr);
        if (!byName.attribute) continue;
        // The two registries own different objects, so the pointer is checked against a look-up of
        // the same name in its own registry.
        EXPECT_EQ(byParent.attribute, other.GetAttribute(byName.attribute->Name()));
        EXPECT_EQ(byParent.attribute->Name(), byName.attribute->Name());
        EXPECT_EQ(byParent.attribute->Category(), byName.attribute->Category());
    }
    EXPECT_EQ(other.GetCount(), props.GetCount());
    // No parent, or another registry's: nothing looked up, nothing made.
    EXPECT_EQ(
        other.FindOrCreateBasicAttribute("Stray", nullptr, true, AttributeType::kString).attribute,
        nullptr);
    // A parent from props is a valid category, but not one of this registry, so it is refused.
    EXPECT_EQ(other
                  .FindOrCreateBasicAttribute("Stray", props.GetAttribute("User"), true,
                                              AttributeType::kString)
                  .attribute,
              nullptr);
    EXPECT_FALSE(other.Has("Stray"));
}

TEST_F(PropsTest, TheNoteSideMakersMakeEditableStringDeclarations) {
    // Build has already declared Name under General, so the first maker answers that declaration.
    // The other four make new ones.
    for (Attribute* made :
         {props.CreateNameAttribute("Name", "General"),
          props.CreateTextAttribute("Text", "General"),
          props.CreatePrototypeAttribute("Prototype", "General"),
          props.CreateParentAttribute("Container", "General"),
          props.CreatePreferenceAttribute("MapFont", "Map", 3, true, AttributeType::kFont)}) {
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->IsValid());
        EXPECT_TRUE(made->IsEditable());
        EXPECT_EQ(props.GetAttribute(made->Name()), made);
    }
    EXPECT_EQ(props.CreateNameAttribute("Name", "General"), props.GetAttribute("Name"));
}

TEST_F(PropsTest, RenameMovesTheNameAndSorts) {
    Attribute* zeta = User("Zeta");
    User("Beta");
    // The new name is normalised like any other, to "AlphaBeta". The test doesn't call Sort
    // afterwards, so Rename itself must have moved it ahead of Beta for Son to find it first.
    ASSERT_TRUE(props.Rename(zeta, "Alpha Beta"));
    EXPECT_EQ(zeta->Name(), "AlphaBeta");
    EXPECT_EQ(props.GetAttribute("AlphaBeta"), zeta);
    EXPECT_FALSE(props.Has("Zeta"));
    EXPECT_EQ(props.GetAttribute("User")->Son(), zeta);
    EXPECT_TRUE(props.Rename(zeta, "AlphaBeta"));  // its own name: nothing to refuse
}

TEST_F(PropsTest, RenameRefusesTakenAndEmptyNamesAndTheNullAttribute) {
    Attribute* mine = User("Mine");
    User("Other");
    EXPECT_FALSE(props.Rename(mine, "Other"));
    EXPECT_FALSE(props.Rename(mine, "Name"));
    EXPECT_FALSE(props.Rename(mine, " "));
    EXPECT_FALSE(props.Rename(props.GetNullAttribute(), "Something"));
    EXPECT_FALSE(props.Rename(nullptr, "Something"));
    // A refused rename must leave both sides alone: the old name still finds its declaration, and
    // the name asked for still belongs to its holder.
    EXPECT_EQ(mine->Name(), "Mine");
    EXPECT_EQ(props.GetAttribute("Mine"), mine);
    EXPECT_EQ(props.GetAttribute("Other")->Name(), "Other");
}

TEST_F(PropsTest, RemoveAndAddAttributeChangeTheMapOnly) {
    Attribute* mine = User("Mine");
    uint32_t const count = props.GetCount();
    // Hiding doesn't affect the map: the attribute can be taken out, entered again and found by
    // name while hidden.
    mine->Hide(true);
    EXPECT_EQ(props.RemoveAttribute(mine), mine);
    EXPECT_EQ(props.GetCount(), count - 1);
    EXPECT_FALSE(props.Has("Mine"));
    // The declaration keeps its place in the tree under User, and only the entry in the map is
    // gone.
    EXPECT_EQ(mine->Father(), props.GetAttribute("User"));
    EXPECT_EQ(props.AddAttribute(mine), mine);
    EXPECT_EQ(props.AddAttribute(mine), nullptr);  // taken now
    EXPECT_EQ(props.GetAttribute("Mine"), mine);
}

// Thousands of names entered, taken out, renamed and entered again: every name still in the map
// finds its own declaration and every name taken out finds none, whatever entries sat beside
// it when its neighbours left.
TEST_F(PropsTest, ManyNamesStayFoundAsOthersLeaveAndAreRenamed) {
    constexpr int kNames = 3000;
    props.ReserveNames(kNames / 2);  // part reserved, the rest grows on the way
    // What the registry's map should hold, kept in step with each change below and compared at the
    // end.
    std::map<std::string, Attribute*> expected;
    std::vector<Attribute*> made;
    for (int i = 0; i < kNames; ++i) {
        std::string const name = "n" + std::to_string(i);
        auto const [declared, fresh] = props.FindOrCreateBasicAttribute(
            name, Props::kUserCategory, true, AttributeType::kString);
        // Each name must be new. Otherwise two places in made would share one declaration and the
        // later steps would go wrong.
        ASSERT_TRUE(fresh) << name;
        made.push_back(declared);
        expected[name] = declared;
    }
    uint32_t const before = props.GetCount();
    // Takes out every third name, 1000 of the 3000. The declarations stay reachable through made.
    for (int i = 0; i < kNames; i += 3) {
        ASSERT_EQ(props.RemoveAttribute(made[i]), made[i]);
        expected.erase(made[i]->Name());
    }
    // 96 is a multiple of 3, so starting from 1 the index never meets one that was taken out. That
    // renames 32 declarations.
    for (int i = 1; i < kNames; i += 96) {  // none of those taken out
        std::string const old = made[i]->Name();
        ASSERT_TRUE(props.Rename(made[i], "renamed" + old));
        expected.erase(old);
        expected[made[i]->Name()] = made[i];
    }
    // Every multiple of 9 is also a multiple of 3, so each of these 334 names was taken out before
    // and is free to be entered again.
    for (int i = 0; i < kNames; i += 9) {
        ASSERT_EQ(props.AddAttribute(made[i]), made[i]);
        expected[made[i]->Name()] = made[i];
    }
    // Renaming leaves the number alone, so expected holds 3000 - 1000 + 334 = 2334 names. What was
    // in the registry before the loop is added on top.
    EXPECT_EQ(props.GetCount(), before - kNames + expected.size());
    for (auto const& [name, declaration] : expected)
        EXPECT_EQ(props.GetAttribute(name), declaration) << name;
    for (int i = 0; i < kNames; ++i) {
        std::string const name = "n" + std::to_string(i);
        // The names that must be gone are the 666 taken out for good and the 32 old names of the
        // renamed ones.
        if (!expected.count(name)) EXPECT_FALSE(props.Has(name)) << name;
    }
}

TEST_F(PropsTest, SetDefaultByName) {
    EXPECT_TRUE(props.SetDefault("Xpos", "12"));
    // The default is given as text and read here as a number.
    EXPECT_EQ(props.GetAttribute("Xpos")->GetTheDefaultValue()->AsLong(), 12);
    EXPECT_FALSE(props.SetDefault("Nope", "12"));
}

TEST_F(PropsTest, ListsOfCategoriesAndAttributes) {
    // Empty is missing because it holds no attributes, yet User is listed although it holds none
    // here either. System, which holds categories only, is no entry of its own.
    EXPECT_EQ(props.Categories(), (Names{"General", "HTML", "Map", "User"}));
    // Secret is declared under General too, but is not visible in the editor.
    EXPECT_EQ(props.AttributesFor("General"), (Names{"Created", "Name"}));
    EXPECT_EQ(props.AttributesFor("Nope"), Names{});
    // An empty beginning matches nothing, rather than every attribute.
    EXPECT_EQ(props.AttributesStartingWith(""), Names{});
    EXPECT_EQ(props.AttributesStartingWith("map"), (Names{"MapBackgroundColor"}));
    EXPECT_EQ(props.AttributesStartingWith("MAP"), (Names{"MapBackgroundColor"}));
    EXPECT_EQ(props.AttributesStartingWith("x"), (Names{"Xpos"}));
    EXPECT_EQ(props.AttributesStartingWith("Sec"), Names{});  // kept out of the editor
    // The first text must be a beginning of the second, whatever the case of its letters. One
    // longer than the name, such as "Names" for "Name", can't match.
    EXPECT_TRUE(props.Matches("na", "Name"));
    EXPECT_FALSE(props.Matches("Names", "Name"));
    EXPECT_FALSE(props.Matches("", "Name"));
}

TEST_F(PropsTest, TheAttributeMenuHasHeadingsAndLeavesOutHTML) {
    SMenu menu;
    // With false, the menu shows category headings. Neither HTML nor its HTMLExportPath appears,
    // and there is no User section while User holds nothing.
    props.BuildMenu(menu, false);
    // "Empty" holds nothing, so it is an item, not a heading; "Secret" is kept out of the editor
    // and is General's last attribute: Map still follows.
    EXPECT_EQ(Titles(menu),
              "don\u2019t sort - Empty [General] Created Name [Map] "
              "MapBackgroundColor Xpos");
    User("Mine");
    props.BuildMenu(menu, false);
    EXPECT_EQ(Titles(menu),
              "don\u2019t sort - [User] Mine - Empty [General] Created Name [Map] "
              "MapBackgroundColor Xpos");
    // Set before the rebuild to show that the selected position outlasts it.
    menu.SetCurrentItem(4);
    // With true, the entries for General, Map and Empty go, and so does Created, which was
    // declared as not editable. The User heading stays.
    props.BuildMenu(menu, true);
    EXPECT_EQ(Titles(menu), "don\u2019t sort - [User] Mine - Name MapBackgroundColor Xpos");
    EXPECT_EQ(menu.GetCurrentItem(), 4);
}

TEST_F(PropsTest, OneCategorysMenuShowsReadOnlyAttributesInItalics) {
    SMenu menu;
    // The explicit string is needed: a plain literal would convert to bool first and call the
    // overload for the full attribute menu.
    props.BuildMenu(menu, std::string("General"));
    // Created was declared as not editable and so is shown in italics, and Secret is left out.
    EXPECT_EQ(Titles(menu), "Created/ Name");
    menu.SetCurrentItem(1);
    props.BuildMenu(menu, std::string("General"));  // already built: kept with its selection
    EXPECT_EQ(menu.GetCurrentItem(), 1);
    props.BuildMenu(menu, std::string("Map"));
    EXPECT_EQ(Titles(menu), "MapBackgroundColor Xpos");
    // An unknown category clears the menu instead of leaving the previous one's items in it.
    props.BuildMenu(menu, std::string("Nope"));
    EXPECT_EQ(Titles(menu), "");
}

TEST_F(PropsTest, TheCategoriesMenuIsFilledOnlyWhenEmpty) {
    SMenu menu;
    props.BuildCategoriesMenu(menu);
    EXPECT_EQ(Titles(menu), "General HTML Map User");
    // A selection to lose: filling the menu again would be likely to reset it.
    menu.SetCurrentItem(2);
    User("Mine");
    props.BuildCategoriesMenu(menu);
    EXPECT_EQ(Titles(menu), "General HTML Map User");
    EXPECT_EQ(menu.GetCurrentItem(), 2);
}

TEST_F(PropsTest, TheDateMenuListsDateAttributesAndSelectsOne) {
    User("Due", AttributeType::kDate);
    SMenu menu;
    props.BuildDateMenu(menu, "Due");
    EXPECT_EQ(Titles(menu), "Created Due");
    // Positions count from 0, so 1 is Due, the attribute named in the call. Created comes first.
    EXPECT_EQ(menu.GetCurrentItem(), 1);
}

TEST_F(PropsTest, NewlyCreatedReachesEveryDeclarationInTreeOrder) {
    // Static because a class declared inside a function can't use that function's ordinary local
    // variables.
    static std::vector<std::string> told;
    struct Listening : BasicAttribute {
        using BasicAttribute::BasicAttribute;
        void NewlyCreated(Node*) override { told.push_back(Name()); }
    };
    told.clear();
    // Built directly, not by one of the makers. The constructor hangs it under its parent, which
    // is enough for the walk to reach it.
    new Listening("First", props.GetAttribute("General"), true, AttributeType::kString);
    new Listening("Last", props.GetAttribute("User"), true, AttributeType::kString);
    props.NewlyCreated(nullptr);
    // General lies under System, which comes before User in the tree, so First is told before
    // Last.
    EXPECT_EQ(told, (Names{"First", "Last"}));
}

struct NameCheckCase {
    // A plain word for the case. Names such as "-.-" or a tab couldn't be part of a gtest name.
    const char* label;
    const char* name;
    Props::NameCheck verdict;
};

// Prints the verdict as a number, since the enumeration has no text form of its own here.
std::ostream& operator<<(std::ostream& out, NameCheckCase const& c) {
    return out << '"' << c.name << "\" -> " << static_cast<int>(c.verdict);
}

class UserAttributeNameTest : public PropsTest,
                              public ::testing::WithParamInterface<NameCheckCase> {};

TEST_P(UserAttributeNameTest, Verdict) {
    // Puts "Mine" in the registry for the cases that expect a taken name.
    User("Mine");
    EXPECT_EQ(props.CheckUserAttributeName(GetParam().name), GetParam().verdict);
}

// The verdict is about the normalised name. Blanks disappear, so " \t" is empty and "Mi ne"
// collides with Mine, while "-.-" and a two-byte letter turn into underscores and are refused for
// having nothing else. The root and the null attribute hold their names like any other
// declaration, so these count as taken too.
INSTANTIATE_TEST_SUITE_P(
    Names, UserAttributeNameTest,
    ::testing::Values(
        NameCheckCase{"Fresh", "Fresh", Props::NameCheck::kAcceptable},
        NameCheckCase{"FreshWithBlank", "Fresh Name", Props::NameCheck::kAcceptable},
        NameCheckCase{"Empty", "", Props::NameCheck::kEmpty},
        NameCheckCase{"BlanksOnly", " \t", Props::NameCheck::kEmpty},
        NameCheckCase{"Underscores", "___", Props::NameCheck::kUnderscoresOnly},
        NameCheckCase{"Punctuation", "-.-", Props::NameCheck::kUnderscoresOnly},
        NameCheckCase{"TwoByteLetter", "\xC3\xA9", Props::NameCheck::kUnderscoresOnly},
        NameCheckCase{"Taken", "Mine", Props::NameCheck::kTaken},
        NameCheckCase{"TakenOnceNormalised", "Mi ne", Props::NameCheck::kTaken},
        NameCheckCase{"TakenBySystem", "Name", Props::NameCheck::kTaken},
        NameCheckCase{"TheRoot", "anything", Props::NameCheck::kTaken},
        NameCheckCase{"TheNullAttribute", "NoSuchAttribute", Props::NameCheck::kTaken}),
    test::CaseName());

}  // namespace
}  // namespace plx
