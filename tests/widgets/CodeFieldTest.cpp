// Code completion: what the text around the partial word says, and which list each rule gives;
// the autocompleting field asks once per change; attribute-name checks and the unknown-attribute
// popover.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "action/Action.h"
#include "attributes/AttributeInfo.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "platform/qt/PopUpButton.h"
#include "support/DocumentFixture.h"
#include "support/WidgetApplication.h"
#include "widgets/AttributePicker.h"
#include "widgets/PlxAttributeNameChecker.h"
#include "widgets/PlxCodeField.h"
#include "widgets/PlxCodeFieldData.h"
#include "widgets/PlxUnknownAttributePopover.h"

namespace plx {
namespace {

// Each case gives a text, a start and a length, both counted in UTF-16 units. In "$Prototype==x"
// the equals signs stand at 10 and 11: with the first as the word it reads as an assignment, with
// the second as a comparison.
TEST(PlxCodeFieldDataTest, ReadsTheTextAroundTheWord) {
    std::u16string const text = u"$Prototype==x";
    PlxCodeFieldData const at(text, 11, 1);
    EXPECT_EQ(at.Word(), u"=");
    EXPECT_TRUE(at.IsPrototypeCompare());
    EXPECT_FALSE(PlxCodeFieldData(text, 10, 1).IsPrototypeCompare());
    EXPECT_TRUE(PlxCodeFieldData(text, 10, 1).IsPrototypeAssignment());
    PlxCodeFieldData const start(text, 0, 1);
    // A position outside the text reads as a space, both before the start and at 40 in a text of
    // 13 units, so callers need no bounds check of their own; the word there is empty.
    EXPECT_EQ(start.Previous(), u' ');
    EXPECT_EQ(PlxCodeFieldData(text, 40, 3).Current(), u' ');
    EXPECT_EQ(PlxCodeFieldData(text, 40, 3).Word(), u"");
    // The quote sits just before the word, not in it: the range covers only the "a".
    EXPECT_EQ(PlxCodeFieldData(u"'a", 1, 1).IsQuotedString(), true);
    // Only what follows the last dot counts, so "a.b.con" gives "con"; a word with no dot gives an
    // empty operator.
    EXPECT_EQ(PlxCodeFieldData(u"a.b.con", 0, 7).DotOperator(), "con");
    EXPECT_EQ(PlxCodeFieldData(u"abc", 0, 3).DotOperator(), "");
    // Surrogates: a pair is one character, a lone half is replaced.
    EXPECT_EQ(PlxCodeFieldData(u"\U0001F600x", 0, 3).WordUtf8(), "\xF0\x9F\x98\x80x");
    EXPECT_EQ(PlxCodeFieldData(std::u16string(1, char16_t(0xD800)), 0, 1).WordUtf8(),
              "\xEF\xBF\xBD");
}

// Holds one code field bound to the fixture's document. Tests hand it a text and the range of the
// partial word, then look at the list it offers.
class CodeFieldTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        test::WidgetApplication();
        field.SetHypertext(doc.get());
    }
    // Asks the field for completions of the given range, which leaves out the dollar sign: "$wid"
    // with 1 and 3 covers "wid". The selection starts at 3 so that finding -1 proves the field
    // wrote it, meaning no offer is preselected.
    std::vector<std::string> Offered(std::u16string const& text, std::size_t at,
                                     std::size_t length) {
        int selected = 3;
        std::vector<std::string> found =
            field.Completions(text, platform::TextRange{at, length}, &selected);
        EXPECT_EQ(selected, -1);
        return found;
    }
    // The match is exact and case-sensitive, so a test can tell "Width" from "width".
    static bool Has(std::vector<std::string> const& list, std::string const& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }
    // Made first: the widgets below need the application.
    struct Application {
        // Members are built before SetUp runs, so the call in SetUp would come too late for the
        // field. This member has to stay declared above it.
        Application() { test::WidgetApplication(); }
    } application;
    PlxCodeField field;
};

// The lower-case "wid" still finds "Width". A dollar sign with no letters after it offers nothing,
// and neither does a word that follows a single or double quote.
TEST_F(CodeFieldTest, AttributeNamesAfterADollarInAnyCase) {
    EXPECT_TRUE(Has(Offered(u"$wid", 1, 3), "Width"));
    EXPECT_TRUE(Offered(u"$", 1, 0).empty());
    EXPECT_TRUE(Offered(u"'wid", 1, 3).empty());
    EXPECT_TRUE(Offered(u"\"Name", 1, 4).empty());
}

