/*
 * Tests attribute declarations and the values that notes get through them. The first half works on
 * declarations alone: normalised names, type names, defaults, tree order and settings. The second
 * half declares attributes in a document and follows values through notes, covering inheritance
 * from prototypes, sequential numbers, and the renamed, shadow, read-only and null kinds. The last
 * tests settle which stored values NeedToWrite keeps for the file. The note fixture holds the
 * model lock for the length of a test, because declarations are asked for values directly.
 */
#include "attributes/Attribute.h"

#include <gtest/gtest.h>

#include <mutex>
#include <ostream>
#include <string>

#include "attributes/BasicAttribute.h"
#include "attributes/NullAttribute.h"
#include "attributes/Props.h"
#include "attributes/ReadOnlyAttribute.h"
#include "attributes/RenamedAndDeprecatedAttribute.h"
#include "attributes/ShadowAttribute.h"
#include "attributes/Value.h"
#include "foundation/STime.h"
#include "model/ChangeFacet.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "support/CaseName.h"

namespace plx {
namespace {

// --- Names and types, without a document. ---

struct NameCase {
    // The checks do not use the label; given is the name as typed and stored the form the
    // attribute must keep.
    const char* label;
    const char* given;
    const char* stored;
};

// GoogleTest prints a failing case through this operator; without one it would fall back to
// dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, NameCase const& c) {
    return out << '"' << c.given << "\" -> \"" << c.stored << '"';
}

class AttributeNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(AttributeNameTest, IsNormalisedWhenSet) {
    BasicAttribute attribute(GetParam().given, nullptr, true, AttributeType::kString);
    EXPECT_EQ(attribute.Name(), GetParam().stored);
    // The constructor and SetName are separate ways in, and both must normalise.
    attribute.SetName(GetParam().given);
    EXPECT_EQ(attribute.Name(), GetParam().stored);
    // The quick answer agrees with making the stored form, both ways.
    EXPECT_EQ(Attribute::IsNormalName(GetParam().given),
              std::string(GetParam().given) == GetParam().stored);
    // The stored form must itself count as normal, so normalising twice changes nothing. That
    // includes the empty name.
    EXPECT_TRUE(Attribute::IsNormalName(GetParam().stored));
}

// In these cases blanks are dropped and other characters outside letters, digits and underscore
// become one underscore per byte: the two UTF-8 bytes after "caf" give "caf__". A dollar sign is
// replaced, not stripped, so "$Name" becomes "_Name".
INSTANTIATE_TEST_SUITE_P(
    Names, AttributeNameTest,
    ::testing::Values(NameCase{"InnerBlanks", "My Value 2", "MyValue2"},
                      NameCase{"Dot", "a.b", "a_b"}, NameCase{"Space", "Due Date", "DueDate"},
                      NameCase{"Dash", "e-mail", "e_mail"},
                      NameCase{"TwoByteLetter", "caf\xC3\xA9", "caf__"},
                      NameCase{"BlanksOnly", " \t\n\v\f\r", ""},
                      NameCase{"Dollar", "$Name", "_Name"}, NameCase{"Plain", "Plain42", "Plain42"},
                      NameCase{"Underscores", "__", "__"}, NameCase{"Empty", "", ""},
                      NameCase{"Mixed", "a_B9", "a_B9"}, NameCase{"TrailingBlank", "ab ", "ab"},
                      NameCase{"HighByteLast", "ab\xFF", "ab_"}),
    test::CaseName());

TEST(AttributeTypeNames, NamedCodesAndNothingElse) {
    EXPECT_EQ(Attribute::NameOfType(0), "string");
    EXPECT_EQ(Attribute::NameOfType(4), "Boolean");
    EXPECT_EQ(Attribute::NameOfType(9), "URL");
    EXPECT_EQ(Attribute::NameOfType(12), "interval");
    // 12 is the last named code; one past it, a negative code and a far larger one give empty
    // text.
    EXPECT_EQ(Attribute::NameOfType(13), "");
    EXPECT_EQ(Attribute::NameOfType(-1), "");
    EXPECT_EQ(Attribute::NameOfType(100), "");
}

struct DefaultCase {
    AttributeType::Type type;
    const char* xml;
};

std::ostream& operator<<(std::ostream& out, DefaultCase const& c) {
    return out << Attribute::NameOfType(c.type) << " default " << c.xml;
}

class AttributeDefaultTest : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(AttributeDefaultTest, EachTypeHasItsOwnDefault) {
    BasicAttribute attribute("A", nullptr, true, GetParam().type);
    ASSERT_NE(attribute.GetTheDefaultValue(), nullptr);
    // Without a note both calls hand out the very same object, as the pointers are compared here.
    // A shadow attribute behaves differently, as its own test shows.
    EXPECT_EQ(attribute.GetTheDefaultValue(), attribute.GetDefaultValue(nullptr));
    EXPECT_EQ(attribute.GetDefaultValueAsXML(nullptr), GetParam().xml);
    EXPECT_EQ(attribute.GetType(), GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(Types, AttributeDefaultTest,
                         ::testing::Values(DefaultCase{AttributeType::kNumber, "0"},
                                           DefaultCase{AttributeType::kBoolean, "false"},
                                           DefaultCase{AttributeType::kDate, "never"},
                                           DefaultCase{AttributeType::kInterval, "00:00"},
                                           DefaultCase{AttributeType::kString, ""},
                                           DefaultCase{AttributeType::kSet, ""}),
                         [](auto const& info) { return Attribute::NameOfType(info.param.type); });

TEST(AttributeDefaults, NumberBooleanAndDateDefaultsAreTheSharedValues) {
    BasicAttribute number("N", nullptr, true, AttributeType::kNumber);
    BasicAttribute flag("F", nullptr, true, AttributeType::kBoolean);
    BasicAttribute date("D", nullptr, true, AttributeType::kDate);
    EXPECT_EQ(number.GetTheDefaultValue()->AsLong(), 0);
    EXPECT_FALSE(flag.GetTheDefaultValue()->AsBoolean());
    // This compares contents, not addresses.
    EXPECT_TRUE(date.GetTheDefaultValue()->equal(Value::Never()));
}

TEST(AttributeDefaults, SetDefaultFromTextUsesTheType) {
    BasicAttribute number("N", nullptr, true, AttributeType::kNumber);
    number.SetDefault(std::string("42"));
    EXPECT_EQ(number.GetTheDefaultValue()->AsLong(), 42);
    number.SetDefaultBoolean(true);  // a Boolean value, read as a number
    // SetDefaultBoolean does not convert to the attribute's type: the default of this number
    // attribute now has the text "true".
    EXPECT_EQ(number.GetDefaultValueAsString(), "true");
    number.SetDefault(ValueRef());  // ignored: never null
    // Callers dereference the default without a check, as the lines above do, so a null must leave
    // the earlier value in place.
    EXPECT_NE(number.GetTheDefaultValue(), nullptr);
}

TEST(AttributeDefaults, ACategoryWithoutDefaultGivesTheValueUp) {
    // The base keeps no default: a value handed to it must not leak (ASan watches).
    class Bare : public Attribute {
    public:
        Bare() : Attribute("Bare", nullptr, AttributeType::kString) {}
        Value const* ValueFor(Node const*) const override { return nullptr; }
        Value const* ImmediateValue(Node const*) const override { return nullptr; }
        void Set(Node*, ValueRef) const override {}
        void Remove(Node*) const override {}
    } bare;
    bare.SetDefault(Value::ForDouble(2.5));
    // With no default held, the text forms below have to cope with null and give empty strings.
    EXPECT_EQ(bare.GetTheDefaultValue(), nullptr);
    EXPECT_EQ(bare.GetDefaultValueAsString(), "");
    EXPECT_EQ(bare.GetDefaultValueAsXML(nullptr), "");
}

TEST(AttributeTree, SortOrdersEveryLevelByBytesWithInvalidLast) {
    BasicAttribute root("root", nullptr, false, AttributeType::kString);
    // The constructor's second argument hangs the new attribute under its parent, and the test
    // deletes none of them itself.
    auto* category = new BasicAttribute("cat", &root, false, AttributeType::kString);
    new NullAttribute(NullAttribute::kName, &root);
    new BasicAttribute("Zebra", &root, true, AttributeType::kString);
    new BasicAttribute("b", category, true, AttributeType::kString);
    new BasicAttribute("B", category, true, AttributeType::kString);
    new BasicAttribute("a", category, true, AttributeType::kString);
    new BasicAttribute("ab", category, true, AttributeType::kString);
    root.Sort();
    std::string order;
    for (Attribute* a = root.Son(); a; a = a->Brother()) order += a->Name() + " ";
    // Capitals come before small letters in byte order, so "Zebra" precedes "cat". By bytes alone
    // "NoSuchAttribute" would be first; its place at the end shows that validity outranks the
    // name.
    EXPECT_EQ(order, "Zebra cat NoSuchAttribute ");
    order.clear();
    for (Attribute* a = category->Son(); a; a = a->Brother()) order += a->Name() + " ";
    // Sorting the root reached the level below as well. A name that begins a longer one comes
    // first, so "a" precedes "ab".
    EXPECT_EQ(order, "B a ab b ");
    EXPECT_TRUE(category->IsAttributeCategory());
    // An attribute's category is the name of its parent; the root has no parent and gives empty
    // text.
    EXPECT_EQ(category->Son()->Category(), "cat");
    EXPECT_EQ(root.Category(), "");
}

TEST(AttributeTree, UserAttributesAreThoseUnderUser) {
    BasicAttribute root("anything", nullptr, false, AttributeType::kString);
    auto* user = new BasicAttribute("User", &root, false, AttributeType::kString);
    auto* mine = new BasicAttribute("Mine", user, true, AttributeType::kString);
    auto* system = new BasicAttribute("System", &root, false, AttributeType::kString);
    auto* general = new BasicAttribute("Name", system, true, AttributeType::kString);
    auto* null = new NullAttribute(NullAttribute::kName, &root);
    auto* underNull = new BasicAttribute("Lost", null, true, AttributeType::kString);
    EXPECT_TRUE(mine->IsUserAttribute());
    // User itself counts, not just what hangs under it.
    EXPECT_TRUE(user->IsUserAttribute());
    EXPECT_FALSE(general->IsUserAttribute());
    EXPECT_FALSE(root.IsUserAttribute());
    // A parent that is the null attribute must lead to a plain no.
    EXPECT_FALSE(underNull->IsUserAttribute());
}

TEST(AttributeSettings, SuggestedValuesFacetsAndFlags) {
    BasicAttribute attribute("Status", nullptr, true, AttributeType::kString);
    // The text is split at semicolons, the blank before "closed" is trimmed and the empty item
    // between the double semicolons is dropped, leaving three items.
    attribute.SuggestedValues("open; closed;;waiting");
    EXPECT_EQ(attribute.SuggestedValues(), "open;closed;waiting");
    EXPECT_EQ(attribute.GetChangeFacets(), kNoChange);
    attribute.Changes(kChangedContent);
    // AlsoChanges adds to the facets set by Changes. Bit 40 does not fit in 32 bits, so a narrower
    // mask anywhere on the way would lose it.
    attribute.AlsoChanges(ChangeFacet(uint64_t{1} << 40));
    EXPECT_EQ(attribute.GetChangeFacets(), kChangedContent | ChangeFacet(uint64_t{1} << 40));
    EXPECT_TRUE(attribute.CanInherit());
    // CanInherit reads without an argument and sets with one; the cast gives the setter its
    // unsigned char.
    attribute.CanInherit(static_cast<unsigned char>(0));
    EXPECT_FALSE(attribute.CanInherit());
    EXPECT_TRUE(attribute.VisibleInEditor());
    EXPECT_FALSE(attribute.IsHidden());
    EXPECT_TRUE(Attribute::IsValidAttributeName("x"));
    EXPECT_FALSE(Attribute::IsValidAttributeName(""));
}

// Both are held apart and given up when empty: neither may take the other with it.
TEST(AttributeSettings, DescriptionAndSuggestedValuesStartEmptyAndEmptyAgain) {
    BasicAttribute attribute("Status", nullptr, true, AttributeType::kString);
    EXPECT_EQ(attribute.Description(), "");
    EXPECT_EQ(attribute.SuggestedValues(), "");
    attribute.SuggestedValues(";;");  // nothing to suggest
    attribute.SetDescription("");
    EXPECT_EQ(attribute.SuggestedValues(), "");
    EXPECT_EQ(attribute.Description(), "");

    attribute.SetDescription("Where it stands");
    attribute.SuggestedValues("open;closed");
    attribute.SetDescription("");
    EXPECT_EQ(attribute.Description(), "");
    EXPECT_EQ(attribute.SuggestedValues(), "open;closed");

    attribute.SetDescription("Again");
    // Now the other way round: the suggestions are emptied while a description is set.
    attribute.SuggestedValues("");
    EXPECT_EQ(attribute.Description(), "Again");
    EXPECT_EQ(attribute.SuggestedValues(), "");

    attribute.SetDescription("");
    EXPECT_EQ(attribute.Description(), "");
    attribute.SuggestedValues("waiting");  // set again once both were given up
    EXPECT_EQ(attribute.SuggestedValues(), "waiting");
    EXPECT_EQ(attribute.Description(), "");
}

TEST(AttributeEmptyString, IsAnEmptyStringTheCallerGivesUp) {
    // The ValueRef gives the value up at the end of the scope, so no release is written out here.
    ValueRef empty = Attribute::EmptyString();
    EXPECT_EQ(empty->AsString(), "");
}

// --- With a document and notes. ---

class AdornmentNode : public Node {
public:
    using Node::Node;
    // This one answer is what sets the class apart from a plain note, and it is enough to trigger
    // the shadow rule.
    bool IsAdornment() const override { return true; }
};

class AgentNode : public Node {
public:
    using Node::Node;
    // Likewise a plain note but for this answer, which the rule on exporting children looks at.
    bool IsAgent() const override { return true; }
};

class AttributeNoteTest : public ::testing::Test {
protected:
    Props& props() { return *document.GetProps(); }
    // Declares directly under the registry's root, outside System and User.
    Attribute* Declare(std::string const& name, AttributeType::Type type) {
        return props().CreateBasicAttribute(name, props().Root(), true, type);
    }
    // Without a parent the note goes under the document root. The final true lets Create give the
    // note its starting values, such as a sequential number; one test below passes false to hold
    // that back.
    Node* NewNote(char const* name, Node* parent = nullptr) {
        return Node::Create(name, parent ? parent : document.GetRoot(), nullptr, 0, 0, true);
    }

    // Declared before the lock on purpose of order: members are destroyed in reverse, so the lock
    // is released while the document still exists.
    Hypertext document{/*propertiesLater=*/true};
    // The tests ask the declarations for values directly, as note reads do: under the model lock.
    std::lock_guard<Node::ModelLock> reading{document.Lock()};
};

TEST_F(AttributeNoteTest, NewNotesReadTheDefaultsAndInheritFromPrototypes) {
    Attribute* count = Declare("Count", AttributeType::kNumber);
    Node* prototype = NewNote("Proto");
    Node* note = NewNote("Note");
    EXPECT_EQ(count->ValueFor(note)->AsLong(), 0);
    // ValueFor falls back to the default, while ImmediateValue answers null when the note holds
    // nothing of its own.
    EXPECT_EQ(count->ImmediateValue(note), nullptr);

    note->SetPrototype(prototype, false);
    prototype->Set(count, Value::ForInt(5));
    EXPECT_EQ(count->ValueFor(note)->AsLong(), 5);
    EXPECT_EQ(note->GetLong("Count"), 5);

    count->CanInherit(static_cast<unsigned char>(0));
    // With inheritance off, the prototype's 5 is passed over and the default 0 comes back.
    EXPECT_EQ(count->ValueFor(note)->AsLong(), 0);
    EXPECT_EQ(count->ImmediateValue(note), nullptr);

    count->Set(note, Value::ForInt(7));
    EXPECT_EQ(count->ValueFor(note)->AsLong(), 7);
    count->Remove(note);
    // Removing the 7 uncovers the default and not the prototype's 5, because inheritance is still
    // off.
    EXPECT_EQ(count->ValueFor(note)->AsLong(), 0);
}

TEST_F(AttributeNoteTest, ANewNoteKeepsTheDefaultDateItWasMadeWith) {
    Attribute* never = Declare("Due", AttributeType::kDate);
    Node* first = NewNote("First");
    // A default of "never" is not copied to a new note; a real date is, as the second half shows.
    EXPECT_EQ(never->ImmediateValue(first), nullptr);

    Attribute* made = Declare("Made", AttributeType::kDate);
    made->SetDefault(Value::ForDate(1000000u));
    Node* second = NewNote("Second");
    Value const* own = second->DoGetImmediate(made);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->AsTime(), made->GetTheDefaultValue()->AsTime());
    made->SetDefault(Value::ForDate(2000000u));
    // The default has moved to the second date, but the note still holds the copy it got when it
    // was made.
    EXPECT_NE(made->ValueFor(second)->AsTime(), made->GetTheDefaultValue()->AsTime());
}

TEST_F(AttributeNoteTest, SequentialNumbersCountUpAndTheDefaultIsTheLastOne) {
    Attribute* serial = Declare("Serial", AttributeType::kNumber);
    serial->BeSequential(true);
    Node* first = NewNote("First");
    Node* second = NewNote("Second");
    // The default doubles as the counter. It starts at 0, First raises it to 1 and Second to 2,
    // and each note stores the number it was given.
    EXPECT_EQ(first->GetLong("Serial"), 1);
    EXPECT_EQ(second->GetLong("Serial"), 2);
    EXPECT_EQ(serial->GetTheDefaultValue()->AsLong(), 2);

    // A note that inherits a larger number keeps it, and the counter stays.
    serial->SetDefault(std::string("3"));
    Node* prototype = NewNote("Proto");  // takes 4
    prototype->Set(serial, Value::ForInt(9));
    // Passing false keeps Create from numbering the child before its prototype is set.
    // InitializeSequentialValue then finds the inherited 9, which is above the counter's 4, and
    // stores nothing on the child.
    Node* child = Node::Create("Child", document.GetRoot(), nullptr, 0, 0, false);
    child->SetPrototype(prototype, false);
    serial->InitializeSequentialValue(child);
    EXPECT_EQ(child->GetLong("Serial"), 9);
    EXPECT_EQ(child->DoGetImmediate(serial), nullptr);
    // Still the 4 that Proto took: setting 9 by hand did not move the counter.
    EXPECT_EQ(serial->GetTheDefaultValue()->AsLong(), 4);
}

TEST_F(AttributeNoteTest, InitializeNumbersTheWholeDocumentButTheRoot) {
    // Both notes exist before Serial is declared, so they have no number until Initialize hands
    // them out.
    Node* a = NewNote("A");
    Node* b = NewNote("B", a);
    Attribute* serial = Declare("Serial", AttributeType::kNumber);
    serial->Initialize(&document);  // not sequential yet: nothing
    EXPECT_EQ(a->DoGetImmediate(serial), nullptr);
    serial->BeSequential(true);
    serial->Initialize(&document);
    EXPECT_EQ(document.GetRoot()->DoGetImmediate(serial), nullptr);
    // A parent is numbered before its child: A gets 1 and B, inside it, gets 2.
    EXPECT_EQ(a->GetLong("Serial"), 1);
    EXPECT_EQ(b->GetLong("Serial"), 2);
}

TEST_F(AttributeNoteTest, NormalizeSortsASetAndDropsRepeats) {
    Attribute* tags = Declare("Tags", AttributeType::kSet);
    Attribute* text = Declare("Words", AttributeType::kString);
    Node* note = NewNote("Note");
    note->Set(tags, std::string("b;a;b"));
    // The same text goes into a plain string, to show that Normalize leaves other types alone.
    note->Set(text, std::string("b;a;b"));
    tags->Normalize(note);
    text->Normalize(note);
    EXPECT_EQ(note->GetString("Tags"), "a;b");
    EXPECT_EQ(note->GetString("Words"), "b;a;b");
}

TEST_F(AttributeNoteTest, ARenamedAttributeReadsAndWritesItsReplacement) {
    Attribute* current = Declare("Colour", AttributeType::kString);
    Attribute* old = props().CreateRenamedAndDeprecatedAttribute("Color", Props::kRootName, true,
                                                                 AttributeType::kString, current);
    ASSERT_NE(old, nullptr);
    Node* note = NewNote("Note");
    // The old name passes the value on, so it is found under "Colour" and reads back the same
    // through either declaration.
    old->Set(note, Value::ForString("red"));
    EXPECT_EQ(note->GetString("Colour"), "red");
    EXPECT_EQ(old->ValueFor(note)->AsString(), "red");
    old->SetDefault(std::string("blue"));
    EXPECT_EQ(current->GetDefaultValueAsString(), "blue");
    // Remove is passed on too. Colour loses its "red" and falls back to "blue", the default that
    // was set through the old name.
    old->Remove(note);
    EXPECT_EQ(note->GetString("Colour"), "blue");
}

TEST_F(AttributeNoteTest, TheShadowIsOffForAdornmentsUnlessTheySetIt) {
    Attribute* shadow =
        props().CreateShadowAttribute("Shadow", Props::kRootName, true, AttributeType::kBoolean);
    ASSERT_NE(shadow, nullptr);
    // With a default of true, the adornment's false below cannot come from the default.
    shadow->SetDefaultBoolean(true);
    Node* note = NewNote("Note");
    auto* adornment = new AdornmentNode("Adornment", document.GetRoot(), nullptr, 0, 0);
    EXPECT_TRUE(shadow->ValueFor(note)->AsBoolean());
    EXPECT_FALSE(shadow->ValueFor(adornment)->AsBoolean());
    // Asked without a note, GetDefaultValue answers false, while GetTheDefaultValue still gives
    // the declared true. The two must not be swapped for this kind.
    EXPECT_FALSE(shadow->GetDefaultValue(nullptr)->AsBoolean());
    EXPECT_TRUE(shadow->GetTheDefaultValue()->AsBoolean());
    // A value of the adornment's own outranks the rule that turns its shadow off.
    shadow->Set(adornment, Value::ForBoolean(true));
    EXPECT_TRUE(shadow->ValueFor(adornment)->AsBoolean());
}

TEST_F(AttributeNoteTest, AReadOnlyAttributeKeepsTheNotesValue) {
    auto* fixed = new ReadOnlyAttribute("Fixed", props().Root(), false, AttributeType::kString);
    // This attribute is made by hand instead of through a Create call, so it has to be added to
    // the registry separately.
    props().AddAttribute(fixed);
    Node* note = NewNote("Note");
    // DoSet on the note goes past the attribute's own Set, which stores nothing for this kind;
    // that is how the starting value gets in.
    note->DoSet(fixed, Value::ForString("kept"));
    fixed->Set(note, Value::ForString("other"));  // given up, not stored (ASan watches)
    fixed->Remove(note);
    EXPECT_EQ(fixed->ValueFor(note)->AsString(), "kept");
}

TEST_F(AttributeNoteTest, TheNullAttributeAnswersNeutrally) {
    Attribute* null = props().GetAttribute("Unknown");
    Node* note = NewNote("Note");
    EXPECT_FALSE(null->IsValid());
    // The null attribute reports its own fixed name, not the one that was asked for.
    EXPECT_EQ(null->Name(), "NoSuchAttribute");
    EXPECT_TRUE(null->IsString());
    EXPECT_FALSE(null->IsEditable());
    EXPECT_FALSE(null->IsUserAttribute());
    EXPECT_EQ(null->ImmediateValue(note), nullptr);
    // ValueFor gives an empty value where ImmediateValue gives null. The ASSERT stops the test
    // before the next line would dereference a null.
    ASSERT_NE(null->ValueFor(note), nullptr);
    EXPECT_EQ(null->ValueFor(note)->AsString(), "");
    null->Set(note, Value::ForString("x"));
    null->Remove(note);
    EXPECT_EQ(null->ImmediateValue(note), nullptr);
    // GetAttribute returned a usable pointer for this name, so Has is the call that tells whether
    // it is declared.
    EXPECT_FALSE(props().Has("Unknown"));
}

// --- Which own values the file stores. ---

class NeedToWriteTest : public AttributeNoteTest {
protected:
    void SetUp() override {
        text = Declare("Text1", AttributeType::kString);
        // The tests below measure against this default of "plain".
        text->SetDefault(std::string("plain"));
        note = NewNote("Note");
    }
    // The attribute is passed twice, as the object called and as the argument, because NeedToWrite
    // takes both; the last test sets them apart. Without a third argument the fixture's note is
    // used.
    bool Write(Attribute const* attribute, Value const* value, Node const* on = nullptr) {
        return attribute->NeedToWrite(on ? on : note, attribute, value);
    }
    // Lends the raw pointer for the length of the call; the caller's ValueRef keeps the value
    // alive.
    bool Write(Attribute const* attribute, ValueRef const& value, Node const* on = nullptr) {
        return Write(attribute, value.Get(), on);
    }
    Attribute* text = nullptr;
    Node* note = nullptr;
};

TEST_F(NeedToWriteTest, AValueEqualToTheDefaultIsLeftOut) {
    ValueRef same = Value::ForString("plain");
    ValueRef other = Value::ForString("fancy");
    EXPECT_FALSE(Write(text, same));
    EXPECT_TRUE(Write(text, other));
}

TEST_F(NeedToWriteTest, ANoteWithAPrototypeComparesWithThePrototypesValue) {
    Node* prototype = NewNote("Proto");
    prototype->Set(text, Value::ForString("fancy"));
    note->SetPrototype(prototype, false);
    ValueRef same = Value::ForString("plain");
    ValueRef fancy = Value::ForString("fancy");
    // The prototype's "fancy" is now the yardstick. "plain" must be written although it equals the
    // declared default, or the note would read back as "fancy"; a "fancy" of its own can be left
    // out.
    EXPECT_TRUE(Write(text, same));
    EXPECT_FALSE(Write(text, fancy));
}

TEST_F(NeedToWriteTest, RulesBeforeTheComparison) {
    ValueRef zero = Value::ForInt(0);
    Attribute* id = Declare("ID", AttributeType::kNumber);
    Attribute* creator = Declare("Creator", AttributeType::kString);
    ValueRef who = Value::ForString("me");
    EXPECT_FALSE(Write(id, zero));
    // "me" differs from the empty default and would be written by comparison; for Creator a rule
    // says no first.
    EXPECT_FALSE(Write(creator, who));

    Attribute* date = Declare("When", AttributeType::kDate);
    // A date is written even when it equals the default. The default can change later, and a note
    // without its own date would then read the new one.
    EXPECT_TRUE(Write(date, date->GetTheDefaultValue()));

    Attribute* serial = Declare("Serial", AttributeType::kNumber);
    serial->BeSequential(true);
    // The default of a sequential attribute is the last number given out, so being equal to it
    // does not make the note's number redundant.
    EXPECT_TRUE(Write(serial, serial->GetTheDefaultValue()));

    Attribute* local = Declare("Local", AttributeType::kNumber);
    local->CanInherit(static_cast<unsigned char>(0));
    // Zero equals the default, yet an attribute that cannot inherit is written.
    EXPECT_TRUE(Write(local, zero));

    // Hidden beats every other rule.
    date->Hide(true);
    EXPECT_FALSE(Write(date, date->GetTheDefaultValue()));
}

TEST_F(NeedToWriteTest, AnAgentKeepsExportingItsChildrenWhenSet) {
    Attribute* children = Declare("HTMLExportChildren", AttributeType::kBoolean);
    children->SetDefaultBoolean(true);
    auto* agent = new AgentNode("Agent", document.GetRoot(), nullptr, 0, 0);
    // True is the default, so a plain note leaves it out and writes false. The agent writes true
    // as well.
    EXPECT_TRUE(Write(children, Value::True(), agent));
    EXPECT_FALSE(Write(children, Value::True(), note));
    EXPECT_TRUE(Write(children, Value::False(), note));
}

TEST_F(NeedToWriteTest, TheDecisionRestsOnTheAttributeArgument) {
    Attribute* date = Declare("When", AttributeType::kDate);
    ValueRef plain = Value::ForString("plain");
    // Called on the text attribute with the date as argument, the date rule applies and the answer
    // is yes. The other way round, "plain" equals the default of Text1 and the answer is no.
    EXPECT_TRUE(text->NeedToWrite(note, date, date->GetTheDefaultValue()));
    EXPECT_FALSE(date->NeedToWrite(note, text, plain.Get()));
}

}  // namespace
}  // namespace plx
