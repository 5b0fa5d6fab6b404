// The attribute pickers over a small document: ticking toggles names, typing sets the value and
// follows an exact name to its category, completion leaves out chosen names, the key-attribute
// picker writes the note (edited, without notices) and offers undeclared names when it closes,
// and the compact picker's defaults.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include <string>
#include <vector>

#include "attributes/AttributeInfo.h"
#include "document/PlxDocument.h"
#include "model/Hypertext.h"
#include "model/NodeDefaults.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SMenu.h"
#include "support/DocumentFixture.h"
#include "support/WidgetApplication.h"
#include "widgets/AttributePicker.h"
#include "widgets/PlxAttributePicker.h"

namespace plx {
namespace {

// Drives the attribute pickers without a user: text, ticks and category choices go in through the
// pickers' own methods, and the results are read back from the picker, the note or the recording
// delegate. The fixture gives one picker a note in a small document, and a helper walks its table
// to find the cell for a name. Tests that need other pickers, a document of their own or a bare
// cell make them locally. The widget application has to exist before a picker is built.
class Recorder : public AttributePickerDelegate {
public:
    void AttributePickerChanged(AttributePicker& picker) override {
        heard.push_back(picker.CurrentValue());
    }
    std::vector<std::string> heard;
};

class AttributePickerTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        test::WidgetApplication();
        note = Make("note");
        picker.SetDelegate(&recorder);
        picker.SetNode(note);
        picker.resize(400, 300);
    }
    // Adds a string attribute to the User category, for tests that need names whose spelling and
    // category they control.
    void Declare(std::string const& name) {
        AttributeInfo(doc.get()).CreateBasicAttribute(name, "User", true, AttributeType::kString);
    }
    // Selects the category and answers the cell of the attribute.
    KeyAttributePickerCell* CellFor(std::string const& category, std::string const& name) {
        std::vector<std::string> const categories = AttributeInfo(note).Categories();
        auto found = std::find(categories.begin(), categories.end(), category);
        if (found == categories.end()) return nullptr;
        picker.SelectCategoryWithIndex(int(found - categories.begin()));
        platform::CellTable& table = picker.AttributeTable();
        for (int row = 0; row < table.NumberOfRows(); ++row) {
            // The cell is made on demand, because a row that has not been shown may have no view
            // yet. The cast skips views of another kind.
            auto* cell = dynamic_cast<KeyAttributePickerCell*>(
                table.ViewAt(0, row, platform::MakeIfNeeded::kYes));
            if (cell && cell->Attribute() == name) return cell;
        }
        return nullptr;
    }

    Node* note = nullptr;
    Recorder recorder;
    // Made first: the widgets below need the application.
    struct Application {
        Application() { test::WidgetApplication(); }
    } application;
    AttributePicker picker;
};

TEST_F(AttributePickerTest, TickingTogglesTheName) {
    // The value keeps the order of ticking. Unticking Width turns "Width;Height" into "Height",
    // and ticking it again appends it, giving "Height;Width" rather than the original order.
    picker.SetCurrentValue("Width;Height");
    KeyAttributePickerCell* width = CellFor("Map", "Width");
    ASSERT_NE(width, nullptr);
    EXPECT_TRUE(width->ObjectValue());
    width->SetObjectValue(false);
    EXPECT_EQ(picker.CurrentValue(), "Height");
    width->SetObjectValue(true);
    EXPECT_EQ(picker.CurrentValue(), "Height;Width");
    EXPECT_EQ(picker.TokenField().text().toStdString(), "Height;Width");
    EXPECT_EQ(recorder.heard.back(), "Height;Width");
}

TEST_F(AttributePickerTest, TypingSetsTheValueAndFollowsAnExactName) {
    // The space after the semicolon is dropped from the value, and the category follows Width, the
    // last name typed.
    picker.TextDidChange("Name; Width");
    EXPECT_EQ(picker.CurrentValue(), "Name;Width");
    EXPECT_EQ(picker.ChosenCategory(), AttributeInfo(note).CategoryForAttribute("Width"));
    // A name the document does not declare changes no selection.
    picker.SelectCategoryWithIndex(0);
    // The category at index 0 is remembered first, so that a jump caused by the near miss "Widthx"
    // would show.
    std::string const first = picker.ChosenCategory();
    picker.TextDidChange("Widthx");
    EXPECT_EQ(picker.ChosenCategory(), first);
    EXPECT_EQ(AttributePicker::RemovePlaceholders("\xEF\xBF\xBCName\xEF\xBF\xBC"), "Name");
}

TEST_F(AttributePickerTest, CompletionLeavesOutChosenNames) {
    Declare("Zebra");
    Declare("Zephyr");
    // Starting at 7 proves that the call writes the index. Two matches leave it at -1, while the
    // single match further down sets it to 0.
    int selected = 7;
    EXPECT_EQ(picker.Completions(" Ze", &selected), (std::vector<std::string>{"Zebra", "Zephyr"}));
    EXPECT_EQ(selected, -1);
    picker.SetCurrentValue("Zebra");
    EXPECT_EQ(picker.Completions("Ze", &selected), (std::vector<std::string>{"Zephyr"}));
    EXPECT_EQ(selected, 0);
    // A picker that was never given a note has no names to offer and no category, and answers with
    // empty results.
    AttributePicker lonely;
    EXPECT_TRUE(lonely.Completions("Ze", &selected).empty());
    EXPECT_EQ(lonely.ChosenCategory(), "");
}