// The range covers "Name.con" as a whole and a choice replaces the whole range, so each offer has
// to bring "Name." back with it. Once a parenthesis is part of the word, nothing is offered.
TEST_F(CodeFieldTest, DotOperatorsRepeatTheHead) {
    std::vector<std::string> const found = Offered(u"$Name.con", 1, 8);
    // Without this check an empty list would pass the loop below untested.
    ASSERT_FALSE(found.empty());
    for (std::string const& item : found) EXPECT_EQ(item.rfind("Name.", 0), 0u) << item;
    EXPECT_TRUE(Offered(u"$Name.con(", 1, 9).empty());
    EXPECT_TRUE(Offered(u"x.", 0, 2).empty());
}

// The word being completed is the equals sign itself, so each offer starts with one. Replacing the
// sign at 10 gives $Prototype="Task"; replacing the second sign, at 11, gives $Prototype=="Task",
// which is why both lists are equal.
TEST_F(CodeFieldTest, PrototypesAfterPrototypeEquals) {
    Node* task = Make("Task");
    task->SetBoolean("IsPrototype", true);
    std::vector<std::string> const assignment = Offered(u"$Prototype=", 10, 1);
    EXPECT_TRUE(Has(assignment, "=\"Task\""));
    for (std::string const& item : assignment) EXPECT_EQ(item.front(), '=');
    EXPECT_EQ(Offered(u"$Prototype==", 11, 1), assignment);
    // In lower case it is an operator's word.
    EXPECT_FALSE(Has(Offered(u"$prototype=", 10, 1), "=\"Task\""));
}

// Attribute names need a document and drop out without one; what is left for "wid" is exactly the
// list that Action gives. Dot operators do not depend on the document.
TEST_F(CodeFieldTest, WithoutADocumentOperatorsAndDotOperators) {
    field.SetHypertext(nullptr);
    std::vector<std::string> const operators = Offered(u"$wid", 1, 3);
    EXPECT_FALSE(Has(operators, "Width"));
    EXPECT_EQ(operators, Action::OperatorsStartingWith("wid"));
    EXPECT_FALSE(Offered(u"$Name.con", 1, 8).empty());
}

// Replaces the real look-up with one fixed offer and counts the requests, so the test sees how
// often the field asks. The selection pointer may be null.
class CountingField : public PlxAutocompletingTextField {
public:
    std::vector<std::string> Completions(std::u16string const&, platform::TextRange,
                                         int* selected) override {
        ++asked;
        if (selected) *selected = 0;
        return {"Width"};
    }
    int asked = 0;
};

// The cursor at 3 makes "Wi" the partial word, and choosing the first offer replaces just that,
// keeping the dollar sign. The count stays at 1 because the text change made by the choice must
// not start another request.
TEST_F(CodeFieldTest, OneChangeAsksOnceAndAChoiceReplacesTheWord) {
    CountingField counting;
    counting.setText("$Wi");
    counting.setCursorPosition(3);
    counting.TextDidChange();
    EXPECT_EQ(counting.asked, 1);
    counting.ChooseOffered(0);
    EXPECT_EQ(counting.text().toStdString(), "$Width");
    EXPECT_EQ(counting.asked, 1);
}

struct NameCase {
    char const* candidate;
    // The name the attribute has now, or empty for a new one; keeping one's own name is not a
    // clash.
    char const* current;
    // 0 accepts the name; 1 is empty, 2 has white space, 3 does not begin with an ASCII letter, 4
    // is already taken.
    int32_t reason;
};

class NameCheckerTest : public test::DocumentFixture,
                        public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameCheckerTest, Answers) {
    PlxAttributeNameChecker const checker(doc.get());
    EXPECT_EQ(checker.InvalidAttributeName(GetParam().candidate, GetParam().current),
              GetParam().reason);
}

