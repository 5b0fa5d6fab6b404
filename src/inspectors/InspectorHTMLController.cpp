/*
 * Ties the controls of a three-tab pane to HTML attributes of the selected notes, and to the
 * document's export folder and macro list. Update reads the document into the controls, and each
 * control's callback writes its own value back, through a NodeVector for notes and a MacroList for
 * macros. One table of markup pairs drives building, refreshing and writing, so a pair's title,
 * attributes and tab are stated once. The macro pop-up's current item records which macro is being
 * edited. Creating, renaming or deleting one therefore runs UpdateMacros, SelectMacro and
 * ChooseMacro in that order.
 */
#include "inspectors/InspectorHTMLController.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "document/MacroList.h"
#include "drawing/links/DocumentHold.h"
#include "export/TemplateMenu.h"
#include "mapinteraction/PlxExportChooser.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "model/NodeExport.h"
#include "model/NodeFacade.h"
#include "model/NodeSettings.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/PopUpButton.h"

namespace plx {

namespace {

using MarkupPair = InspectorHTMLController::MarkupPair;
using Tab = InspectorHTMLController::Tab;

// One markup pair as data: start and end are the attribute names that UpdateMarkupFields reads and
// ChangeMarkup writes, title labels the form row, and tab picks the form that holds it.
struct MarkupPairRow {
    MarkupPair pair;
    char const* title;
    char const* start;
    char const* end;
    Tab tab;
};

// In the order the pane refreshes them.
constexpr MarkupPairRow kMarkupPairRows[] = {
    {MarkupPair::kFirstParagraph, "First paragraph", "HTMLFirstParagraphStart",
     "HTMLFirstParagraphEnd", Tab::kMarkup},
    {MarkupPair::kParagraph, "Paragraph", "HTMLParagraphStart", "HTMLParagraphEnd", Tab::kMarkup},
    {MarkupPair::kIndentedParagraph, "Indented", "HTMLIndentedParagraphStart",
     "HTMLIndentedParagraphEnd", Tab::kMarkup},
    {MarkupPair::kBeforeAfter, "Before, after", "HTMLExportBefore", "HTMLExportAfter",
     Tab::kMarkup},
    {MarkupPair::kBold, "Bold", "HTMLBoldStart", "HTMLBoldEnd", Tab::kStyle},
    {MarkupPair::kItalic, "Italic", "HTMLItalicStart", "HTMLItalicEnd", Tab::kStyle},
    {MarkupPair::kUnderline, "Underline", "HTMLUnderlineStart", "HTMLUnderlineEnd", Tab::kStyle},
    {MarkupPair::kStrike, "Strikethrough", "HTMLStrikeStart", "HTMLStrikeEnd", Tab::kStyle},
    {MarkupPair::kUnorderedList, "List", "HTMLListStart", "HTMLListEnd", Tab::kMarkup},
    {MarkupPair::kOrderedList, "Ordered list", "HTMLOrderedListStart", "HTMLOrderedListEnd",
     Tab::kMarkup},
    {MarkupPair::kListItem, "List item", "HTMLListItemStart", "HTMLListItemEnd", Tab::kMarkup},
};
// The field arrays are sized by the same constant, so a row added without raising kMarkupPairs
// stops the build instead of indexing past them.
static_assert(std::size(kMarkupPairRows) == InspectorHTMLController::kMarkupPairs);

// Compares each row's pair with its position: kBold is 4, so its row must be at index 4. Evaluated
// at compile time by the assertion below.
constexpr bool RowsInPairOrder() {
    for (size_t i = 0; i < std::size(kMarkupPairRows); ++i)
        if (static_cast<size_t>(kMarkupPairRows[i].pair) != i) return false;
    return true;
}
static_assert(RowsInPairOrder(), "a pair's row is found by its number");

// Indexes without a bounds check, so the pair must be a declared enumerator, from kFirstParagraph
// (0) to kListItem (10).
MarkupPairRow const& RowOf(MarkupPair pair) { return kMarkupPairRows[static_cast<size_t>(pair)]; }

constexpr char const* kFolderPanelTitle = "Export Folder";
constexpr char const* kFolderPanelPrompt = "Choose";

}  // namespace

// Builds the controls of all three tabs once; later refreshes only change their contents. The
// callbacks capture this, so they may run only while the controller lives.
InspectorHTMLController::InspectorHTMLController(std::unique_ptr<ExportChooser> chooser)
    : InspectorPaneController("InspectorHTMLController"),
      chooser_(chooser ? std::move(chooser) : std::make_unique<PlxExportChooser>()) {
    // Must come before TabAt. The names follow the Tab enumerators, whose values serve as indices,
    // and InspectorLayout.cpp opens the same names by the numbers 0, 1 and 2, so a new order has
    // to be made in all three places.
    MakeTabs({"export", "markup", "style"});

    QWidget* exportTab = TabAt(static_cast<int>(Tab::kExport));
    auto* exportForm = new QFormLayout(exportTab);
    exportButton_ = MakeCheckbox(exportTab, "Export this note", [this] { ChangeExport(); });
    exportChildrenButton_ =
        MakeCheckbox(exportTab, "Export children", [this] { ChangeExportChildren(); });
    markupTextButton_ = MakeCheckbox(exportTab, "Mark up text", [this] { ChangeMarkupText(); });
    quoteHTMLButton_ = MakeCheckbox(exportTab, "Quote HTML", [this] { ChangeQuoteHTML(); });
    for (QCheckBox* box :
         {exportButton_, exportChildrenButton_, markupTextButton_, quoteHTMLButton_})
        exportForm->addRow(box);
    fileNameField_ = MakeField(exportTab, [this] { ChangeFileName(); });
    fileExtensionField_ = MakeField(exportTab, [this] { ChangeFileExtension(); });
    exportForm->addRow("File name", fileNameField_);
    exportForm->addRow("Extension", fileExtensionField_);
    templateButton_ = MakePopUp(exportTab, [this] { ChangeTemplate(); });
    exportForm->addRow("Template", templateButton_);
    exportFolderButton_ = new QPushButton(exportTab);
    // The button is also the connection's context object, so Qt drops the connection when the
    // button is destroyed.
    QObject::connect(exportFolderButton_, &QPushButton::clicked, exportFolderButton_,
                     [this] { ChangeExportFolder(); });
    exportForm->addRow("Export folder", exportFolderButton_);

    QWidget* markupTab = TabAt(static_cast<int>(Tab::kMarkup));
    QWidget* styleTab = TabAt(static_cast<int>(Tab::kStyle));
    auto* markupForm = new QFormLayout(markupTab);
    auto* styleForm = new QFormLayout(styleTab);
    for (MarkupPairRow const& row : kMarkupPairRows) {
        // Any tab other than kStyle puts the row in the markup form, so a row marked kExport would
        // land there too.
        QWidget* tab = row.tab == Tab::kStyle ? styleTab : markupTab;
        QFormLayout* form = row.tab == Tab::kStyle ? styleForm : markupForm;
        MarkupPair const pair = row.pair;
        // The callback looks its field up in the array when it runs, because the pointer does not
        // exist yet while MakeField is being called. ChangeMarkup later compares that pointer to
        // tell the closing field from the opening one.
        QLineEdit* open =
            MakeField(tab, [this, pair] { ChangeMarkup(pair, openFields_[Index(pair)]); });
        QLineEdit* close =
            MakeField(tab, [this, pair] { ChangeMarkup(pair, closeFields_[Index(pair)]); });
        openFields_[Index(pair)] = open;
        closeFields_[Index(pair)] = close;
        // Made without a parent: addRow hands the layout over to the form.
        auto* fields = new QHBoxLayout;
        fields->addWidget(open);
        fields->addWidget(close);
        form->addRow(row.title, fields);
    }

    // The document's macros, below the character styles.
    auto* macroRow = new QHBoxLayout;
    macroButton_ = MakePopUp(styleTab, [this] { ChooseMacro(); });
    macroActionButton_ = new QToolButton(styleTab);
    macroActionButton_->setText("\u2026");
    macroActionButton_->setPopupMode(QToolButton::InstantPopup);
    // setMenu does not take ownership, so the menu is given the tool button as its parent and is
    // deleted with it.
    auto* macroMenu = new QMenu(macroActionButton_);
    macroMenu->addAction("New Macro", macroMenu, [this] { CreateMacro(); });
    macroMenu->addAction("Delete Macro", macroMenu, [this] { DeleteMacro(); });
    macroActionButton_->setMenu(macroMenu);
    // The stretch of 1 gives the spare width to the pop-up; the tool button keeps its own size.
    macroRow->addWidget(macroButton_, 1);
    macroRow->addWidget(macroActionButton_);
    styleForm->addRow("Macro", macroRow);
    macroName_ = MakeField(styleTab, [this] { RenameMacro(); });
    macroText_ = MakeField(styleTab, [this] { ChangedMacro(); });
    styleForm->addRow("Name", macroName_);
    styleForm->addRow("Text", macroText_);
}

// Defined here because the header only forward-declares ExportChooser, and destroying the
// unique_ptr needs the complete type.
InspectorHTMLController::~InspectorHTMLController() = default;

// For kBold this gives "HTMLBoldEnd" when closing and "HTMLBoldStart" otherwise. The pointer
// refers to a string literal, so it stays valid.
char const* InspectorHTMLController::MarkupAttribute(MarkupPair pair, bool closing) {
    MarkupPairRow const& row = RowOf(pair);
    return closing ? row.end : row.start;
}

// Looked up again on each call, so no list pointer outlives a change of document. The result can
// be null, and callers test it before use.
MacroList* InspectorHTMLController::Macros() const {
    return HypertextFacade(GetHypertext()).GetMacros();
}

// --- Refresh ---

void InspectorHTMLController::Update() {
    platform::AssertMainThread();
    NodeVector const notes = SelectedCells();
    Node* const first = SelectedCell();
    // Off as soon as one note is kept out of the export.
    SetCheckbox(exportButton_, notes.SharedBoolean("HTMLDontExport") == 0);
    // These three attributes agree with their labels, so a nonzero result ticks the box, the
    // reverse of the export box above.
    SetCheckbox(exportChildrenButton_, notes.SharedBoolean("HTMLExportChildren") != 0);
    SetCheckbox(markupTextButton_, notes.SharedBoolean("HTMLMarkupText") != 0);
    SetCheckbox(quoteHTMLButton_, notes.SharedBoolean("HTMLQuoteHTML") != 0);
    SetLabel(fileNameField_, notes.SharedValue("HTMLExportFileName"));
    SetLabel(fileExtensionField_, notes.SharedValue("HTMLExportExtension"));
    UpdateMarkupFields(notes);
    exportFolderButton_->setText(
        QString::fromStdString(notes.empty() ? std::string() : ExportFolderLabel()));
    for (QCheckBox* box :
         {exportButton_, exportChildrenButton_, markupTextButton_, quoteHTMLButton_})
        box->setEnabled(!notes.empty());
    fileNameField_->setEnabled(first != nullptr);
    fileExtensionField_->setEnabled(first != nullptr);
    BuildTemplateMenu();
    // The folder is a document setting, so the button works with no note selected, although its
    // label is then blank.
    exportFolderButton_->setEnabled(HasHypertext());
    UpdateMacros();
}

// Reads both attributes of each pair, 22 values per refresh, including those on tabs that are not
// showing.
void InspectorHTMLController::UpdateMarkupFields(NodeVector const& notes) {
    for (MarkupPairRow const& row : kMarkupPairRows) {
        SetLabel(openFields_[Index(row.pair)], notes.SharedValue(row.start));
        SetLabel(closeFields_[Index(row.pair)], notes.SharedValue(row.end));
    }
}

void InspectorHTMLController::BuildTemplateMenu() {
    Node* note = SelectedCell();
    // Nothing selected: the pop-up keeps what it showed.
    if (!note) return;
    Writing writing(*this);
    Refill(templateButton_, [&](SMenu& menu) {
        // Declared before the TemplateMenu so that it is destroyed after it: the document stays
        // held for as long as the menu builder exists.
        DocumentHold hold(note->GetHypertext());
        TemplateMenu templates(note, &menu, kTemplateAttribute,
                               platform::Localized(TemplateMenu::kPrompt));
        // The template comes from the first selected note, not from a shared value, so when the
        // notes differ the first one decides what is shown.
        templates.Finish(NodeFacade(note).GetString(kTemplateAttribute));
    });
}

std::string InspectorHTMLController::ExportFolderLabel() const {
    Node* note = SelectedCell();
    if (!HasHypertext() || !note) return {};
    return NodeExport(note).ExportFolder().Name();
}

// --- Actions ---

void InspectorHTMLController::ChangeBoolean(char const* attribute, QCheckBox const* button,
                                            bool negated) {
    bool const on = GetCheckbox(button);
    NodeVector notes = SelectedCells();
    // HTMLDontExport says the opposite of its label, so with negated set a ticked box writes false
    // and a cleared one writes true.
    notes.SetBoolean(attribute, negated ? !on : on);
}

void InspectorHTMLController::ChangeExport() {
    ChangeBoolean("HTMLDontExport", exportButton_, true);
}

void InspectorHTMLController::ChangeExportChildren() {
    ChangeBoolean("HTMLExportChildren", exportChildrenButton_, false);
}

void InspectorHTMLController::ChangeMarkupText() {
    ChangeBoolean("HTMLMarkupText", markupTextButton_, false);
}

void InspectorHTMLController::ChangeQuoteHTML() {
    ChangeBoolean("HTMLQuoteHTML", quoteHTMLButton_, false);
}

void InspectorHTMLController::ChangeFileName() {
    if (IsClosing()) return;
    // A file name belongs to one note: only the first selected one takes it.
    Node* note = SelectedCell();
    if (!note) return;
    // Wrapped in a vector of one so that the write takes the same path as the other attributes.
    NodeVector(note).Set("HTMLExportFileName", GetText(fileNameField_));
}

void InspectorHTMLController::ChangeFileExtension() {
    if (IsClosing()) return;
    // Unlike the file name, an extension can be shared, so every selected note takes it.
    NodeVector notes = SelectedCells();
    notes.Set("HTMLExportExtension", GetText(fileExtensionField_));
}

void InspectorHTMLController::ChangeTemplate() {
    if (IsClosing()) return;
    // Taken from the menu model, whose current title is stored as the attribute's value on all
    // selected notes.
    std::string const title = templateButton_->Model().Current();
    NodeVector notes = SelectedCells();
    notes.Set(kTemplateAttribute, title);
}

void InspectorHTMLController::ChangeMarkup(MarkupPair pair, QLineEdit const* sender) {
    if (IsClosing()) return;
    // A sender that is not the pair's closing field counts as the opening one. For kItalic,
    // closeFields_[5] leads to "HTMLItalicEnd" and openFields_[5] to "HTMLItalicStart".
    bool const closing = sender && sender == closeFields_[Index(pair)];
    NodeVector notes = SelectedCells();
    notes.Set(MarkupAttribute(pair, closing), GetText(sender));
}

void InspectorHTMLController::ChangeExportFolder() {
    platform::AssertMainThread();
    if (IsClosing()) return;
    Hypertext* document = GetHypertext();
    if (!HasHypertext()) return;
    SFile const current = NodeSettings(document).ExportFolder();
    std::optional<SFile> const chosen =
        chooser_->ChooseFolder(platform::Localized(kFolderPanelTitle),
                               platform::Localized(kFolderPanelPrompt), SFile(current.NSPath()));
    // Without a choice, the label, the setting and the document's changed state all stay as they
    // were.
    if (!chosen) return;
    // Set directly because this action does not run Update.
    exportFolderButton_->setText(QString::fromStdString(chosen->Name()));
    NodeSettings(document).SetExportFolder(*chosen);
    // Folder and macro edits bypass the notes, so each of these actions reports the change to the
    // document itself.
    HypertextFacade(document).DocumentHasChanged();
}

// --- Macros ---

void InspectorHTMLController::UpdateMacros() {
    MacroList* macros = Macros();
    if (!macros) return;
    SMenu& menu = macroButton_->Model();
    // Kept by name and read before the refill clears the model, since a macro's position shifts as
    // others come and go.
    std::string const remembered = menu.Current();
    std::vector<std::string> const names = macros->Names();
    {
        Writing writing(*this);
        Refill(macroButton_, [&](SMenu& model) {
            // Added one by one: a macro may well be called "-", which FillWith takes for a line.
            model.Clear();
            for (std::string const& name : names) model.AddAllowingDuplicates(name);
            int const index = model.IndexOf(remembered);
            // With a, b and c in the menu, a remembered "c" gives 2. If "c" is gone, IndexOf is
            // negative and the first item is taken. With no names at all, -1 leaves nothing
            // current.
            model.SetCurrentItem(index >= 0 ? index : (names.empty() ? -1 : 0));
        });
    }
    // The name and text fields follow the pop-up, so they are reloaded once its current item is
    // settled.
    ChooseMacro();
}

// Changes the model directly instead of through Refill, hence the explicit Rebuild to bring the
// widget in line. The fields are left alone, so callers follow with ChooseMacro.
void InspectorHTMLController::SelectMacro(std::string const& name) {
    Writing writing(*this);
    SMenu& menu = macroButton_->Model();
    menu.SetCurrentItem(menu.IndexOf(name));
    macroButton_->Rebuild();
}

// Copies the pop-up's current macro into the two fields and writes nothing to the document. With
// no list or no current macro, the text field is blanked.
void InspectorHTMLController::ChooseMacro() {
    MacroList* macros = Macros();
    std::string const name = macroButton_->Model().Current();
    SetLabel(macroName_, name);
    SetLabel(macroText_, macros && !name.empty() ? macros->Get(name) : std::string());
}

void InspectorHTMLController::ChangedMacro() {
    if (IsClosing()) return;
    MacroList* macros = Macros();
    std::string const name = GetText(macroName_);
    // A text with no name to keep it under stays in the field.
    if (!macros || name.empty()) return;
    // The key is the name field's content, not the pop-up's item, so a name typed while no macro
    // is current still gets its text stored.
    macros->Add(name, GetText(macroText_));
    HypertextFacade(GetHypertext()).DocumentHasChanged();
}

void InspectorHTMLController::CreateMacro() {
    MacroList* macros = Macros();
    if (!macros) return;
    macros->Add(kNewMacro, std::string());
    HypertextFacade(GetHypertext()).DocumentHasChanged();
    // The refill restores the macro that was current before, and loads its fields. The two calls
    // after it are what move the pop-up and the fields to the new macro.
    UpdateMacros();
    SelectMacro(kNewMacro);
    ChooseMacro();
}

void InspectorHTMLController::RenameMacro() {
    if (IsClosing()) return;
    MacroList* macros = Macros();
    std::string const oldName = macroButton_->Model().Current();
    std::string const newName = GetText(macroName_);
    // The field can report an edit that changed nothing; the last test then avoids an erase, an
    // add and a needless document change.
    if (!macros || oldName.empty() || newName.empty() || newName == oldName) return;
    // Fetched before the erase, after which the text could no longer be looked up under the old
    // name.
    std::string const text = macros->Get(oldName);
    macros->erase(oldName);
    macros->Add(newName, text);
    HypertextFacade(GetHypertext()).DocumentHasChanged();
    // The remembered old name is gone from the list by now, so this falls back to the first macro;
    // SelectMacro then finds the renamed one wherever it was placed.
    UpdateMacros();
    SelectMacro(newName);
    ChooseMacro();
}

void InspectorHTMLController::DeleteMacro() {
    MacroList* macros = Macros();
    // The pop-up decides what is deleted, so text typed into the name field has no effect on the
    // choice.
    std::string const name = macroButton_->Model().Current();
    if (!macros || name.empty()) return;
    macros->erase(name);
    HypertextFacade(GetHypertext()).DocumentHasChanged();
    UpdateMacros();
    // The second macro, else the first that is left (none when the list is empty).
    SMenu& menu = macroButton_->Model();
    // With a, b and c listed, deleting a leaves two items, so index 1 selects c; deleting one of
    // two leaves a single item, selected by index 0.
    SelectMacro(menu.GetString(menu.GetCount() > 1 ? 1 : 0));
    ChooseMacro();
}

}  // namespace plx
