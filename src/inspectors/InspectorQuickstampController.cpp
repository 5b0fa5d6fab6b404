/*
 * Shows one chosen attribute of the selected notes and lets the user set it, drop it or see where
 * it comes from, next to a prototype pop-up and check boxes for fixed boolean attributes. The
 * picker holds the chosen category and attribute and fills the two pop-up menus that the pane
 * lends it. Refreshing runs as a chain from kind to name to value to default, and a change enters
 * it at the first step it affects. Edits go out through the base class's Post functions, after
 * which the pane reads the notes again, so the controls show what was really stored.
 */
#include "inspectors/InspectorQuickstampController.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "action/LogicalResult.h"
#include "attributes/AttributeInfo.h"
#include "model/Node.h"
#include "model/NodeDefaults.h"
#include "model/NodeFacade.h"
#include "model/NodeText.h"
#include "platform/qt/PopUpButton.h"
#include "widgets/PlxAttributePicker.h"
#include "widgets/PrototypeMenu.h"

namespace plx {

namespace {

// The values are positions in the title list given to MakeTabs; reordering one without the other
// would put controls under the wrong title.
enum class QuickstampPaneTab : int { kPrototype = 0, kQuickstamp = 1, kInfo = 2, kMore = 3 };

}  // namespace

InspectorQuickstampController::InspectorQuickstampController()
    : InspectorPaneController("InspectorQuickstampController"),
      picker_(std::make_unique<PlxAttributePicker>()) {
    MakeTabs({"prototype", "quickstamp", "info", "more"});

    QWidget* prototypeTab = TabAt(static_cast<int>(QuickstampPaneTab::kPrototype));
    auto* prototypeForm = new QFormLayout(prototypeTab);
    prototypeButton_ = MakePopUp(prototypeTab, [this] { ChangePrototype(); });
    prototypeForm->addRow("Prototype", prototypeButton_);
    isPrototypeButton_ = MakeCheckbox(prototypeTab, "Prototype", [this] { ChangeIsPrototype(); });
    isTemplateButton_ = MakeCheckbox(prototypeTab, "Template", [this] { ChangeIsTemplate(); });
    prototypeForm->addRow(isPrototypeButton_);
    prototypeForm->addRow(isTemplateButton_);

    QWidget* stampTab = TabAt(static_cast<int>(QuickstampPaneTab::kQuickstamp));
    auto* stampForm = new QFormLayout(stampTab);
    searchField_ = new QLineEdit(stampTab);
    searchField_->setPlaceholderText("find attribute");
    // Connected to returnPressed rather than made with MakeField: a search runs on each Return,
    // even with unchanged text, and not when the field merely loses focus.
    QObject::connect(searchField_, &QLineEdit::returnPressed, searchField_,
                     [this] { FindAttribute(); });
    attributeKind_ = MakePopUp(stampTab, [this] { ChosenAttributeKind(); });
    attributeName_ = MakePopUp(stampTab, [this] { ChosenAttributeName(); });
    valueLabel_ = new QLineEdit(stampTab);
    // A read-only line edit, unlike a label, lets the user select and copy the text, and CopyValue
    // takes the value from it.
    valueLabel_->setReadOnly(true);
    textField_ = MakeField(stampTab, [this] { SetValue(); });
    inheritanceLabel_ = new QLabel(stampTab);
    defaultLabel_ = new QLabel("default", stampTab);
    defaultValueLabel_ = new QLabel(stampTab);
    defaultButton_ = new QPushButton("Use Inherited Value", stampTab);
    dupButton_ = new QPushButton("Copy", stampTab);
    applyButton_ = new QPushButton("Apply", stampTab);
    QObject::connect(defaultButton_, &QPushButton::clicked, defaultButton_,
                     [this] { CopyDefaultValue(); });
    QObject::connect(dupButton_, &QPushButton::clicked, dupButton_, [this] { CopyValue(); });
    QObject::connect(applyButton_, &QPushButton::clicked, applyButton_,
                     [this] { ApplyQuickstamp(); });
    stampForm->addRow(searchField_);
    stampForm->addRow("Kind", attributeKind_);
    stampForm->addRow("Attribute", attributeName_);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(valueLabel_, 1);
    valueRow->addWidget(dupButton_);
    stampForm->addRow("Value", valueRow);
    auto* stampRow = new QHBoxLayout;
    stampRow->addWidget(textField_, 1);
    stampRow->addWidget(applyButton_);
    stampForm->addRow("Set to", stampRow);
    stampForm->addRow(inheritanceLabel_);
    auto* defaultRow = new QHBoxLayout;
    defaultRow->addWidget(defaultValueLabel_, 1);
    defaultRow->addWidget(defaultButton_);
    stampForm->addRow(defaultLabel_, defaultRow);

    QWidget* moreTab = TabAt(static_cast<int>(QuickstampPaneTab::kMore));
    auto* moreColumn = new QVBoxLayout(moreTab);
    isSeparatorButton_ = MakeCheckbox(moreTab, "Separator", [this] { ChangeIsSeparator(); });
    lockButton_ = MakeCheckbox(moreTab, "Lock", [this] { ChangeLock(); });
    stickyButton_ = MakeCheckbox(moreTab, "Sticky", [this] { ChangeSticky(); });
    for (QCheckBox* box : {isSeparatorButton_, lockButton_, stickyButton_})
        moreColumn->addWidget(box);
    moreColumn->addStretch();

    // The picker works directly on the menus behind the two pop-ups, so both must have been made
    // by now.
    picker_->SetCategoryButton(&attributeKind_->Model());
    picker_->SetAttributeButton(&attributeName_->Model());
    picker_->SetModel(this);
}

InspectorQuickstampController::~InspectorQuickstampController() = default;

void InspectorQuickstampController::BecomeActive() {
    // isHidden tells whether the field itself was hidden; MakeFirstResponder adds the test that
    // the window is visible.
    if (searchField_ && !searchField_->isHidden()) MakeFirstResponder(searchField_);
}

std::string InspectorQuickstampController::ChosenAttribute() const {
    return picker_ ? picker_->AttributeString() : std::string();
}

// The category found for the name is set first, then the attribute, and the refresh chain redraws
// both pop-ups and the value from the picker.
void InspectorQuickstampController::ChooseAttribute(std::string const& name) {
    picker_->SetCategory(picker_->FindCategoryFor(name));
    picker_->SetAttribute(name);
    UpdateAttributeKind();
}

// --- Refresh ---

void InspectorQuickstampController::Update() {
    // Without a document the controls keep what they last showed.
    if (!HasHypertext()) return;
    UpdateAttributeKind();
    UpdatePrototypeMenu();
    NodeVector const notes = SelectedCells();
    // On when all hold true or when they differ.
    SetCheckbox(isPrototypeButton_, notes.SharedBoolean("IsPrototype") != 0);
    SetCheckbox(isSeparatorButton_, notes.SharedBoolean("Separator") != 0);
    SetCheckbox(isTemplateButton_, notes.SharedBoolean("IsTemplate") != 0);
    SetCheckbox(lockButton_, notes.SharedBoolean("Lock") != 0);
    SetCheckbox(stickyButton_, notes.SharedBoolean("Sticky") != 0);
}

// The current prototype is that of the single note SelectedCell gives, or null with nothing
// selected, while the menu builder also receives the whole selection. The guard keeps
// ChangePrototype from running while the menu is built.
void InspectorQuickstampController::UpdatePrototypeMenu() {
    Writing writing(*this);
    Node* first = SelectedCell();
    Node* current = first ? NodeFacade(first).GetPrototype() : nullptr;
    Refill(prototypeButton_, [&](SMenu& menu) {
        PrototypeMenu(&menu, GetHypertext(), current, first, SelectedCells()).Build();
    });
}

// First step of the chain; the later steps follow from it, so callers need not call them. The
// inner block ends the Writing guard before the next step, which takes its own.
void InspectorQuickstampController::UpdateAttributeKind() {
    {
        Writing writing(*this);
        Refill(attributeKind_, [this](SMenu&) { picker_->UpdateCategoryButton(); });
    }
    UpdateAttributeName();
}

void InspectorQuickstampController::UpdateAttributeName() {
    {
        Writing writing(*this);
        Refill(attributeName_, [this](SMenu&) { picker_->UpdateAttributeButton(); });
    }
    UpdateValue();
}

void InspectorQuickstampController::UpdateValue() {
    std::string const attribute = ChosenAttribute();
    // With no attribute chosen the chain stops here and the value controls stay as they are.
    // UpdateDefault, called at the end, relies on this test.
    if (attribute.empty()) return;
    std::string value = SelectedCells().SharedValue(attribute);
    AttributeInfo const info(GetHypertext());
    // Booleans are shown as the keyword LogicalResult gives, whatever text the notes hold for
    // them.
    if (info.IsBooleanAttribute(attribute)) value = LogicalResult(value).ToKeyword();
    {
        Writing writing(*this);
        // Written directly, not through SetLabel, which would skip a field that has the focus.
        // After Return the focus is still there, and after a change of attribute the old text must
        // not stay to be applied to the new one.
        textField_->setText(QString::fromStdString(value));
    }
    SetLabel(valueLabel_, value);
    // The explanation concerns one note, while the value shown above it is shared by the whole
    // selection.
    ExplainInheritance(InheritanceOf(SelectedCell(), attribute));
    bool const editable = info.AttributeIsEditable(attribute);
    textField_->setEnabled(editable);
    if (!editable) SetLabel(textField_, value);
    UpdateDefault();
}

// Looks for the nearest holder of an own value: the note, then its prototype, then that one's
// prototype. If the note has none but its prototype's prototype does, the answer names the latter.
// A chain that ends without a holder means the default value, and no note gives an empty text.
std::string InspectorQuickstampController::InheritanceOf(Node const* note,
                                                         std::string const& attribute) {
    if (!note) return {};
    if (NodeDefaults(note).HasImmediate(attribute)) return "assigned to this note";
    Node const* prototype = NodeFacade(note).GetPrototype();
    for (int step = -1;; ++step) {
        if (!prototype || !NodeFacade(prototype).Valid()) return "default value";
        if (NodeDefaults(prototype).HasImmediate(attribute))
            return "inherited from " + NodeText(prototype).DisplayName();
        // Prototypes can refer to each other in a ring, so the walk has to be bounded. As step
        // starts at -1, a limit of 3 would examine four prototypes, at steps -1, 0, 1 and 2,
        // before giving up.
        if (step + 1 >= kInheritanceSteps) return "inheritance cycle";
        prototype = NodeFacade(prototype).GetPrototype();
    }
}

void InspectorQuickstampController::ExplainInheritance(std::string const& text) {
    SetLabel(inheritanceLabel_, text);
}

void InspectorQuickstampController::UpdateDefault() {
    std::string const attribute = ChosenAttribute();
    AttributeInfo const info(GetHypertext());
    defaultButton_->setEnabled(info.AttributeIsEditable(attribute));
    std::string inherited;
    // Where the notes have a common inherited value, that is shown; otherwise the attribute's own
    // default takes its place and the label changes to match.
    if (SelectedCells().GetCommonInheritedValueAsString(attribute, inherited)) {
        SetLabel(defaultLabel_, "inherited");
        SetLabel(defaultValueLabel_, inherited);
    } else {
        SetLabel(defaultLabel_, "default");
        SetLabel(defaultValueLabel_, info.GetDefaultValueOf(attribute));
    }
}

// --- Actions ---

void InspectorQuickstampController::SetValue() {
    // The field can report the end of editing because its window is closing; nothing is stored
    // then.
    if (IsClosing()) return;
    std::string const attribute = ChosenAttribute();
    if (attribute.empty()) return;
    // The text goes through the keywords of PostAttributeAction: typing normal drops the notes'
    // own value, and the UpdateValue that follows replaces the word with what the notes then
    // answer.
    PostAttributeAction(attribute, GetText(textField_), "Set Attribute");
    UpdateValue();
}

// Calls SetValue directly, so unlike leaving the field it stores the text even if the user has not
// typed, for instance after Copy. The full Update is needed because the chosen attribute may be
// one that another tab shows, such as Lock.
void InspectorQuickstampController::ApplyQuickstamp() {
    SetValue();
    Update();
    if (Node* first = SelectedCell()) NodeFacade(first).Changed(kChangedContent);
}

// Changes the field and not the notes. setText leaves the field unmodified, so leaving it stores
// nothing; Apply does.
void InspectorQuickstampController::CopyValue() {
    Writing writing(*this);
    textField_->setText(valueLabel_->text());
}

// Copies nothing: it removes the notes' own value, so that the inherited or default one shows
// through.
void InspectorQuickstampController::CopyDefaultValue() {
    std::string const attribute = ChosenAttribute();
    if (attribute.empty()) return;
    PostAttributeAction(attribute, kNormal, "Use Inherited Value");
    UpdateValue();
}

void InspectorQuickstampController::ChangePrototype() {
    std::string prototype = prototypeButton_->Model().Current();
    // The menu's entry for no prototype ends up as the keyword "none", which stores an empty
    // Prototype on the notes rather than removing their own value.
    if (prototype == PrototypeMenu::kNone) prototype.clear();
    PostAttributeAction("Prototype", prototype.empty() ? kNone : prototype, "Set Prototype");
    Update();
}

// The box has already switched when this runs, so its new state goes to all selected notes. With
// one of two notes locked the box shows on; a click turns it off and unlocks both, and a second
// click locks both.
void InspectorQuickstampController::PostFlag(QCheckBox* box, char const* attribute,
                                             char const* actionName) {
    PostAttributeBooleanAction(attribute, GetCheckbox(box), actionName);
    Update();
}

void InspectorQuickstampController::ChangeIsPrototype() {
    PostFlag(isPrototypeButton_, "IsPrototype", "Set IsPrototype");
}

void InspectorQuickstampController::ChangeIsTemplate() {
    PostFlag(isTemplateButton_, "IsTemplate", "Set IsTemplate");
}

void InspectorQuickstampController::ChangeIsSeparator() {
    PostFlag(isSeparatorButton_, "Separator", "Set Is Separator");
}

void InspectorQuickstampController::ChangeLock() { PostFlag(lockButton_, "Lock", "Set Lock"); }

void InspectorQuickstampController::ChangeSticky() {
    PostFlag(stickyButton_, "Sticky", "Set Sticky");
}

void InspectorQuickstampController::ChosenAttributeKind() {
    // The picker must take in the new category first, since the name menu is then filled from it.
    picker_->CategoryHasChanged();
    UpdateAttributeName();
}

void InspectorQuickstampController::ChosenAttributeName() {
    picker_->AttributeHasChanged();
    UpdateValue();
}

void InspectorQuickstampController::FindAttribute() {
    {
        Writing writing(*this);
        // The search itself does the filling, so the name pop-up is redrawn once. The kind pop-up
        // keeps the change handler from its last Refill, which redraws it if the picker alters
        // that menu.
        Refill(attributeName_, [this](SMenu&) { picker_->FindAttributeNamed(GetText(searchField_)); });
    }
    UpdateValue();
}

}  // namespace plx
