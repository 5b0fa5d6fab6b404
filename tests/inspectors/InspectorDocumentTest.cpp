/*
 * Drives the tabs of the document pane the way a user would and checks what reaches the document:
 * attribute defaults, user attributes, colours, link types and stamps. The base fixture opens the
 * pane, and its helpers type into fields and choose menu items by title. A fixture for each of the
 * later tabs adds access to the table or list behind that tab. Tests that change the document
 * directly must call Update on the pane before using its controls. The stamp tests also count menu
 * rebuilds, which travel from the document through the shared inspector to the services that
 * inspector was made with.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InspectorFixture.h"
#include "action/Stamp.h"
#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "document/Colors.h"
#include "document/DocumentInspector.h"
#include "document/DocumentServices.h"
#include "document/PlxDocument.h"
#include "foundation/SFile.h"
#include "inspectors/InspectorDocumentController.h"
#include "inspectors/StampRows.h"
#include "model/LinkType.h"
#include "model/LinkTypes.h"
#include "model/NodeMaker.h"
#include "model/NodeSettings.h"
#include "platform/core/SMenu.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/CellTable.h"
#include "platform/qt/ColorWell.h"
#include "platform/qt/PopUpButton.h"
#include "support/CaseName.h"
#include "widgets/PlxCodeField.h"

namespace plx {
namespace {

using Pane = InspectorDocumentController;
using test::operator<<;

// Base for the tests of all tabs. It leaves the document pane current and up to date, with pane
// pointing to it; the inspector owns that lookup, so pane is fetched anew in each SetUp.
class InspectorDocumentTest : public test::InspectorFixture {
protected:
    void SetUp() override {
        // Animations go off before the inspector is built and shown, so that opacities can be read
        // at once as final values. The setting is global, and TearDown turns it on again after the
        // fixture is gone.
        platform::AnimationContext::SetAnimations(platform::Animations::Off);
        InspectorFixture::SetUp();
        inspector->UseInspector(InspectorSegment::kDocument);
        pane = static_cast<Pane*>(inspector->PaneOf(InspectorSegment::kDocument));
        pane->Update();
    }
    void TearDown() override {
        InspectorFixture::TearDown();
        platform::AnimationContext::SetAnimations(platform::Animations::On);
    }
    // What the user does in a field: types, then presses Return.
    static void Type(QLineEdit* field, std::string const& text) {
        field->setText(QString::fromStdString(text));
        field->setModified(true);
        emit field->editingFinished();
    }
    static std::string Text(QWidget const* control) {
        return InspectorPaneController::GetText(control);
    }
    // Finds the item by title and chooses it by index, as a click would. A missing title fails the
    // assertion, which leaves only this helper; the calling test goes on.
    static void Choose(platform::PopUpButton* button, std::string const& title) {
        int const index = button->Model().IndexOf(title);
        ASSERT_GE(index, 0) << title;
        button->Choose(index);
    }
    // The category goes first, because the name is looked up in the menu that belongs to the
    // chosen category.
    void ShowSystemAttribute(std::string const& category, std::string const& name) {
        Choose(pane->AttributeKindButton(), category);
        Choose(pane->AttributeNameButton(), name);
    }
    std::vector<std::string> StampNames() const {
        std::vector<std::string> names;
        for (Stamp const& stamp : *doc->GetStamps()) names.push_back(stamp.GetName());
        return names;
    }
    // Puts the list into the document without using the pane's commands, then refreshes the pane
    // so its table has the rows. This rebuilds no Stamps menus, so a test may still expect the
    // count to be 0 afterwards.
    void SetStamps(std::vector<std::string> const& names) {
        StampList list;
        for (std::string const& name : names) list.Add(Stamp(name, "$Checked=true"));
        doc->SetStamps(&list);
        pane->Update();
    }
    static std::vector<std::string> Titles(SMenu const& menu) {
        std::vector<std::string> titles;
        for (MenuItem const& item : menu.Items()) titles.push_back(item.title);
        return titles;
    }

    Pane* pane = nullptr;
};

// --- System tab ---

struct SystemCase {
    char const* category;
    char const* name;
    char const* type;
    char const* intrinsic;
    char const* shownDefault;
    bool defaultEditable;
    double suggestedOpacity;
};

class SystemAttributeTest : public InspectorDocumentTest,
                            public ::testing::WithParamInterface<SystemCase> {};

// Choosing an attribute fills the fields and also stores the category and name in the document's
// settings. The search test further down relies on the contrast: a search shows an attribute but
// stores neither.
TEST_P(SystemAttributeTest, ShowsTypeInheritanceDefaultAndSuggestions) {
    SystemCase const& c = GetParam();
    ShowSystemAttribute(c.category, c.name);
    EXPECT_EQ(Text(pane->TypeField()), c.type);
    EXPECT_EQ(Text(pane->IntrinsicField()), c.intrinsic);
    std::string const shown = Text(pane->DefaultValueField());
    // Only the ending is compared, so an empty shownDefault asks nothing of the text, while "never
    // (read only)" pins both the value and the note that follows it.
    EXPECT_TRUE(shown.ends_with(c.shownDefault)) << shown;
    EXPECT_EQ(pane->DefaultValueField()->isEnabled(), c.defaultEditable);
    EXPECT_DOUBLE_EQ(Pane::FadedOpacity(pane->SuggestedValueField()), c.suggestedOpacity);
    EXPECT_EQ(NodeSettings(doc.get()).SystemAttributesCategory(), c.category);
    EXPECT_EQ(NodeSettings(doc.get()).SystemAttributesSelection(), c.name);
}

// The rows cover two independent rules. The default is editable unless the attribute is read only
// or taken from a preference, and the suggestions show for string, set and list whether or not the
// default can be edited: Creator is read only and still has opacity 1.
INSTANTIATE_TEST_SUITE_P(
    Attributes, SystemAttributeTest,
    ::testing::Values(
        SystemCase{"General", "Subtitle", "string", "", "", true, 1.0},
        SystemCase{"References", "Tags", "set", "", "", true, 1.0},
        SystemCase{"Map", "PlotColorList", "list", "", "2;7;3;8;4;9;0;5;1;6", true, 1.0},
        SystemCase{"Map", "Width", "number", "intrinsic", "3", true, 0.0},
        SystemCase{"General", "Checked", "Boolean", "", "false", true, 0.0},
        SystemCase{"General", "Created", "date", "intrinsic", "never (read only)", false, 0.0},
        SystemCase{"General", "Creator", "string", "intrinsic", " (read only)", false, 1.0},
        SystemCase{"Map", "MapBackgroundColor", "color", "", " (preference)", false, 0.0}));

// Runs from -1 up to 13, so a number below the first type is also seen to get no suggestions.
TEST(InspectorDocumentPlain, SuggestedValuesOnlyForStringSetAndList) {
    for (int type = -1; type <= 13; ++type)
        EXPECT_EQ(Pane::HasSuggestedValues(type), type == 0 || type == 8 || type == 10) << type;
}

// A documentation text, the attribute name looked for, and the line expected; an empty line means
// that no section was found.
struct DocCase {
    char const* text;
    char const* name;
    char const* line;
};

class DocumentationTest : public ::testing::TestWithParam<DocCase> {};

TEST_P(DocumentationTest, TakesTheFirstLineOfTheNamesSection) {
    EXPECT_EQ(Pane::DocumentationIn(GetParam().text, GetParam().name), GetParam().line);
}

// A section starts with %% and the name, and ends at three dashes or at the end of the text. The
// dashes count even in the middle of a line: "How wide.---%%Xpos" yields "How wide." for Width. A
// last line without a line break is still returned whole.
INSTANTIATE_TEST_SUITE_P(
    Sections, DocumentationTest,
    ::testing::Values(
        DocCase{"%%Width\nHow wide.\nMore.\n---\n%%Xpos\nWhere.\n", "Width", "How wide."},
        DocCase{"%%Width\nHow wide.---%%Xpos\nWhere.\n", "Width", "How wide."},
        DocCase{"%%Width\nHow wide.\n---\n%%Xpos\nWhere, last.", "Xpos", "Where, last."},
        DocCase{"%%Width\nHow wide.\n", "Height", ""},
        // A name that only begins another's does not find its section.
        DocCase{"%%Widths\nMany.\n", "Width", ""}, DocCase{"", "Width", ""}));

TEST_F(InspectorDocumentTest, TheDocumentationLineComesFromTheResourceAndIsEmptyWithoutIt) {
    QTemporaryDir folder;
    QFile file(folder.filePath("Attributes.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%%Subtitle\nA second line of the name.\n---\n%%Width\nHow wide.\n");
    // Closing writes out the buffered text, so the pane finds it when it opens the file by path.
    file.close();
    setenv("PLENTHORN_RESOURCES_DIR", folder.path().toUtf8().constData(), 1);
    ShowSystemAttribute("General", "Subtitle");
    EXPECT_EQ(Text(pane->DocField()), "A second line of the name.");
    // The file is found this time but has no section for Checked, which must clear the line left
    // by Subtitle.
    ShowSystemAttribute("General", "Checked");
    EXPECT_EQ(Text(pane->DocField()), "");
    // The same attribute that had a line a moment ago now has none, so the text has to be looked
    // up again after the folder changes and not kept from the first reading.
    setenv("PLENTHORN_RESOURCES_DIR", "/nonexistent-resources", 1);
    ShowSystemAttribute("General", "Subtitle");
    EXPECT_EQ(Text(pane->DocField()), "");
    // The variable belongs to the whole process. Left set, it would send later tests, such as the
    // one that reads the program's own resource, to a folder that does not exist.
    unsetenv("PLENTHORN_RESOURCES_DIR");
}

// Walks all categories and looks up each attribute in the shipped text, so adding a built-in
// attribute means adding its section as well. The count at the end keeps the test from passing on
// an empty or much shortened list.
TEST_F(InspectorDocumentTest, TheProgramsResourceDocumentsEveryBuiltInAttribute) {
    std::string const text = SFile::ResourceFile(Pane::kDocumentationResource).Read();
    ASSERT_FALSE(text.empty());
    AttributeInfo const info(doc.get());
    int documented = 0;
    for (std::string const& category : info.Categories()) {
        for (std::string const& name : info.AttributesFor(category)) {
            EXPECT_NE(Pane::DocumentationIn(text, name), "") << name;
            ++documented;
        }
    }
    EXPECT_GT(documented, 300);
}

// The box is checked only if all selected notes have the attribute, so a mixed pair shows it
// unchecked. A click then flips each note by itself instead of setting both alike: A gains
// Subtitle, and B goes from "Badge;Subtitle" to "Badge". None of this is recorded for undo.
TEST_F(InspectorDocumentTest, KeyAttributeBoxFollowsTheNotesAndTogglesEachNote) {
    ShowSystemAttribute("General", "Subtitle");
    Select({});
    EXPECT_FALSE(pane->KeyAttributeButton()->isEnabled());
    EXPECT_FALSE(pane->KeyAttributeButton()->isChecked());
    Node* a = Make("A");
    Node* b = Make("B");
    b->Set("KeyAttributes", std::string("Badge;Subtitle"));
    Select({a, b});
    EXPECT_TRUE(pane->KeyAttributeButton()->isEnabled());
    EXPECT_FALSE(pane->KeyAttributeButton()->isChecked());
    pane->KeyAttributeButton()->click();
    EXPECT_EQ(Value(a, "KeyAttributes"), "Subtitle");
    EXPECT_EQ(Value(b, "KeyAttributes"), "Badge");
    EXPECT_EQ(undo.UndoCount(), 0u);
}

// The search ignores case and moves both menus to the first match, but the stored category stays
// Map, the last one chosen by hand. An empty search leaves the shown attribute as it is.
TEST_F(InspectorDocumentTest, SearchSelectsTheCategoryAndTheFirstMatchButStoresNothing) {
    ShowSystemAttribute("Map", "Width");
    Type(pane->SearchField(), "subti");
    EXPECT_EQ(pane->AttributeKindButton()->Model().Current(), "General");
    EXPECT_EQ(pane->AttributeNameButton()->Model().Current(), "Subtitle");
    EXPECT_EQ(Text(pane->TypeField()), "string");
    EXPECT_EQ(NodeSettings(doc.get()).SystemAttributesCategory(), "Map");
    Type(pane->SearchField(), "");
    EXPECT_EQ(pane->AttributeNameButton()->Model().Current(), "Subtitle");
    // Completions preselect an entry only when there is exactly one: "xpo" gives Xpos with index
    // 0, while "Subtitl" matches several names and gives -1. Empty text offers nothing instead of
    // the whole list.
    EXPECT_EQ(pane->CompletionsFor("xpo").names, (std::vector<std::string>{"Xpos"}));
    EXPECT_EQ(pane->CompletionsFor("xpo").selected, 0);
    EXPECT_GT(pane->CompletionsFor("Subtitl").names.size(), 1u);
    EXPECT_EQ(pane->CompletionsFor("Subtitl").selected, -1);
    EXPECT_TRUE(pane->CompletionsFor("").names.empty());
}

// An edit is stored in the document's own attribute information, for the default and for the
// suggested values alike.
TEST_F(InspectorDocumentTest, AnEditedDefaultIsStoredButAReadOnlyOneIsNot) {
    ShowSystemAttribute("General", "Subtitle");
    Type(pane->DefaultValueField(), "untitled");
    EXPECT_EQ(AttributeInfo(doc.get()).GetDefaultValueOf("Subtitle"), "untitled");
    Type(pane->SuggestedValueField(), "x;y");
    EXPECT_EQ(AttributeInfo(doc.get()).SuggestedValues("Subtitle"), "x;y");
    ShowSystemAttribute("General", "Created");
    // The field is disabled for Created, so the text is set and the handler called directly.
    // ChangeDefault must itself refuse: the stored value remains "never", without the "(read
    // only)" that the field displays.
    pane->DefaultValueField()->setText("today");
    pane->ChangeDefault();
    EXPECT_EQ(AttributeInfo(doc.get()).GetDefaultValueOf("Created"), "never");
}

// --- User tab ---

class UserAttributeTest : public InspectorDocumentTest {
protected:
    // Chooses from the pull-down, so the command value has to match the item's index in that menu.
    void Create() { pane->UserAttributeActionButton()->Choose(int(Pane::UserCommand::kCreate)); }
};

// The second command finds the attribute that the first one made and selects it again instead of
// adding another. Text already typed in the name and description fields survives both, as it may
// be meant for the new attribute.
TEST_F(UserAttributeTest, CreatingTwiceMakesOneNewAttributeAndKeepsTheFieldsText) {
    pane->UserAttributeNameField()->setText("typed");
    pane->UserAttributeDescriptionField()->setText("said");
    Create();
    Create();
    EXPECT_EQ(AttributeInfo(doc.get()).AttributesFor("User"),
              (std::vector<std::string>{Pane::kNewAttribute}));
    EXPECT_EQ(pane->UserAttributeButton()->Model().Current(), Pane::kNewAttribute);
    EXPECT_EQ(pane->CurrentAttributeName(), Pane::kNewAttribute);
    EXPECT_EQ(Text(pane->UserAttributeNameField()), "typed");
    EXPECT_EQ(Text(pane->UserAttributeDescriptionField()), "said");
    // The pull-down shows its title again.
    EXPECT_EQ(pane->UserAttributeActionButton()->Model().GetCurrentItem(), 0);
}

// What is typed, what the field shows after the check, and the message beside it; an empty message
// means the name is acceptable.
struct NameCase {
    char const* typed;
    char const* shown;
    char const* message;
};

class UserAttributeNameTest : public UserAttributeTest,
                              public ::testing::WithParamInterface<NameCase> {};

// QLineEdit::setText does not emit textEdited, so the signal is sent by hand. The check runs on
// this signal and only reports, by message and text colour; the rename itself waits for
// editingFinished.
TEST_P(UserAttributeNameTest, TheTypedNameIsJudgedAsItIsTyped) {
    Create();
    pane->UserAttributeNameField()->setText(GetParam().typed);
    emit pane->UserAttributeNameField()->textEdited(GetParam().typed);
    EXPECT_EQ(Text(pane->UserAttributeNameField()), GetParam().shown);
    EXPECT_EQ(Text(pane->UserAttributeErrorField()), GetParam().message);
    QColor const expected = std::string(GetParam().message).empty() ? Qt::black : Qt::red;
    EXPECT_EQ(pane->UserAttributeNameField()->palette().color(QPalette::Text), expected);
    // Typing renames nothing.
    EXPECT_TRUE(AttributeInfo(doc.get()).HasAttribute(Pane::kNewAttribute));
}

// The attribute's own name is accepted, while another attribute's name is in use. A leading $ is
// dropped before the name is judged: "$Rating" becomes "Rating" and passes, and "$" becomes empty
// and gets the message for an empty name.
INSTANTIATE_TEST_SUITE_P(
    Codes, UserAttributeNameTest,
    ::testing::Values(NameCase{"NewAttribute", "NewAttribute", ""},
                      NameCase{"", "", "Can’t be empty"},
                      NameCase{"a b", "a b", "Can’t contain spaces"},
                      NameCase{"a\tb", "a\tb", "Can’t contain spaces"},
                      NameCase{"1st", "1st", "Must begin with an ASCII letters"},
                      NameCase{"Subtitle", "Subtitle", "Already in use"},
                      NameCase{"$Rating", "Rating", ""}, NameCase{"$", "", "Can’t be empty"}));

// The old name is taken out of a note's list and the new one added at its end, so
// "NewAttribute;Subtitle" becomes "Subtitle;Rating" and the place in the list is not kept. A note
// that does not list the attribute is left alone.
TEST_F(UserAttributeTest, ARenameRewritesTheKeyAttributesOfTheNotes) {
    Create();
    Node* a = Make("A");
    Node* b = Make("B");
    a->Set("KeyAttributes", std::string("NewAttribute;Subtitle"));
    b->Set("KeyAttributes", std::string("Badge"));
    Type(pane->UserAttributeNameField(), "$Rating");
    EXPECT_TRUE(AttributeInfo(doc.get()).HasAttribute("Rating"));
    EXPECT_FALSE(AttributeInfo(doc.get()).HasAttribute(Pane::kNewAttribute));
    EXPECT_EQ(pane->UserAttributeButton()->Model().Current(), "Rating");
    EXPECT_EQ(Value(a, "KeyAttributes"), "Subtitle;Rating");
    EXPECT_EQ(Value(b, "KeyAttributes"), "Badge");
}

// The registry may store a name otherwise than typed: the pane follows what it stored, and a
// name the registry refuses changes nothing.
TEST_F(UserAttributeTest, ARenameShowsTheStoredNameAndARefusedOneChangesNothing) {
    Create();
    // Return leaves the focus in the field.
    pane->TabView()->setCurrentIndex(int(Pane::Tab::kUser));
    pane->UserAttributeNameField()->setFocus();
    // The focus is the point of this case: the pane has to replace the typed "a-b" with the stored
    // "a_b" even in the field the user is still in.
    ASSERT_EQ(pane->View()->window()->focusWidget(), pane->UserAttributeNameField());
    Type(pane->UserAttributeNameField(), "a-b");
    EXPECT_EQ(pane->CurrentAttributeName(), "a_b");
    EXPECT_EQ(pane->UserAttributeButton()->Model().Current(), "a_b");
    EXPECT_EQ(Text(pane->UserAttributeNameField()), "a_b");
    Create();
    // This time "a-b" would be stored as "a_b", which now exists. The rename is refused, and both
    // attributes remain under their own names.
    Type(pane->UserAttributeNameField(), "a-b");
    EXPECT_EQ(pane->CurrentAttributeName(), Pane::kNewAttribute);
    EXPECT_EQ(AttributeInfo(doc.get()).AttributesFor("User"),
              (std::vector<std::string>{Pane::kNewAttribute, "a_b"}));
}

// Follows one attribute from creation to deletion. Changing the type to number enables the
// sequential box and fades out the suggested values. The key attribute box needs both an attribute
// and a selected note, so it stays disabled until a note is selected.
TEST_F(UserAttributeTest, TypeSequentialDeleteAndKeyAttribute) {
    Create();
    Type(pane->UserAttributeNameField(), "Count");
    Choose(pane->UserAttributeTypeButton(), "number");
    Attribute const* count = AttributeInfo(doc.get()).GetAttribute("Count");
    EXPECT_EQ(count->GetType(), AttributeType::kNumber);
    EXPECT_TRUE(pane->UserAttributeSequentialButton()->isEnabled());
    EXPECT_DOUBLE_EQ(Pane::FadedOpacity(pane->UserAttributeSuggestedValueField()), 0.0);
    EXPECT_FALSE(pane->UserKeyAttributeButton()->isEnabled());
    Node* a = Make("A");
    Select({a});
    EXPECT_TRUE(pane->UserKeyAttributeButton()->isEnabled());
    pane->UserKeyAttributeButton()->click();
    EXPECT_EQ(Value(a, "KeyAttributes"), "Count");
    EXPECT_TRUE(pane->UserKeyAttributeButton()->isChecked());
    // Count was the only user attribute, so nothing is left to show and the name field is
    // disabled. The Attribute pointer taken above is not used after this.
    pane->UserAttributeActionButton()->Choose(int(Pane::UserCommand::kDelete));
    EXPECT_FALSE(AttributeInfo(doc.get()).HasAttribute("Count"));
    EXPECT_FALSE(pane->UserAttributeNameField()->isEnabled());
}

// --- Colours tab ---

class ColorsTest : public InspectorDocumentTest {
protected:
    Colors& Table() { return *doc->GetColorTable(); }
    // Colours are added straight to the table here, so the pane must refresh its menu before the
    // name can be chosen from it.
    void Show(std::string const& name) {
        pane->Update();
        Choose(pane->ColorButton(), name);
    }
};

// Typing a new value makes a hidden colour visible, in the table and in the check box. Text that
// is not a colour is still stored, as BadColor, rather than leaving the old value in place.
TEST_F(ColorsTest, ChangingAHiddenColourUnhidesIt) {
    Table().Add("teal", PColor(0, 0x8080, 0x8080), true);
    Show("teal");
    EXPECT_TRUE(pane->ColorHiddenButton()->isChecked());
    Type(pane->ColorField(), "#102030");
    EXPECT_FALSE(Table().IsHidden("teal"));
    EXPECT_FALSE(pane->ColorHiddenButton()->isChecked());
    EXPECT_EQ(Text(pane->ColorField()), "#102030");
    // Another selection refreshes the pane and keeps the colour shown.
    Select({Make("A")});
    pane->Update();
    EXPECT_EQ(pane->ColorButton()->Model().Current(), "teal");
    Type(pane->ColorField(), "no colour");
    EXPECT_EQ(Table().Get("teal").AsString(), PColor::BadColor().AsString());
}

TEST_F(ColorsTest, CreateResetsNewColorAndTheMenuListsHiddenButNeverNormal) {
    pane->ColorActionButton()->Choose(int(Pane::ColorCommand::kCreate));
    EXPECT_EQ(pane->ColorButton()->Model().Current(), Pane::kNewColor);
    EXPECT_EQ(Text(pane->ColorField()), "#999999");
    // Makes the existing new colour red and hidden, so that the second create command can be seen
    // to reset both: the value returns to #999999 and the colour is visible.
    Table().Add(Pane::kNewColor, PColor(0xffff, 0, 0), true);
    pane->ColorActionButton()->Choose(int(Pane::ColorCommand::kCreate));
    EXPECT_EQ(Table().Get(Pane::kNewColor).AsString(), "#999999");
    EXPECT_FALSE(Table().IsHidden(Pane::kNewColor));
    Table().Add("secret", PColor(1, 2, 3), true);
    pane->Update();
    std::vector<std::string> const titles = Titles(pane->ColorButton()->Model());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "secret"), titles.end());
    EXPECT_EQ(std::find(titles.begin(), titles.end(), "normal"), titles.end());
}

// A taken name is refused and the field goes back to "sea", even though it has the focus. A free
// name moves the value and makes the colour visible: "sea" was hidden, "ocean" is not.
TEST_F(ColorsTest, RenameToAFreeNameMovesTheColourAndToATakenNameIsRefused) {
    Table().Add("sea", PColor(0, 0x4000, 0x8000), true);
    Table().Add("sky", PColor(0, 0, 0xffff), false);
    Show("sea");
    pane->TabView()->setCurrentIndex(int(Pane::Tab::kColors));
    pane->ColorNameField()->setFocus();
    Type(pane->ColorNameField(), "sky");
    EXPECT_TRUE(Table().Has("sea"));
    EXPECT_EQ(Table().Get("sky").AsString(), "#0000ff");
    EXPECT_EQ(Text(pane->ColorNameField()), "sea");
    Type(pane->ColorNameField(), "ocean");
    EXPECT_FALSE(Table().Has("sea"));
    // Components have 16 bits and the text shows the upper 8 of them here, so 0x4000 and 0x8000
    // read as 40 and 80.
    EXPECT_EQ(Table().Get("ocean").AsString(), "#004080");
    EXPECT_FALSE(Table().IsHidden("ocean"));
    EXPECT_EQ(pane->ColorButton()->Model().Current(), "ocean");
    pane->ColorActionButton()->Choose(int(Pane::ColorCommand::kDelete));
    EXPECT_FALSE(Table().Has("ocean"));
    EXPECT_EQ(pane->ColorButton()->Model().Current(), "");
}

// --- Link types tab ---

class LinkTypesTest : public InspectorDocumentTest {
protected:
    LinkTypes& Types() { return *doc->GetLinkTypes(); }
    // Adds a visible type whose label equals its name, with no style bits set. The tests below
    // start from this state when they flip a style or the visibility.
    void AddType(std::string const& name) {
        Types().Add(LinkType(name, name, PColor::Black(), "#000000", LinkType::Visibility::kVisible,
                             LinkType::LabelShown::kShown, LinkStyle(0)));
    }
    void Show(std::string const& name) {
        pane->Update();
        Choose(pane->LinkTypeButton(), name);
    }
    // Reads item 1 of the pull-down, the delete command, whose title changes with the selected
    // type.
    std::string DeleteTitle() { return pane->LinkActionButton()->Model().GetString(1); }
};

// A style click stores the type again, and the menu must still stand on "b" afterwards and not
// fall back to its first entry. Deleting the type does move it to item 0.
TEST_F(LinkTypesTest, TheSelectionIsKeptAndTheDeleteCommandNamesIt) {
    AddType("a");
    AddType("b");
    Show("b");
    EXPECT_EQ(DeleteTitle(), "Delete \u201cb\u201d");
    pane->LinkBoldButton()->click();
    EXPECT_TRUE(Types().Get("b", false).Style().IsBold());
    EXPECT_EQ(pane->LinkTypeButton()->Model().Current(), "b");
    pane->LinkActionButton()->Choose(int(Pane::LinkCommand::kDelete));
    EXPECT_FALSE(Types().Has("b"));
    EXPECT_EQ(pane->LinkTypeButton()->Model().GetCurrentItem(), 0);
}

// The first half spoils the new type with a dashed style and another label, and a second create
// command restores both. Committing a new name then replaces the old entry and sets the label to
// that name as well.
TEST_F(LinkTypesTest, CreateResetsNewLinkAndRenameSetsTheLabel) {
    pane->LinkActionButton()->Choose(int(Pane::LinkCommand::kCreate));
    EXPECT_EQ(pane->LinkTypeButton()->Model().Current(), Pane::kNewLink);
    pane->LinkDashedButton()->click();
    Type(pane->LinkLabelField(), "other");
    pane->LinkActionButton()->Choose(int(Pane::LinkCommand::kCreate));
    LinkType const reset = Types().Get(Pane::kNewLink, false);
    EXPECT_EQ(reset.Label(), Pane::kNewLink);
    EXPECT_FALSE(reset.Style().IsDashed());
    Type(pane->LinkNameField(), "supports");
    EXPECT_FALSE(Types().Has(Pane::kNewLink));
    EXPECT_EQ(Types().Get("supports", false).Label(), "supports");
    EXPECT_EQ(pane->LinkTypeButton()->Model().Current(), "supports");
}

// Renaming onto another type's name would silently replace it: refused, as the colours tab does.
TEST_F(LinkTypesTest, RenameToATakenNameIsRefused) {
    AddType("a");
    AddType("b");
    // Adding under a name already held replaces that type, so "b" now has the label "kept". If the
    // refused rename went through, the label would be a different one.
    Types().Add(LinkType("b", "kept", PColor::Black(), "#000000", LinkType::Visibility::kVisible,
                         LinkType::LabelShown::kShown, LinkStyle(0)));
    Show("a");
    Type(pane->LinkNameField(), "b");
    EXPECT_TRUE(Types().Has("a"));
    EXPECT_EQ(Types().Get("b", false).Label(), "kept");
    EXPECT_EQ(Text(pane->LinkNameField()), "a");
}

// Another control can be used while a name is typed but not committed. With the free name "c", the
// change goes to a new type of that name, and "a" stays visible. With "b", which is taken, the
// change goes to "a", the type being shown.
TEST_F(LinkTypesTest, AnUncommittedNameStoresACopyUnlessAnotherTypeHoldsIt) {
    AddType("a");
    AddType("b");
    Show("a");
    pane->LinkNameField()->setText("c");
    pane->LinkVisibleButton()->click();
    EXPECT_TRUE(Types().Has("a"));
    EXPECT_TRUE(Types().Get("a", false).Visible());
    EXPECT_FALSE(Types().Get("c", false).Visible());
    // A name another type holds: the change goes to the type shown, the other stays.
    Show("a");
    pane->LinkNameField()->setText("b");
    pane->LinkVisibleButton()->click();
    EXPECT_FALSE(Types().Get("a", false).Visible());
    EXPECT_TRUE(Types().Get("b", false).Visible());
    EXPECT_EQ(Types().Get("b", false).Name(), "b");
}

// Deleting unused types spares the required ones, and for those the pane closes both the name
// field and the delete command.
TEST_F(LinkTypesTest, RequiredTypesSurviveDeletionAndCannotBeRenamed) {
    ASSERT_TRUE(Types().Has("prototype"));
    AddType("unused");
    pane->LinkActionButton()->Choose(int(Pane::LinkCommand::kDeleteUnused));
    EXPECT_FALSE(Types().Has("unused"));
    EXPECT_TRUE(Types().Has("prototype"));
    Show("prototype");
    EXPECT_TRUE(pane->LinkNameField()->isReadOnly());
    EXPECT_FALSE(pane->LinkActionButton()->Model().IsEnabled(int(Pane::LinkCommand::kDelete)));
    // The menu item is disabled, so the handler is called directly. It has to refuse by itself,
    // and the same goes for RenameLinkType below, since setText works on a read-only field.
    pane->LinkMenu(int(Pane::LinkCommand::kDelete));
    EXPECT_TRUE(Types().Has("prototype"));
    pane->LinkNameField()->setText("renamed");
    pane->RenameLinkType();
    EXPECT_TRUE(Types().Has("prototype"));
    EXPECT_FALSE(Types().Has("renamed"));
}

// --- Stamps tab ---

class StampsTest : public InspectorDocumentTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, because an inspector rebuilds menus with the services it was
        // made with.
        services.stampMenus = [this](Hypertext*) { ++menus; };
        InspectorDocumentTest::SetUp();
        // The owner gets empty services of its own, so the rebuilds counted here come by way of
        // the inspector.
        owner = PlxDocument::Create(DocumentServices{});
        doc->SetDocument(owner);
        // The document reaches its Stamps menus through the one inspector.
        DocumentInspector::SetShared(inspector.get());
    }
    // Undoes SetUp from the end: the shared pointer is cleared and the Hypertext let go of its
    // owner before either the owner or the inspector goes away.
    void TearDown() override {
        DocumentInspector::SetShared(nullptr);
        doc->SetDocument(nullptr);
        owner.reset();
        InspectorDocumentTest::TearDown();
    }
    platform::CellTable* Table() { return pane->StampTable(); }
    void SelectRow(int row) { Table()->SelectRowIndexes({row}, platform::ExtendSelection::kNo); }
    // Performs a drop as if rows had been dragged. The rows travel in the encoded form the table
    // expects, and fromTable false leaves out the source, as for a drag that began somewhere else.
    bool Drop(std::vector<int> const& rows, platform::DropOperation operation, int row,
              bool fromTable = true) {
        QMimeData data;
        data.setData(StampRows::kDragType, QByteArray::fromStdString(StampRows::Encode(rows)));
        return Table()->PerformDrop({&data, fromTable ? Table() : nullptr, row, operation});
    }

    std::shared_ptr<PlxDocument> owner;
    int menus = 0;
};

// While a new stamp is selected, pressing again adds nothing. With the selection cleared each
// press adds one, which makes three stamps, and the newest is selected in row 2.
TEST_F(StampsTest, AddingTwiceAddsOneNewStampWhileItIsSelectedAndOneEachWithout) {
    pane->AddStamp();
    pane->AddStamp();
    EXPECT_EQ(StampNames(), (std::vector<std::string>{Stamp::kNewStampName}));
    EXPECT_EQ(Table()->SelectedRow(), 0);
    EXPECT_TRUE(pane->StampName()->isEnabled());
    Table()->DeselectAll();
    pane->AddStamp();
    Table()->DeselectAll();
    pane->AddStamp();
    EXPECT_EQ(StampNames().size(), 3u);
    EXPECT_EQ(Table()->SelectedRow(), 2);
    // The second press stored the action field into the selected stamp first.
    EXPECT_EQ(menus, 5);
}

// The action is set without Return, so it has not been stored when the button is pressed. AddStamp
// must store it into row 0 before the selection moves to the new stamp, or the text would be lost.
TEST_F(StampsTest, AddingKeepsTheActionBeingTyped) {
    SetStamps({"Redden"});
    SelectRow(0);
    EXPECT_EQ(Text(pane->StampName()), "Redden");
    pane->StampAction()->setText("$Color=\"red\"");
    pane->AddStamp();
    EXPECT_EQ(doc->GetStamps()->Get(0).GetAction(), "$Color=\"red\"");
    EXPECT_EQ(StampNames(), (std::vector<std::string>{"Redden", Stamp::kNewStampName}));
    EXPECT_EQ(Table()->SelectedRow(), 1);
}

TEST_F(StampsTest, RenameActionApplyAndDeleteEachRebuildTheMenu) {
    SetStamps({"one"});
    SelectRow(0);
    Type(pane->StampName(), "Redden");
    Type(pane->StampAction(), "$Color=\"red\"");
    EXPECT_EQ(doc->GetStamps()->Get(0), Stamp("Redden", "$Color=\"red\""));
    EXPECT_EQ(pane->StampNameAt(0), "Redden");
    // One rebuild for the name and one for the action. Applying and deleting below bring the count
    // to at least 4.
    EXPECT_EQ(menus, 2);
    Node* a = Make("A");
    Select({a});
    // The row is selected again after the note selection changes, as PerformStamp works on the
    // selected row.
    SelectRow(0);
    pane->PerformStamp();
    EXPECT_EQ(Value(a, "Color"), "red");
    EXPECT_EQ(undo.UndoCount(), 0u);
    pane->DeleteStamp();
    EXPECT_TRUE(StampNames().empty());
    EXPECT_GE(menus, 4);
    EXPECT_FALSE(pane->StampName()->isEnabled());
}

// The document rebuilds its Stamps menus through the one inspector, with what that inspector was
// made with: another inspector in its place uses its own, and one made without rebuilds none.
TEST_F(StampsTest, TheMenusAreRebuiltThroughTheSharedInspectorsOwnServices) {
    int others = 0;
    InspectorServices their;
    their.stampMenus = [&others](Hypertext*) { ++others; };
    InspectorController other(their);
    InspectorController none;
    owner->StampsHaveChanged();
    DocumentInspector::SetShared(&other);
    owner->StampsHaveChanged();
    DocumentInspector::SetShared(&none);
    owner->StampsHaveChanged();
    // Put back before the two local inspectors are destroyed at the end of the body, so the shared
    // pointer does not outlast what it points to.
    DocumentInspector::SetShared(inspector.get());
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(others, 1);
}

// Both handlers refuse while the name field is empty, so the changed action is not stored either,
// and no menu is rebuilt.
TEST_F(StampsTest, AnEmptyNameStoresNeitherNameNorAction) {
    SetStamps({"one"});
    SelectRow(0);
    pane->StampName()->setText("");
    pane->StampAction()->setText("$Checked=false");
    pane->ActionForSelectedStamp();
    pane->RenameSelectedStamp();
    EXPECT_EQ(doc->GetStamps()->Get(0), Stamp("one", "$Checked=true"));
    EXPECT_EQ(menus, 0);
}

// The row to delete, the names left, and the stamp that should then be shown. label serves only to
// name the case in the test output.
struct DeleteCase {
    char const* label;
    int row;
    std::vector<std::string> names;
    // The stamp the fields show afterwards; none when the selection went.
    char const* shown;
};

class StampDeleteTest : public StampsTest, public ::testing::WithParamInterface<DeleteCase> {
protected:
    // Each stamp has an action built from its own name, such as $Name="a", so a field left over
    // from another stamp shows up at once.
    void SetUp() override {
        StampsTest::SetUp();
        StampList list;
        for (char const* name : {"a", "b", "c"})
            list.Add(Stamp(name, std::string("$Name=\"") + name + "\""));
        doc->SetStamps(&list);
        pane->Update();
    }
};

// Departure: the selection keeps its row number, and the fields now show the stamp in that row
// (they kept the deleted one's name and action, and the next edit wrote them over that stamp).
TEST_P(StampDeleteTest, TheFieldsShowTheStampNowSelected) {
    DeleteCase const& c = GetParam();
    SelectRow(c.row);
    pane->DeleteStamp();
    EXPECT_EQ(StampNames(), c.names);
    std::string const shown = c.shown;
    EXPECT_EQ(Text(pane->StampName()), shown);
    EXPECT_EQ(Text(pane->StampAction()), shown.empty() ? "" : "$Name=\"" + shown + "\"");
    EXPECT_EQ(pane->StampName()->isEnabled(), !shown.empty());
    // With the last row deleted no stamp is selected, so there is nothing left to edit.
    if (shown.empty()) return;
    // Return in the name field and an action typed change only the stamp shown.
    Type(pane->StampName(), Text(pane->StampName()));
    pane->StampAction()->setText("$Checked=true");
    pane->ActionForSelectedStamp();
    EXPECT_EQ(StampNames(), c.names);
    EXPECT_EQ(doc->GetStamps()->Get(Table()->SelectedRow()), Stamp(shown, "$Checked=true"));
}

// Deleting row 0 or 1 brings the next stamp up into the same row: a goes and b is shown, or b goes
// and c is shown. Row 2 has no successor, so the selection goes and the fields are empty.
INSTANTIATE_TEST_SUITE_P(Rows, StampDeleteTest,
                         ::testing::Values(DeleteCase{"first", 0, {"b", "c"}, "b"},
                                           DeleteCase{"middle", 1, {"a", "c"}, "c"},
                                           DeleteCase{"last", 2, {"a", "b"}, ""}),
                         test::CaseName());

// Departure: the same after stamps are dragged to another place.
TEST_F(StampDeleteTest, AfterAMoveTheFieldsShowTheStampNowSelected) {
    SelectRow(0);
    ASSERT_TRUE(Drop({0}, platform::DropOperation::kOn, 1));
    EXPECT_EQ(StampNames(), (std::vector<std::string>{"b", "a", "c"}));
    int const row = Table()->SelectedRow();
    EXPECT_EQ(Text(pane->StampName()), row >= 0 ? pane->StampNameAt(row) : "");
}

// The dragged rows, where they are dropped, and the names in their order afterwards.
struct DropCase {
    std::vector<int> rows;
    platform::DropOperation operation;
    int row;
    std::vector<std::string> order;
};

class StampDropTest : public StampsTest, public ::testing::WithParamInterface<DropCase> {};

// An accepted drop rebuilds the menus exactly once however many rows move, and also when the order
// comes out the same. The count is compared with its value just before the drop.
TEST_P(StampDropTest, DraggedRowsMoveAsOneBlockBeforeTheTarget) {
    SetStamps({"a", "b", "c", "d"});
    int const before = menus;
    EXPECT_TRUE(Drop(GetParam().rows, GetParam().operation, GetParam().row));
    EXPECT_EQ(StampNames(), GetParam().order);
    EXPECT_EQ(pane->StampNameAt(0), GetParam().order.front());
    EXPECT_EQ(menus, before + 1);
}

using platform::DropOperation;
// kAbove r inserts before row r, and kOn r before row r + 1, both counted in the list as it was
// before the move. Rows 0 and 2 dropped on 3 go before position 4: b and d remain, a and c follow,
// giving b, d, a, c. Above row 4 means the end of the four stamps.
INSTANTIATE_TEST_SUITE_P(
    Orders, StampDropTest,
    ::testing::Values(DropCase{{0}, DropOperation::kOn, 2, {"b", "c", "a", "d"}},
                      DropCase{{0}, DropOperation::kAbove, 2, {"b", "a", "c", "d"}},
                      DropCase{{3}, DropOperation::kAbove, 4, {"a", "b", "c", "d"}},
                      DropCase{{0, 1}, DropOperation::kAbove, 4, {"c", "d", "a", "b"}},
                      DropCase{{0, 2}, DropOperation::kOn, 3, {"b", "d", "a", "c"}},
                      DropCase{{2, 3}, DropOperation::kAbove, 0, {"c", "d", "a", "b"}},
                      // The target inside the block: the block stays where it is.
                      DropCase{{1, 2}, DropOperation::kOn, 1, {"a", "b", "c", "d"}}));

// A drop must come from this table and carry only valid row numbers. The first drop has good data
// but no source. Among the others, "4" is one past the last of four rows, and the longest is too
// large for an integer. A refusal changes neither the order nor the menus.
TEST_F(StampsTest, DropsFromElsewhereOrWithBadRowsAreRefused) {
    SetStamps({"a", "b", "c", "d"});
    EXPECT_FALSE(Drop({0}, DropOperation::kOn, 2, /*fromTable=*/false));
    for (char const* bad : {"", "x", "0,,1", "4", "-1", "1;2", "99999999999999999999"}) {
        QMimeData data;
        data.setData(StampRows::kDragType, QByteArray(bad));
        EXPECT_FALSE(Table()->PerformDrop({&data, Table(), 1, DropOperation::kAbove})) << bad;
    }
    EXPECT_EQ(StampNames(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(menus, 0);
}

// Pressing on row 3, which belongs to the selection, drags rows 1 and 3 together. Pressing on row
// 0, which does not, drags that row alone and ignores the selection.
TEST_F(StampsTest, ADragCarriesTheSelectionWhenThePressedRowIsInIt) {
    SetStamps({"a", "b", "c", "d"});
    Table()->SelectRowIndexes({1, 3}, platform::ExtendSelection::kNo);
    auto carried = pane->PasteboardWriterForRow(*Table(), 3);
    EXPECT_EQ(carried->data(StampRows::kDragType).toStdString(), "1,3");
    carried = pane->PasteboardWriterForRow(*Table(), 0);
    EXPECT_EQ(carried->data(StampRows::kDragType).toStdString(), "0");
}

// A text and the rows it stands for. nullopt means the whole text is refused, not only the bad
// entry.
struct DecodeCase {
    char const* text;
    std::optional<std::vector<int>> rows;
};

class StampRowsDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// The 4 is the number of rows in the list, so 0 to 3 are the valid entries.
TEST_P(StampRowsDecodeTest, ReadsOnlyRowNumbersOfTheList) {
    EXPECT_EQ(StampRows::Decode(GetParam().text, 4), GetParam().rows);
}

// The result is sorted and free of repeats: "3,0,3" gives 0 and 3. Empty entries and spaces are
// refused. The last text is 2 to the power 64 plus 1, which would wrap round to the valid row 1 in
// unsigned 64-bit arithmetic, so overflow has to be noticed while reading.
INSTANTIATE_TEST_SUITE_P(
    Texts, StampRowsDecodeTest,
    ::testing::Values(DecodeCase{"0,2", std::vector<int>{0, 2}},
                      DecodeCase{"3,0,3", std::vector<int>{0, 3}}, DecodeCase{"", std::nullopt},
                      DecodeCase{",", std::nullopt}, DecodeCase{"1,", std::nullopt},
                      DecodeCase{"4", std::nullopt}, DecodeCase{" 1", std::nullopt},
                      DecodeCase{"18446744073709551617", std::nullopt}));

}  // namespace
}  // namespace plx
