/*
 * Drives the HTML pane through its Qt widgets and checks what lands in the notes, the document's
 * preferences and its macro list. A typical test sets attributes on notes a and b, selects them
 * and refreshes the pane with SelectAndShow, then clicks, types or chooses and reads the
 * attributes back. The pane is made by the test class beside the base fixture's inspector, with a
 * fake folder panel whose answer and record live in the test. One parameterised suite covers the
 * markup pairs, and the picture tests compare painted tabs with stored images.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InspectorFixture.h"
#include "document/MacroList.h"
#include "document/Prefs.h"
#include "export/ExportChooser.h"
#include "inspectors/InspectorHTMLController.h"
#include "model/HypertextFacade.h"
#include "model/NodeText.h"
#include "platform/qt/PopUpButton.h"
#include "support/PixelCompare.h"

namespace plx {
namespace {

using MarkupPair = InspectorHTMLController::MarkupPair;

// Answers the folder panel as the test says, and keeps what it was asked.
class FakeFolderChooser : public ExportChooser {
public:
    // The pane takes ownership of the chooser, so the test keeps no handle to it. The references
    // let the test change the answer between clicks and read the record afterwards; both objects
    // must outlive the pane.
    explicit FakeFolderChooser(std::optional<SFile>& answer, std::vector<std::string>& starts)
        : answer_(answer), starts_(starts) {}
    std::optional<SFile> ChooseFolder(std::string const&, std::string const&,
                                      SFile const& start) override {
        // Only the start folder is kept; the two strings of the request are ignored.
        starts_.push_back(start.UnixPath());
        // An empty optional plays the part of a cancelled panel.
        return answer_;
    }
    std::optional<SFile> ChooseFile(std::string const&, std::string const&, std::string const&,
                                    SFile const&) override {
        // Files are not asked for in these tests, so this answers like a cancel and records
        // nothing.
        return std::nullopt;
    }

private:
    std::optional<SFile>& answer_;
    std::vector<std::string>& starts_;
};

class InspectorHTMLPaneTest : public test::InspectorFixture {
protected:
    // The base SetUp runs first because it makes the inspector and the document whose raw pointers
    // the pane is given here.
    void SetUp() override {
        InspectorFixture::SetUp();
        pane = std::make_unique<InspectorHTMLController>(
            std::make_unique<FakeFolderChooser>(folderAnswer, folderStarts));
        pane->SetInspector(inspector.get());
        pane->SetHypertext(doc.get());
        a = Make("A");
        b = Make("B");
    }
    void TearDown() override {
        // The pane goes first, while the inspector and document it was handed are still alive; the
        // base TearDown then destroys the inspector.
        pane.reset();
        InspectorFixture::TearDown();
    }
    // Select refreshes the inspector, but this pane was made by the test and not by the inspector,
    // so it gets its own Update once the selection is in place.
    void SelectAndShow(std::initializer_list<Node*> notes) {
        Select(notes);
        pane->Update();
    }
    // Typing ends with Return: the field acts once.
    static void Type(QLineEdit* field, std::string const& text) {
        // QLineEdit::setText clears the modified flag, so the flag is set after it. Without the
        // flag the field would take the signal as an edit that changed nothing and would not act.
        field->setText(QString::fromStdString(text));
        field->setModified(true);
        emit field->editingFinished();
    }
    // QCheckBox::click toggles the box and emits its signals as a mouse click would, but does
    // nothing on a disabled box.
    static void Click(QCheckBox* box) { box->click(); }
    MacroList& Macros() { return *HypertextFacade(doc.get()).GetMacros(); }
    // Asks the pop-up's model, so it tells which macro the pane shows, whatever the macro list
    // holds.
    std::string ShownMacro() const { return pane->MacroButton()->Model().Current(); }

    // Left empty it means cancel. Declared before the pane, as is folderStarts, so both outlive
    // the chooser that refers to them.
    std::optional<SFile> folderAnswer;
    std::vector<std::string> folderStarts;
    std::unique_ptr<InspectorHTMLController> pane;
    Node* a = nullptr;
    Node* b = nullptr;
};

TEST_F(InspectorHTMLPaneTest, CheckBoxesFollowTheirOwnRuleOverMixedNotes) {
    // Only b is kept out and only b exports its children, so each of these two boxes faces one
    // note for and one against. Both notes have markup text off, so that box has no mix to settle.
    b->SetBoolean("HTMLDontExport", true);
    b->SetBoolean("HTMLExportChildren", true);
    b->SetBoolean("HTMLMarkupText", false);
    a->SetBoolean("HTMLMarkupText", false);
    SelectAndShow({a, b});
    // One note kept out turns the export box off; one exporting its children turns that on.
    EXPECT_FALSE(pane->ExportButton()->isChecked());
    EXPECT_TRUE(pane->ExportChildrenButton()->isChecked());
    EXPECT_FALSE(pane->MarkupTextButton()->isChecked());
    EXPECT_TRUE(pane->ExportButton()->isEnabled());

    // Checking the box exports both; the inspector closing stops no click.
    inspector->Inspect();
    // SetUp already called Inspect once; this second call starts the closing. The assertion stops
    // the test here if it did not, since the clicks below would then prove nothing about closing.
    ASSERT_TRUE(pane->IsClosing());
    // The box stands for the opposite of its attribute: it was unchecked because b had
    // HTMLDontExport on, so one click checks it and stores false on both notes.
    Click(pane->ExportButton());
    EXPECT_FALSE(NodeFacade(a).GetBoolean("HTMLDontExport"));
    EXPECT_FALSE(NodeFacade(b).GetBoolean("HTMLDontExport"));
    Click(pane->QuoteHTMLButton());
    EXPECT_TRUE(NodeFacade(a).GetBoolean("HTMLQuoteHTML"));
    EXPECT_TRUE(NodeFacade(b).GetBoolean("HTMLQuoteHTML"));
    // Not undoable.
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(InspectorHTMLPaneTest, NothingSelectedShowsEmptyDisabledControls) {
    // The pane is first filled from a real note, so that the empty fields checked later show a
    // clearing and not merely a pane that was never filled.
    a->Set("HTMLParagraphStart", std::string("<p class=x>"));
    SelectAndShow({a});
    EXPECT_EQ(pane->OpenField(MarkupPair::kParagraph)->text(), "<p class=x>");
    EXPECT_FALSE(pane->ExportFolderButton()->text().isEmpty());
    SelectAndShow({});
    // Walks the pairs by number, so the enum values must run from 0 to kMarkupPairs - 1 without
    // gaps. The index is printed on failure to tell which pair kept its text.
    for (int i = 0; i < InspectorHTMLController::kMarkupPairs; ++i) {
        EXPECT_TRUE(pane->OpenField(MarkupPair(i))->text().isEmpty()) << i;
        EXPECT_TRUE(pane->CloseField(MarkupPair(i))->text().isEmpty()) << i;
    }
    EXPECT_TRUE(pane->FileNameField()->text().isEmpty());
    // With no notes there is none kept out, so the export box reads checked even though it is
    // disabled; the other three boxes read unchecked.
    EXPECT_TRUE(pane->ExportButton()->isChecked());
    for (QCheckBox* box : {pane->ExportButton(), pane->ExportChildrenButton(),
                           pane->MarkupTextButton(), pane->QuoteHTMLButton()})
        EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(pane->ExportChildrenButton()->isChecked());
    EXPECT_FALSE(pane->MarkupTextButton()->isChecked());
    EXPECT_FALSE(pane->QuoteHTMLButton()->isChecked());
    EXPECT_FALSE(pane->FileNameField()->isEnabled());
    EXPECT_FALSE(pane->FileExtensionField()->isEnabled());
    EXPECT_TRUE(pane->ExportFolderButton()->text().isEmpty());
    // The document is there: its folder can still be chosen.
    EXPECT_TRUE(pane->ExportFolderButton()->isEnabled());
}

TEST_F(InspectorHTMLPaneTest, TheFileNameIsSharedButWrittenToTheFirstNoteOnly) {
    // Equal names on both notes are what makes the field show one; after typing, a holds "front"
    // and b still holds "same".
    a->Set("HTMLExportFileName", std::string("same"));
    b->Set("HTMLExportFileName", std::string("same"));
    SelectAndShow({a, b});
    EXPECT_EQ(pane->FileNameField()->text(), "same");
    Type(pane->FileNameField(), "front");
    EXPECT_EQ(Value(a, "HTMLExportFileName"), "front");
    EXPECT_EQ(Value(b, "HTMLExportFileName"), "same");
    // The extension goes to every note.
    Type(pane->FileExtensionField(), ".xhtml");
    EXPECT_EQ(Value(a, "HTMLExportExtension"), ".xhtml");
    EXPECT_EQ(Value(b, "HTMLExportExtension"), ".xhtml");
}

TEST_F(InspectorHTMLPaneTest, NoTextEditActsWhileTheInspectorCloses) {
    SelectAndShow({a, b});
    // The extension was not set by this test, so its present value is read first and the check is
    // that it stays the same.
    std::string const before = Value(a, "HTMLExportExtension");
    inspector->Inspect();
    ASSERT_TRUE(pane->IsClosing());
    // Unlike the check boxes, which still act during closing, text fields must ignore an edit that
    // finishes now. One attribute field and one markup field are tried.
    Type(pane->FileExtensionField(), ".late");
    Type(pane->OpenField(MarkupPair::kBold), "<b class=late>");
    EXPECT_EQ(Value(a, "HTMLExportExtension"), before);
    EXPECT_NE(Value(a, "HTMLBoldStart"), "<b class=late>");
}

TEST_F(InspectorHTMLPaneTest, TheTemplateMenuIsTheFirstNotesAndAChoiceSetsEveryNote) {
    // The templates are made and flagged before SelectAndShow, so they exist when the refresh
    // fills the menu. Entries are the notes' paths, as in "/Templates/page", after the fixed first
    // entry.
    Node* templates = Make("Templates");
    Node* page = Make("page", templates);
    page->SetBoolean("IsTemplate", true);
    Node* item = Make("item", templates);
    item->SetBoolean("IsTemplate", true);
    a->Set("HTMLExportTemplate", std::string("/Templates/item"));
    b->Set("HTMLExportTemplate", std::string("/Templates/page"));
    SelectAndShow({a, b});
    SMenu& menu = pane->TemplateButton()->Model();
    EXPECT_EQ(menu.GetString(0), "none");
    EXPECT_EQ(menu.Current(), "/Templates/item");
    // The index is looked up by path, so the test does not depend on the order of the templates in
    // the menu. The choice overwrites a's differing value as well as b's.
    pane->TemplateButton()->Choose(menu.IndexOf("/Templates/page"));
    EXPECT_EQ(Value(a, "HTMLExportTemplate"), "/Templates/page");
    EXPECT_EQ(Value(b, "HTMLExportTemplate"), "/Templates/page");
    // "none" is stored as it reads.
    pane->TemplateButton()->Choose(0);
    EXPECT_EQ(Value(b, "HTMLExportTemplate"), "none");
    // With nothing selected the pop-up keeps its items.
    int const count = menu.GetCount();
    // The menu reference taken earlier is still the pop-up's own model, so the count compared here
    // is the one after the refresh.
    SelectAndShow({});
    EXPECT_EQ(menu.GetCount(), count);
}

// Adds the pair as a parameter to the pane fixture, so the test below gets a fresh document,
// inspector and pane for each pair.
class InspectorHTMLMarkupTest : public InspectorHTMLPaneTest,
                                public ::testing::WithParamInterface<MarkupPair> {};

// Each pair: differing values show as empty; the opening field writes the start attribute and the
// closing field the end attribute, on every selected note.
TEST_P(InspectorHTMLMarkupTest, EachFieldWritesItsOwnAttributeToEveryNote) {
    MarkupPair const pair = GetParam();
    // The flag picks the side: false names the attribute of the opening field, true that of the
    // closing field.
    char const* start = InspectorHTMLController::MarkupAttribute(pair, false);
    char const* end = InspectorHTMLController::MarkupAttribute(pair, true);
    a->Set(start, std::string("<a-one>"));
    b->Set(start, std::string("<b-one>"));
    a->Set(end, std::string("</same>"));
    b->Set(end, std::string("</same>"));
    SelectAndShow({a, b});
    // The start values "<a-one>" and "<b-one>" differ, so the opening field is empty; the end
    // values agree and are shown. Typing then replaces both start values, and the end value must
    // survive it.
    EXPECT_TRUE(pane->OpenField(pair)->text().isEmpty());
    EXPECT_EQ(pane->CloseField(pair)->text(), "</same>");
    Type(pane->OpenField(pair), "<open>");
    EXPECT_EQ(Value(a, start), "<open>");
    EXPECT_EQ(Value(b, start), "<open>");
    EXPECT_EQ(Value(a, end), "</same>");
    Type(pane->CloseField(pair), "</close>");
    EXPECT_EQ(Value(a, end), "</close>");
    EXPECT_EQ(Value(b, end), "</close>");
    EXPECT_EQ(Value(b, start), "<open>");
}

// The pairs are listed by hand, so a pair added to the enum is not tested until it is added here.
INSTANTIATE_TEST_SUITE_P(Pairs, InspectorHTMLMarkupTest,
                         ::testing::Values(MarkupPair::kFirstParagraph, MarkupPair::kParagraph,
                                           MarkupPair::kIndentedParagraph, MarkupPair::kBeforeAfter,
                                           MarkupPair::kBold, MarkupPair::kItalic,
                                           MarkupPair::kUnderline, MarkupPair::kStrike,
                                           MarkupPair::kUnorderedList, MarkupPair::kOrderedList,
                                           MarkupPair::kListItem));

// The suite above asks MarkupAttribute for its names and would not notice a wrong one used
// consistently. These literals pin names that do not follow from the enum, such as HTMLListStart
// for the unordered list.
TEST(InspectorHTMLMarkupAttributes, BeforeAndAfterAreTheirOwnPair) {
    EXPECT_STREQ(InspectorHTMLController::MarkupAttribute(MarkupPair::kBeforeAfter, false),
                 "HTMLExportBefore");
    EXPECT_STREQ(InspectorHTMLController::MarkupAttribute(MarkupPair::kBeforeAfter, true),
                 "HTMLExportAfter");
    EXPECT_STREQ(InspectorHTMLController::MarkupAttribute(MarkupPair::kUnorderedList, false),
                 "HTMLListStart");
    EXPECT_STREQ(InspectorHTMLController::MarkupAttribute(MarkupPair::kOrderedList, true),
                 "HTMLOrderedListEnd");
}

TEST_F(InspectorHTMLPaneTest, TheExportFolderIsChosenFromTheCurrentOneAndCancelChangesNothing) {
    std::string const folder = ::testing::TempDir() + "plx-html-pane-export";
    ASSERT_TRUE(SFile(folder).CreateDirectory());
    SelectAndShow({a});
    // The answer must be in place before the click, because the chooser reads it during the click.
    // The button then shows the last part of the path, not the whole of it.
    folderAnswer = SFile(folder);
    pane->ExportFolderButton()->click();
    EXPECT_EQ(pane->ExportFolderButton()->text(), "plx-html-pane-export");
    EXPECT_EQ(doc->GetPreferences()->GetExportFolder(), SFile(folder));
    EXPECT_EQ(pane->ExportFolderLabel(), "plx-html-pane-export");
    // Asked again, the panel starts there; a cancel leaves the folder.
    folderAnswer.reset();
    pane->ExportFolderButton()->click();
    // Both clicks must have asked, including the one that was cancelled. The second entry is
    // compared as an SFile, not as text.
    ASSERT_EQ(folderStarts.size(), 2u);
    EXPECT_EQ(SFile(folderStarts[1]), SFile(folder));
    EXPECT_EQ(doc->GetPreferences()->GetExportFolder(), SFile(folder));
    SFile(folder).Delete();
}

TEST_F(InspectorHTMLPaneTest, MacrosAreMadeRenamedAndDeleted) {
    // Macros are added before the refresh, which then shows the first name, "greet".
    Macros().Add("greet", "Hello, $1!");
    Macros().Add("zeta", "z");
    SelectAndShow({a});
    EXPECT_EQ(ShownMacro(), "greet");
    EXPECT_EQ(pane->MacroText()->text(), "Hello, $1!");

    // Made twice: one empty "newMacro", shown.
    pane->CreateMacro();
    // Gives the new macro some text, so that the second CreateMacro can be seen to empty it. It
    // reuses the name, which leaves three macros: greet, newMacro and zeta.
    Type(pane->MacroText(), "filled");
    pane->CreateMacro();
    EXPECT_EQ(Macros().size(), 3u);
    EXPECT_EQ(Macros().Get("newMacro"), "");
    EXPECT_EQ(ShownMacro(), "newMacro");
    EXPECT_EQ(pane->MacroName()->text(), "newMacro");

    // Its own name again changes nothing; a new one keeps the text under it.
    Type(pane->MacroText(), "text of it");
    Type(pane->MacroName(), "newMacro");
    // Names come back in sorted order, so the renamed macro is expected between "greet" and "zeta"
    // again.
    EXPECT_EQ(Macros().Names(), (std::vector<std::string>{"greet", "newMacro", "zeta"}));
    Type(pane->MacroName(), "hello");
    EXPECT_EQ(Macros().Names(), (std::vector<std::string>{"greet", "hello", "zeta"}));
    EXPECT_EQ(Macros().Get("hello"), "text of it");
    EXPECT_EQ(ShownMacro(), "hello");

    // Deleting shows the second macro that is left.
    pane->DeleteMacro();
    // With "hello" gone, "greet" and "zeta" are left, and the second of them is shown.
    EXPECT_EQ(Macros().Names(), (std::vector<std::string>{"greet", "zeta"}));
    EXPECT_EQ(ShownMacro(), "zeta");
    EXPECT_EQ(pane->MacroText()->text(), "z");
    // Two more deletions empty the list, so the pane must also find a macro to show when just one
    // is left. After the last one both fields are blank.
    pane->DeleteMacro();
    pane->DeleteMacro();
    EXPECT_EQ(Macros().size(), 0u);
    EXPECT_TRUE(pane->MacroName()->text().isEmpty());
    EXPECT_TRUE(pane->MacroText()->text().isEmpty());
}

// A macro called "-" is a macro, not a line in the pop-up.
TEST_F(InspectorHTMLPaneTest, AMacroNamedLikeASeparatorIsListed) {
    Macros().Add("-", "dash");
    SelectAndShow({a});
    EXPECT_EQ(ShownMacro(), "-");
    EXPECT_EQ(pane->MacroText()->text(), "dash");
}

// The pane as the user sees it, painted offscreen at a fixed size and compared with pictures
// under tests/fixtures/inspectors: the export tab of a note with a template and a file name, and
// the markup tab of two notes whose paragraph markup differs.
class InspectorHTMLPicturesTest : public InspectorHTMLPaneTest {
protected:
    QImage Picture(InspectorHTMLController::Tab tab) {
        // The enum value serves as the tab index, so the order of Tab must match the order of the
        // tabs in the view.
        pane->TabView()->setCurrentIndex(static_cast<int>(tab));
        QWidget* view = pane->View();
        // The comparison is by pixels, so the size is fixed before the view is shown and painted.
        view->setFixedSize(420, 460);
        view->show();
        return view->grab().toImage();
    }
};

TEST_F(InspectorHTMLPicturesTest, TheExportTab) {
    Node* templates = Make("Templates");
    Node* page = Make("page", templates);
    page->SetBoolean("IsTemplate", true);
    a->Set("HTMLExportTemplate", std::string("/Templates/page"));
    a->Set("HTMLExportFileName", std::string("alpha"));
    a->SetBoolean("HTMLMarkupText", true);
    SelectAndShow({a});
    // Replaces the real folder name, which could differ between machines, with a fixed text. It
    // comes after SelectAndShow because a refresh writes the button's text again.
    pane->ExportFolderButton()->setText("Exports");
    test::ExpectLooksLike(Picture(InspectorHTMLController::Tab::kExport),
                          test::FixturePicture("inspectors", "html_export"));
}

TEST_F(InspectorHTMLPicturesTest, TheMarkupTabOfMixedNotes) {
    // The two opening tags differ, so the picture has the paragraph's opening field empty.
    a->Set("HTMLParagraphStart", std::string("<p class=\"a\">"));
    b->Set("HTMLParagraphStart", std::string("<p>"));
    SelectAndShow({a, b});
    test::ExpectLooksLike(Picture(InspectorHTMLController::Tab::kMarkup),
                          test::FixturePicture("inspectors", "html_markup"));
}

}  // namespace
}  // namespace plx