// Departure: the write sends no notices but marks the document edited, so it is saved.
TEST_F(AttributePickerTest, KeyAttributesAreWrittenIntoTheNoteAndMarkTheDocumentEdited) {
    std::shared_ptr<PlxDocument> document = PlxDocument::Create(std::make_unique<Hypertext>());
    Node* inside =
        Node::Create("inside", document->GetHypertext()->GetRoot(), nullptr, 0, 0, false);
    // Making the note may already have counted as a change, so the count is cleared. Otherwise the
    // later check could pass without the picker having marked anything.
    document->UpdateChangeCount(platform::ChangeKind::Cleared);
    ASSERT_FALSE(document->IsDocumentEdited());
    KeyAttributePicker edited;
    edited.SetNode(inside);
    edited.SetCurrentValue("Width");
    EXPECT_TRUE(document->IsDocumentEdited());
    // The picker lets go of the note before its document is destroyed, since it lives on to the
    // end of the test. The queue is then drained so that nothing posted for that document runs
    // later.
    edited.SetNode(nullptr);
    document.reset();
    platform::MainQueue::Get().RunUntilIdle();

    std::vector<std::string> offered;
    KeyAttributePicker keys(
        nullptr, [&](KeyAttributePicker&, Hypertext*, std::vector<std::string> const& names,
                     QWidget*) { offered = names; });
    keys.SetDelegate(&recorder);
    keys.SetNode(note);
    // Width is declared and Typo is not. Both are written to the note as typed, but only Typo
    // counts as unknown, is offered on closing and is dropped by the removal below.
    keys.SetCurrentValue("Width;Typo");
    EXPECT_EQ(NodeFacade(note).GetString("KeyAttributes"), "Width;Typo");
    EXPECT_EQ(keys.UnknownNames(), (std::vector<std::string>{"Typo"}));
    keys.PopoverWillClose();
    EXPECT_EQ(offered, (std::vector<std::string>{"Typo"}));
    keys.RemoveUnusedAttributes();
    EXPECT_EQ(keys.CurrentValue(), "Width");
    // Resetting removes the note's own value altogether, which is different from storing an empty
    // one.
    keys.ResetToInheritedValue();
    EXPECT_FALSE(NodeDefaults(note).HasImmediate("KeyAttributes"));
}

TEST_F(AttributePickerTest, EachKeyAttributePickerOffersThroughItsOwnOffer) {
    std::vector<std::string> offers;
    // The name is captured by value because the returned function runs after this call has ended.
    // The list is captured by reference so that both pickers add to the same one.
    auto offer = [&offers](std::string const& who) {
        return
            [&offers, who](KeyAttributePicker&, Hypertext*, std::vector<std::string> const& names,
                           QWidget*) { offers.push_back(who + ":" + names.front()); };
    };
    KeyAttributePicker first(nullptr, offer("first"));
    KeyAttributePicker second(nullptr, offer("second"));
    // The pickers are used in the reverse of the order they were made in. If they shared one
    // offer, both entries would carry the same name.
    for (KeyAttributePicker* each : {&second, &first}) {
        each->SetNode(note);
        each->SetCurrentValue("Width;Typo");
        each->PopoverWillClose();
        each->SetNode(nullptr);
    }
    EXPECT_EQ(offers, (std::vector<std::string>{"second:Typo", "first:Typo"}));
}

TEST_F(AttributePickerTest, ACellWithoutANoteIgnoresClicks) {
    KeyAttributePickerCell cell;
    cell.SetDelegate(&picker);
    // With no note behind it the cell must neither tick itself nor pass the click on, so the
    // delegate's value stays empty too.
    cell.ForAttribute("Width", nullptr);
    cell.SetObjectValue(true);
    EXPECT_FALSE(cell.ObjectValue());
    EXPECT_EQ(picker.CurrentValue(), "");
}

// Hands the compact picker its document. The pointer is borrowed, so the document must outlive the
// model.
class Model : public Hypertextable {
public:
    explicit Model(Hypertext* document) : document_(document) {}
    Hypertext* GetHypertext() const override { return document_; }

private:
    Hypertext* document_;
};

TEST_F(AttributePickerTest, CompactPickerDefaultsAndFallsBack) {
    Model model(doc.get());
    // The menus are declared before the picker that keeps pointers to them, so they are destroyed
    // after it.
    SMenu categories;
    SMenu attributes;
    PlxAttributePicker compact;
    compact.SetModel(&model);
    compact.SetCategoryButton(&categories);
    compact.SetAttributeButton(&attributes);
    compact.UpdateCategoryButton();
    EXPECT_EQ(compact.Category(), "General");
    Declare("Zebra");
    // An empty category asks for the default again. Before Zebra was declared that was General,
    // and now it is User, whose first attribute is Zebra.
    compact.SetCategory("");
    compact.UpdateCategoryButton();
    compact.UpdateAttributeButton();
    EXPECT_EQ(compact.Category(), "User");
    EXPECT_EQ(compact.AttributeString(), "Zebra");
    // An attribute no longer in the category's menu falls back to the first.
    compact.SetAttribute("Width");
    compact.UpdateAttributeButton();
    EXPECT_EQ(compact.AttributeString(), "Zebra");
    // Part of a name is enough: "Widt" finds Width and moves the category along with it. Text that
    // matches nothing leaves the last attribute in place.
    compact.FindAttributeNamed("Widt");
    EXPECT_EQ(compact.AttributeString(), "Width");
    EXPECT_EQ(compact.Category(), AttributeInfo(doc.get()).CategoryForAttribute("Width"));
    compact.FindAttributeNamed("Nothing like this");
    EXPECT_EQ(compact.AttributeString(), "Width");
    int selected = 5;
    EXPECT_EQ(compact.Completions("Zebr", &selected), (std::vector<std::string>{"Zebra"}));
    EXPECT_EQ(selected, 0);
}

}  // namespace
}  // namespace plx