// "Width" is taken but "width" is free, so names differ by case. "Height" is refused while
// renaming "Width" because another attribute has it. A hyphen inside a name is allowed, while an
// accented first letter gives 3.
INSTANTIATE_TEST_SUITE_P(Names, NameCheckerTest,
                         ::testing::Values(NameCase{"", "", 1}, NameCase{"a b", "", 2},
                                           NameCase{"a\tb", "", 2}, NameCase{"9x", "", 3},
                                           NameCase{"$x", "", 3},
                                           NameCase{"\xC3\xA9t\xC3\xA9", "", 3},
                                           NameCase{"Width", "", 4}, NameCase{"width", "", 0},
                                           NameCase{"a-b", "", 0}, NameCase{"Width", "Width", 0},
                                           NameCase{"Height", "Width", 4}));

// Codes without a message, such as 7, give the same empty text as 0, so an empty message alone
// does not mean that a name was accepted.
TEST(NameReasonTest, Messages) {
    EXPECT_EQ(PlxAttributeNameChecker::InvalidAttributeReason(1), "Can\u2019t be empty");
    EXPECT_EQ(PlxAttributeNameChecker::InvalidAttributeReason(3),
              "Must begin with an ASCII letters");
    EXPECT_EQ(PlxAttributeNameChecker::InvalidAttributeReason(0), "");
    EXPECT_EQ(PlxAttributeNameChecker::InvalidAttributeReason(7), "");
}

// Wires a popover to the document and to a key attribute picker on one note, so a test can follow
// names from the picker's list through the popover's rows and back.
class UnknownAttributeTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        test::WidgetApplication();
        note = Make("note");
        picker.SetNode(note);
        popover.SetHypertext(doc.get());
        popover.SetPicker(&picker);
    }
    Node* note = nullptr;
    // Made first: the widgets below need the application.
    struct Application {
        Application() { test::WidgetApplication(); }
    } application;
    // Declared before the popover, which is given its address, so that it is destroyed after it.
    KeyAttributePicker picker;
    PlxUnknownAttributePopover popover;
};

// Of the four names passed in, "bad name" gets no row because of its space, leaving Mood, Span and
// Later at 0, 1 and 2. Later is never ticked, so on closing it leaves the picker's list together
// with "bad name", and "Width" stays.
TEST_F(UnknownAttributeTest, TickedNamesAreCreatedAndTheRestLeaveTheList) {
    picker.SetCurrentValue("Width;Mood;Span;bad name;Later");
    popover.ForAttributes({"Mood", "Span", "bad name", "Later"});
    ASSERT_EQ(popover.Specs().size(), 3u);
    popover.Table().resize(300, 200);
    // Each change reloads the table: the row's cell is asked for again.
    auto row = [&](int index) {
        return dynamic_cast<PlxUnknownAttributeCell*>(
            popover.Table().ViewAt(0, index, platform::MakeIfNeeded::kYes));
    };
    // The cast gives null when a row has no cell of the expected kind; this stops the test before
    // the clicks use it.
    ASSERT_TRUE(row(0) && row(1));
    row(0)->CreateButton().click();
    row(1)->CreateButton().click();
    // Position 9 in the type list is the interval type, as Span's check after closing shows.
    // Mood's type is left alone and comes out as a string.
    row(1)->TypeButton().Choose(9);
    EXPECT_TRUE(popover.Specs()[0].create);
    EXPECT_EQ(popover.Specs()[1].type, 9);
    popover.PopoverWillClose();
    EXPECT_EQ(AttributeInfo(doc.get()).GetAttributeType("Mood"), AttributeType::kString);
    EXPECT_EQ(AttributeInfo(doc.get()).GetAttributeType("Span"), AttributeType::kInterval);
    EXPECT_FALSE(AttributeInfo(doc.get()).HasAttribute("Later"));
    EXPECT_EQ(picker.CurrentValue(), "Width;Mood;Span");
}

// A second call drops the earlier rows instead of adding to them. Empty names and attributes the
// document already has, such as "Width", get no row, so the list can end up empty.
TEST_F(UnknownAttributeTest, RefillingReplacesTheRows) {
    popover.ForAttributes({"One", "Two"});
    popover.ForAttributes({"Three"});
    ASSERT_EQ(popover.Specs().size(), 1u);
    EXPECT_EQ(popover.Specs()[0].name, "Three");
    popover.ForAttributes({"", "Width"});
    EXPECT_TRUE(popover.Specs().empty());
    EXPECT_EQ(PlxUnknownAttributePopover::TypeAt(12), AttributeType::kString);
}

}  // namespace
}  // namespace plx
