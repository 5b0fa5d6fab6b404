/*
 * Builds five tabs that edit a document's system attributes, user attributes, colours, link types
 * and stamps, and moves values between their controls and the document. Update fills the tabs from
 * the document; edit handlers read the controls, change the document's tables and mostly call an
 * update method, so that the controls show what was really stored. The title a popup shows is the
 * key into its table, so a handler that adds or renames an entry rebuilds the menu, selects the
 * new title and updates again. Controls are filled inside a Writing scope, which the pull-down and
 * colour-well handlers check so as not to take a refresh for a user's edit.
 */
#include "inspectors/InspectorDocumentController.h"

#include <QCheckBox>
#include <QCompleter>
#include <QFormLayout>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "action/Stamp.h"
#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "document/Colors.h"
#include "foundation/SFile.h"
#include "foundation/SetList.h"
#include "inspectors/InspectorController.h"
#include "inspectors/StampRows.h"
#include "model/ChangeFacade.h"
#include "model/Hypertext.h"
#include "model/LinkStyle.h"
#include "model/LinkType.h"
#include "model/LinkTypes.h"
#include "model/NodeFacade.h"
#include "model/NodeMaker.h"
#include "model/NodeSettings.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SMenu.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/ColorWell.h"
#include "platform/qt/PopUpButton.h"
#include "widgets/PlxAttributeNameChecker.h"
#include "widgets/PlxCodeField.h"

namespace plx {

namespace {

// Names the attribute in which each note keeps its key attributes, as one string of names
// separated by semicolons.
constexpr char const* kKeyAttributes = "KeyAttributes";
constexpr char const* kStampColumn = "stamp";
// An entry in the documentation resource opens with this mark, directly followed by the
// attribute's name and a line break.
constexpr char const* kDocHeader = "%%";
constexpr char const* kDocSeparator = "---";
constexpr double kFadeSeconds = 0.25;
// One item per arrow-type code, in code order.
std::vector<std::string> const kConnectorTitles{"arrow", "round"};
// 60 % grey.
constexpr unsigned kNewColorChannel = 39321;

// Channels pass between the well and PColor unscaled, here and in ShowColor, so a colour shown and
// read back keeps its numbers.
PColor ColorOf(platform::ColorWell const* well) {
    platform::WellColor const& c = well->Model().Color();
    return PColor(c.red, c.green, c.blue, c.alpha);
}

void ShowColor(platform::ColorWell* well, PColor const& color) {
    well->Model().SetColor(
        platform::WellColor{color.Red(), color.Green(), color.Blue(), color.Alpha()});
}

// Gives the field an opacity effect on first use, starting at fully opaque so that attaching it
// changes nothing on screen. The widget owns the effect afterwards, so nobody here deletes it;
// later calls find the same one through graphicsEffect().
QGraphicsOpacityEffect* OpacityOf(QWidget& field) {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(field.graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(&field);
        effect->setOpacity(1.0);
        field.setGraphicsEffect(effect);
    }
    return effect;
}

// Starts from the field's own palette and replaces the text role alone, so its background and
// selection colours stay as they were.
void SetTextColor(QWidget* field, Qt::GlobalColor color) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, color);
    field->setPalette(palette);
}

}  // namespace

// The order matters: the tab pages must exist before the Build methods ask for them with TabAt,
// and both colour wells must exist before they are given their target.
InspectorDocumentController::InspectorDocumentController()
    : InspectorPaneController("InspectorDocumentController") {
    // The titles stand in the order of the Tab values, because the Build methods turn a Tab value
    // into the index of its page. Reordering one without the other would build controls into the
    // wrong page.
    MakeTabs({"system", "user", "colors", "links", "stamps"});
    BuildSystemTab();
    BuildUserTab();
    BuildColorsTab();
    BuildLinksTab();
    BuildStampsTab();
    // One action serves both wells and the sender tells them apart. The IsWriting check is needed
    // because a refresh sets the wells' colours too; without it, showing a colour could store it
    // again as though the user had picked it.
    wells_.SetAction(platform::ColorWell::kChangeColor, [this](QObject* sender) {
        if (IsWriting()) return;
        if (sender == swatch_)
            ChangeColor(false);
        else if (sender == linkColorButton_)
            ModifyLinkType();
    });
    swatch_->SetTarget(&wells_);
    linkColorButton_->SetTarget(&wells_);
}

InspectorDocumentController::~InspectorDocumentController() {
    // The table goes with the view, which the inspector's window may have taken and closed.
    if (View() && stampTable_) stampTable_->SetSource(nullptr);
}

// --- Building the tabs ---

void InspectorDocumentController::BuildSystemTab() {
    QWidget* tab = TabAt(static_cast<int>(Tab::kSystem));
    auto* form = new QFormLayout(tab);
    searchField_ = new QLineEdit(tab);
    searchField_->setPlaceholderText("Find attribute");
    // The completer and its string list are children of the search field and go with it, which is
    // why the lambda below may keep a plain pointer to the completer.
    auto* completer = new QCompleter(new QStringListModel(searchField_), searchField_);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    searchField_->setCompleter(completer);
    // textEdited is emitted for typing only, not for setText. Each keystroke replaces the
    // completer's whole list with the attribute names that start with the text typed so far.
    QObject::connect(searchField_, &QLineEdit::textEdited, searchField_, [this, completer] {
        Completions const found = CompletionsFor(GetText(searchField_));
        QStringList names;
        for (std::string const& name : found.names) names << QString::fromStdString(name);
        static_cast<QStringListModel*>(completer->model())->setStringList(names);
    });
    ActOnEdit(searchField_, [this] { FindAttribute(); });
    form->addRow(searchField_);
    // Category and attribute depend on each other: the attribute popup lists only the names of the
    // category chosen here, so whatever changes this popup must rebuild the other.
    attributeKindButton_ = MakePopUp(tab, [this] { ChangeKind(); });
    form->addRow("Category", attributeKindButton_);
    attributeNameButton_ = MakePopUp(tab, [this] { ChangeAttribute(); });
    form->addRow("Attribute", attributeNameButton_);
    typeField_ = new QLabel(tab);
    intrinsicField_ = new QLabel(tab);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(typeField_);
    typeRow->addWidget(intrinsicField_);
    form->addRow("Type", typeRow);
    defaultValueField_ = MakeField(tab, [this] { ChangeDefault(); });
    form->addRow("Default", defaultValueField_);
    suggestedValueField_ = MakeField(tab, [this] { ChangeSuggested(); });
    form->addRow("Suggested", suggestedValueField_);
    // This checkbox concerns the selected notes, not the document: it adds the shown attribute to
    // their key attributes or takes it away.
    keyAttributeButton_ = MakeCheckbox(tab, "Key attribute", [this] { ToggleKeyAttribute(); });
    form->addRow(keyAttributeButton_);
    docField_ = new QLabel(tab);
    docField_->setWordWrap(true);
    form->addRow(docField_);
}

void InspectorDocumentController::BuildUserTab() {
    QWidget* tab = TabAt(static_cast<int>(Tab::kUser));
    auto* form = new QFormLayout(tab);
    userAttributeButton_ = MakePopUp(tab, [this] { SelectUserAttribute(); });
    userAttributeActionButton_ =
        MakePullDown(tab, [this](int command) { UserAttributeAction(command); });
    // Item 0 is the button's title. The index of the chosen item is what UserAttributeAction casts
    // to UserCommand, so the order of these strings must agree with that enumeration.
    SetPullDownItems(userAttributeActionButton_, {"Attribute", "Delete", "Create"});
    auto* top = new QHBoxLayout;
    top->addWidget(userAttributeButton_, 1);
    top->addWidget(userAttributeActionButton_);
    form->addRow("Attribute", top);
    userAttributeNameField_ = MakeField(tab, [this] { RenameUserAttribute(); });
    // The name field has two handlers. Committing it renames the attribute, while each keystroke
    // only checks the name and shows the reason when it is refused.
    QObject::connect(userAttributeNameField_, &QLineEdit::textEdited, userAttributeNameField_,
                     [this] { EditedUserAttributeName(); });
    form->addRow("Name", userAttributeNameField_);
    userAttributeErrorField_ = new QLabel(tab);
    form->addRow(userAttributeErrorField_);
    userAttributeTypeButton_ = MakePopUp(tab, [this] { ChangeUserAttributeType(); });
    // The titles are added in the order of the type codes from 0 to kInterval, so an item's index
    // is the type code itself. UpdateUserAttributes and ChangeUserAttributeType rely on this and
    // do no translation.
    std::vector<std::string> types;
    for (int code = 0; code <= AttributeType::kInterval; ++code)
        types.push_back(Attribute::NameOfType(code));
    FillWith(userAttributeTypeButton_->Model(), types);
    form->addRow("Type", userAttributeTypeButton_);
    userAttributeDefaultValueField_ = MakeField(tab, [this] { ChangeUserAttributeDefault(); });
    form->addRow("Default", userAttributeDefaultValueField_);
    userAttributeSuggestedValueField_ = MakeField(tab, [this] { ChangeUserAttributeSuggestion(); });
    form->addRow("Suggested", userAttributeSuggestedValueField_);
    userAttributeDescriptionField_ = MakeField(tab, [this] { ChangeDescription(); });
    form->addRow("Description", userAttributeDescriptionField_);
    userAttributeSequentialButton_ =
        MakeCheckbox(tab, "Sequential", [this] { ChangeUserAttributeSequential(); });
    form->addRow(userAttributeSequentialButton_);
    userKeyAttributeButton_ =
        MakeCheckbox(tab, "Key attribute", [this] { ToggleUserKeyAttribute(); });
    form->addRow(userKeyAttributeButton_);
}

void InspectorDocumentController::BuildColorsTab() {
    QWidget* tab = TabAt(static_cast<int>(Tab::kColors));
    auto* form = new QFormLayout(tab);
    colorButton_ = MakePopUp(tab, [this] { ChangeSelectedColor(); });
    colorActionButton_ = MakePullDown(tab, [this](int command) { ColorMenu(command); });
    // As on the user tab, item 0 is the title and the index of the others is cast to ColorCommand.
    SetPullDownItems(colorActionButton_, {"Color", "Delete", "Create"});
    auto* top = new QHBoxLayout;
    top->addWidget(colorButton_, 1);
    top->addWidget(colorActionButton_);
    form->addRow("Color", top);
    colorNameField_ = MakeField(tab, [this] { RenameColor(); });
    form->addRow("Name", colorNameField_);
    swatch_ = new platform::ColorWell(tab);
    // The same colour can be set as text here or through the swatch. The flag tells ChangeColor
    // which of the two controls holds the new value.
    colorField_ = MakeField(tab, [this] { ChangeColor(true); });
    auto* value = new QHBoxLayout;
    value->addWidget(swatch_);
    value->addWidget(colorField_, 1);
    form->addRow("Value", value);
    colorHiddenButton_ = MakeCheckbox(tab, "Hidden", [this] { ChangeColorHidden(); });
    form->addRow(colorHiddenButton_);
}

void InspectorDocumentController::BuildLinksTab() {
    QWidget* tab = TabAt(static_cast<int>(Tab::kLinks));
    auto* form = new QFormLayout(tab);
    linkTypeButton_ = MakePopUp(tab, [this] { SelectLinkType(); });
    // The items are not set here: the Delete item carries the name of the shown link type, so
    // ShowLinkType fills this pull-down each time it shows one.
    linkActionButton_ = MakePullDown(tab, [this](int command) { LinkMenu(command); });
    auto* top = new QHBoxLayout;
    top->addWidget(linkTypeButton_, 1);
    top->addWidget(linkActionButton_);
    form->addRow("Link type", top);
    linkNameField_ = MakeField(tab, [this] { RenameLinkType(); });
    form->addRow("Name", linkNameField_);
    linkLabelField_ = MakeField(tab, [this] { ModifyLinkType(); });
    form->addRow("Label", linkLabelField_);
    linkColorButton_ = new platform::ColorWell(tab);
    auto* well = new QHBoxLayout;
    well->addWidget(linkColorButton_);
    well->addStretch(1);
    form->addRow("Color", well);
    connectorButton_ = MakePopUp(tab, [this] { ChangeConnector(); });
    // Here too the item index is the stored value: ShowLinkType selects the item by arrow code and
    // ModifyLinkType writes the index back.
    FillWith(connectorButton_->Model(), kConnectorTitles);
    form->addRow("Arrow", connectorButton_);
    // All the checkboxes share one handler, since ModifyLinkType reads every control of the tab
    // and stores the link type as a whole.
    auto modify = [this] { ModifyLinkType(); };
    linkVisibleButton_ = MakeCheckbox(tab, "Visible", modify);
    linkLabeledButton_ = MakeCheckbox(tab, "Show label", modify);
    linkBoldButton_ = MakeCheckbox(tab, "Bold", modify);
    linkBroadButton_ = MakeCheckbox(tab, "Broad", modify);
    linkDottedButton_ = MakeCheckbox(tab, "Dotted", modify);
    linkDashedButton_ = MakeCheckbox(tab, "Dashed", modify);
    linkLinearButton_ = MakeCheckbox(tab, "Straight", modify);
    form->addRow(linkVisibleButton_, linkLabeledButton_);
    form->addRow(linkBoldButton_, linkBroadButton_);
    form->addRow(linkDottedButton_, linkDashedButton_);
    form->addRow(linkLinearButton_);
}

void InspectorDocumentController::BuildStampsTab() {
    QWidget* tab = TabAt(static_cast<int>(Tab::kStamps));
    auto* column = new QVBoxLayout(tab);
    stampTable_ = new platform::CellTable(tab);
    stampTable_->AddColumn(kStampColumn, "Stamp", 200);
    stampTable_->SetHeaderVisible(false);
    // The table keeps no stamps of its own: it asks this object for the number of rows and the
    // view of each. The destructor takes the source away again for that reason.
    stampTable_->SetSource(this);
    stampTable_->RegisterForDraggedTypes({StampRows::kDragType});
    column->addWidget(stampTable_, 1);
    auto* form = new QFormLayout;
    stampName_ = MakeField(tab, [this] { RenameSelectedStamp(); });
    form->addRow("Name", stampName_);
    stampAction_ = new PlxCodeField(tab);
    ActOnEdit(stampAction_, [this] { ActionForSelectedStamp(); });
    form->addRow("Action", stampAction_);
    column->addLayout(form);
    auto* buttons = new QHBoxLayout;
    // The handler is given as a member function pointer, and the button is the context of the
    // connection, so the connection ends when the button is destroyed.
    auto addButton = [&](char const* title, void (InspectorDocumentController::*action)()) {
        auto* button = new QPushButton(title, tab);
        QObject::connect(button, &QPushButton::clicked, button,
                         [this, action] { (this->*action)(); });
        buttons->addWidget(button);
    };
    addButton("Add", &InspectorDocumentController::AddStamp);
    addButton("Delete", &InspectorDocumentController::DeleteStamp);
    buttons->addStretch(1);
    addButton("Apply", &InspectorDocumentController::PerformStamp);
    column->addLayout(buttons);
}

// Makes a popup that works as a menu of commands: it hands the index of the chosen item to the
// command and then shows its title again. It is made with an empty action because the click
// handler set here does the whole work.
platform::PopUpButton* InspectorDocumentController::MakePullDown(QWidget* parent,
                                                                 std::function<void(int)> command) {
    platform::PopUpButton* button = MakePopUp(parent, {});
    button->Model().SetClickHandler([this, button, command] {
        if (IsWriting()) return;
        // The choice is read before the title is put back, because selecting item 0 would lose it.
        int const chosen = button->Model().GetCurrentItem();
        {
            // The scope ends before the command runs. Selecting item 0 inside it cannot start the
            // handler's command again, and this scope no longer covers the changes the command
            // makes.
            Writing writing(*this);
            button->Model().SetCurrentItem(0);
        }
        command(chosen);
    });
    return button;
}

// Refills the pull-down and leaves it on item 0, its title. New items also replace the old ones'
// state, so a caller that disables an item must do it after this call.
void InspectorDocumentController::SetPullDownItems(platform::PopUpButton* button,
                                                   std::vector<std::string> const& items) {
    Writing writing(*this);
    FillWith(button->Model(), items);
    button->Model().SetCurrentItem(0);
}

// Starts from the opacity the field has at the moment, so a fade that begins while another is
// still running goes on from there without a jump.
void InspectorDocumentController::Fade(QWidget* field, double opacity) {
    // The animation can outlive the field when the window closes during the fade. The guarded
    // pointer becomes null then and the remaining steps do nothing.
    QPointer<QWidget> held(field);
    double const from = OpacityOf(*field)->opacity();
    platform::AnimationContext::RunAnimationGroup([&](platform::AnimationContext& group) {
        group.SetDuration(kFadeSeconds);
        group.Animate(*field, "alpha", from, opacity, [held](QVariant const& value) {
            if (held) OpacityOf(*held)->setOpacity(value.toDouble());
        });
    });
}

// A field that has never been faded carries no effect and counts as fully opaque, as does a null
// field. Unlike OpacityOf, this attaches nothing.
double InspectorDocumentController::FadedOpacity(QWidget const* field) {
    auto const* effect =
        field ? qobject_cast<QGraphicsOpacityEffect const*>(field->graphicsEffect()) : nullptr;
    return effect ? effect->opacity() : 1.0;
}

// --- Plain readings ---

bool InspectorDocumentController::HasSuggestedValues(int type) {
    // Only types that hold text, alone or as several entries, offer suggestions; for the others
    // the update methods fade the suggestions field out.
    return type == AttributeType::kString || type == AttributeType::kSet ||
           type == AttributeType::kList;
}

// Returns the single line of documentation that follows an attribute's header, or an empty string
// when there is none. With the text "%%Width\nIn map units.---more" and the name "Width", the
// header ends after the line break, the rest is cut at "---" and "In map units." remains.
std::string InspectorDocumentController::DocumentationIn(std::string const& text,
                                                         std::string const& name) {
    // The line break belongs to the searched text so that a name matches whole: "Width" does not
    // find the entry of "WidthMax".
    std::string const header = kDocHeader + name + "\n";
    std::size_t const found = text.find(header);
    if (found == std::string::npos) return {};
    std::string line = text.substr(found + header.size());
    // The separator may be missing or stand several lines further down, so the line break is
    // looked for as well, and the earlier of the two ends the text.
    if (std::size_t const cut = line.find(kDocSeparator); cut != std::string::npos)
        line.resize(cut);
    if (std::size_t const cut = line.find('\n'); cut != std::string::npos) line.resize(cut);
    return line;
}

InspectorDocumentController::Completions InspectorDocumentController::CompletionsFor(
    std::string const& text) const {
    Completions found;
    found.names = AttributeInfo(GetHypertext()).AttributeNamesStartingWith(text);
    // A lone match is preselected as index 0; with no match or several, -1 means that none is.
    found.selected = found.names.size() == 1 ? 0 : -1;
    return found;
}

bool InspectorDocumentController::HasValidRegistry() const {
    return HasHypertext() && AttributeInfo(GetHypertext()).Valid();
}

// A document without a colour table is answered with the shared Colors::NoColors() instead of
// null.
Colors* InspectorDocumentController::ColorTable() const {
    Colors* table = HypertextFacade(GetHypertext()).GetColorTable();
    return table ? table : Colors::NoColors();
}

// --- Refresh ---

void InspectorDocumentController::Update() {
    // Without a document the controls are left exactly as they are, neither cleared nor disabled.
    if (!HasHypertext()) return;
    // The update methods called below open Writing scopes of their own, so these scopes have to
    // nest; this one covers the whole refresh, including the gaps between the calls.
    Writing writing(*this);
    // A row number belongs to the stamp list of one document. When another document comes to the
    // front, the selection is dropped before the rows are reloaded, or it would stand for an
    // unrelated stamp.
    if (stampAction_->GetHypertext() != GetHypertext()) {
        stampAction_->SetHypertext(GetHypertext());
        stampTable_->DeselectAll();
    }
    stampTable_->ReloadData();
    UpdateStampControls();
    // The category comes first because the attribute menu is built from it, and the default and
    // the suggestions are then read for the attribute that menu ends up showing.
    UpdateAttributeKind();
    UpdateAttributeName();
    UpdateDefault();
    UpdateSuggestedValues();
    if (Colors* table = ColorTable()) {
        // A refresh for another selection keeps the colour being edited; a deleted one leaves
        // none chosen.
        std::string const shown = colorButton_->Model().Current();
        Refill(colorButton_, [table](SMenu& menu) {
            menu.Clear();
            table->BuildMenuOfAllColors(&menu);
        });
        if (!shown.empty() && table->Has(shown)) SelectTitle(colorButton_->Model(), shown);
        UpdateColor();
    }
    UpdateUserAttributes();
    UpdateLinkTypes();
    UpdateKeyAttribute();
}

// --- System tab ---

void InspectorDocumentController::UpdateAttributeKind() {
    // Rebuilds the category menu and looks for a choice in three steps: the category shown until
    // now, else the one stored in the document's settings, else the general one.
    if (!HasValidRegistry()) return;
    Writing writing(*this);
    SMenu& menu = attributeKindButton_->Model();
    // Has to be read before the refill, which clears the menu and with it the current title.
    std::string const shown = menu.Current();
    Refill(attributeKindButton_, [this](SMenu& m) {
        m.Clear();
        AttributeInfo(GetHypertext()).BuildCategoriesMenu(m);
    });
    if (menu.Has(shown)) {
        SelectTitle(menu, shown);
    } else {
        std::string const stored = NodeSettings(GetHypertext()).SystemAttributesCategory();
        SelectTitle(menu, menu.Has(stored) ? stored : kGeneralCategory);
    }
    UpdateDefault();
    UpdateKeyAttribute();
}

// Lists the attributes of the shown category and selects the one stored in the document's
// settings. When the stored one belongs to another category, as it can just after the category was
// changed, the first item is selected instead.
void InspectorDocumentController::UpdateAttributeName() {
    if (!HasValidRegistry()) return;
    Writing writing(*this);
    std::string const kind = attributeKindButton_->Model().Current();
    Refill(attributeNameButton_, [this, &kind](SMenu& menu) {
        menu.Clear();
        if (!kind.empty()) AttributeInfo(GetHypertext()).BuildMenu(menu, kind);
    });
    SMenu& menu = attributeNameButton_->Model();
    std::string const stored = NodeSettings(GetHypertext()).SystemAttributesSelection();
    if (menu.Has(stored))
        SelectTitle(menu, stored);
    else
        menu.SetCurrentItem(0);
    UpdateDefault();
}

// Shows the default of the attribute chosen in the popup together with its type and documentation.
// These belong to the same attribute, so callers that change the choice get all three refreshed by
// this one call.
void InspectorDocumentController::UpdateDefault() {
    if (!HasValidRegistry()) return;
    Writing writing(*this);
    AttributeInfo info(GetHypertext());
    std::string const name = attributeNameButton_->Model().Current();
    Attribute const* attribute = info.GetAttribute(name);
    std::string text = info.GetDefaultValueOf(name);
    if (attribute->IsEditable()) {
        // The field is disabled whenever a remark such as " (preference)" is appended to the
        // value. ChangeDefault tests the same two conditions, so the remark is not stored as part
        // of a default.
        bool const preference = attribute->IsPreferenceAttribute();
        defaultValueField_->setEnabled(!preference);
        if (preference) text += " (preference)";
    } else {
        defaultValueField_->setEnabled(false);
        text += " (read only)";
    }
    SetLabel(defaultValueField_, text);
    UpdateAttributeType(attribute);
    UpdateDocFieldFor(name);
}

void InspectorDocumentController::UpdateAttributeType(Attribute const* attribute) {
    if (!attribute) return;
    int const type = attribute->GetType();
    // A negative type code has no name to look up and shows as an empty label.
    SetLabel(typeField_, type < 0 ? std::string() : Attribute::NameOfType(type));
    SetLabel(intrinsicField_, attribute->CanInherit() ? std::string() : "intrinsic");
}

// Looks the name up in the documentation resource on every call; a name without an entry clears
// the label, so the text of the attribute shown before does not linger.
void InspectorDocumentController::UpdateDocFieldFor(std::string const& name) {
    std::string text;
    if (HasHypertext()) {
        SFile const resource = SFile::ResourceFile(kDocumentationResource);
        text = DocumentationIn(resource.Read(), name);
    }
    SetLabel(docField_, text);
}

void InspectorDocumentController::UpdateSuggestedValues() {
    if (!HasValidRegistry()) return;
    AttributeInfo info(GetHypertext());
    std::string const name = attributeNameButton_->Model().Current();
    SetLabel(suggestedValueField_, info.SuggestedValues(name));
    // The field is faded rather than hidden, so it keeps its place in the form and the rows below
    // do not move.
    Fade(suggestedValueField_, HasSuggestedValues(info.GetAttributeType(name)) ? 1.0 : 0.0);
}

void InspectorDocumentController::UpdateKeyAttribute() {
    NodeVector const notes = SelectedCells();
    // A key attribute is a property of notes, so there is nothing to toggle while none is
    // selected.
    keyAttributeButton_->setEnabled(!notes.empty());
    SetCheckbox(keyAttributeButton_,
                notes.HasKeyAttribute(attributeNameButton_->Model().Current()));
}

// The category is stored first, so that it is there for the next rebuild when the shown title
// cannot be kept. The attribute menu must follow, since it still lists the former category's
// names.
void InspectorDocumentController::ChangeKind() {
    std::string const kind = attributeKindButton_->Model().Current();
    if (!kind.empty() && HasHypertext())
        NodeSettings(GetHypertext()).SystemAttributesCategory(kind);
    UpdateAttributeName();
    UpdateUserAttributes();
}

// The choice has to be stored in the settings, because UpdateAttributeName selects from there and
// not from what the popup showed: without it the next refresh would jump back to the earlier
// attribute.
void InspectorDocumentController::ChangeAttribute() {
    if (HasHypertext())
        NodeSettings(GetHypertext())
            .SystemAttributesSelection(attributeNameButton_->Model().Current());
    UpdateDefault();
    UpdateKeyAttribute();
    UpdateSuggestedValues();
}

void InspectorDocumentController::ChangeDefault() {
    if (!HasValidRegistry()) return;
    Attribute* attribute =
        AttributeInfo(GetHypertext()).GetAttribute(attributeNameButton_->Model().Current());
    // A read-only or preference attribute is left alone here, even if the field should commit some
    // text.
    if (attribute->IsEditable() && !attribute->IsPreferenceAttribute())
        attribute->SetDefault(GetText(defaultValueField_));
    // The change is announced without a particular note, since a default belongs to the document,
    // and with the facets the attribute itself names as affected by it.
    ChangeFacade(GetHypertext()).Changed(nullptr, attribute->GetChangeFacets());
    // Reads the default back from the registry, so the field shows the value as it was stored.
    UpdateDefault();
}

void InspectorDocumentController::ChangeSuggested() {
    if (!HasValidRegistry()) return;
    Attribute* attribute =
        AttributeInfo(GetHypertext()).GetAttribute(attributeNameButton_->Model().Current());
    if (attribute->IsEditable() && !attribute->IsPreferenceAttribute())
        attribute->SuggestedValues(GetText(suggestedValueField_));
}

// Toggles the name in each selected note's own list, not to one common state: in a mixed selection
// the notes that had the attribute lose it while the others gain it. The semicolon must be the
// same in reading, toggling and writing.
void InspectorDocumentController::ToggleKeyAttributeOfSelection(std::string const& name) {
    for (Node* note : SelectedCells()) {
        NodeFacade facade(note);
        SetList list(facade.GetString(kKeyAttributes), ';');
        list.Toggle(name, ';');
        facade.SetSet(kKeyAttributes, list.ToString(";"));
    }
}

void InspectorDocumentController::ToggleKeyAttribute() {
    ToggleKeyAttributeOfSelection(attributeNameButton_->Model().Current());
}

// Goes to the first attribute whose name starts with the typed text. An empty field, an unknown
// prefix or an attribute without a category leaves both popups as they are.
void InspectorDocumentController::FindAttribute() {
    std::string const prefix = GetText(searchField_);
    if (prefix.empty() || !HasValidRegistry()) return;
    AttributeInfo info(GetHypertext());
    std::vector<std::string> const names = info.AttributeNamesStartingWith(prefix);
    if (names.empty()) return;
    std::string const category = info.CategoryForAttribute(names.front());
    if (category.empty()) return;
    Writing writing(*this);
    // The steps depend on each other: the category is selected, the name menu is rebuilt from it,
    // and only then does that menu contain the name to select. The last update shows the default
    // of the attribute found.
    SelectTitle(attributeKindButton_->Model(), category);
    UpdateAttributeName();
    SelectTitle(attributeNameButton_->Model(), names.front());
    UpdateDefault();
}

// --- User tab ---

std::string InspectorDocumentController::SelectedAttributeName() const {
    return userAttributeButton_->Model().Current();
}

// The popup may be empty or name an attribute that is gone, so callers test IsValid before they
// change the result.
Attribute* InspectorDocumentController::SelectedAttribute() const {
    return AttributeInfo(GetHypertext()).GetAttribute(SelectedAttributeName());
}

// Rebuilds the popup and fills the whole tab for one attribute. When "Cost" has just been renamed
// "Price", the popup still reads "Cost", which the registry no longer knows; the name field reads
// "Price", so that is looked up and selected. After a deletion neither name is found and the first
// item is selected.
void InspectorDocumentController::UpdateUserAttributes() {
    if (!HasValidRegistry()) return;
    Writing writing(*this);
    AttributeInfo info(GetHypertext());
    std::string shown = SelectedAttributeName();
    currentAttributeName_ = shown;
    // The typed name and the popup's title are both taken before the refill and the field updates
    // below, which overwrite them.
    std::string const typed = GetText(userAttributeNameField_);
    Refill(userAttributeButton_, [&info](SMenu& menu) {
        menu.Clear();
        info.BuildAttributeMenu(menu, kUserCategory);
    });
    // A name that was just renamed or removed: the name the user typed stands for it.
    if (!info.GetAttribute(shown)->IsValid()) shown = typed;
    SMenu& menu = userAttributeButton_->Model();
    if (!shown.empty() && info.GetAttribute(shown)->IsValid() && menu.Has(shown)) {
        SelectTitle(menu, shown);
        userAttributeNameField_->setEnabled(true);
    } else {
        menu.SetCurrentItem(0);
        userAttributeNameField_->setEnabled(false);
    }
    // Read back from the menu because the fallback to item 0 may have changed the choice. From
    // here on currentAttributeName_ names the attribute whose values the fields show, which is
    // what a later rename applies to.
    shown = menu.Current();
    currentAttributeName_ = shown;
    Attribute const* attribute = info.GetAttribute(shown);
    userAttributeTypeButton_->Model().SetCurrentItem(attribute->GetType());
    SetLabel(userAttributeDefaultValueField_, info.GetDefaultValueOf(shown));
    SetLabel(userAttributeSuggestedValueField_, info.SuggestedValues(shown));
    Fade(userAttributeSuggestedValueField_,
         HasSuggestedValues(info.GetAttributeType(shown)) ? 1.0 : 0.0);
    SetCheckbox(userAttributeSequentialButton_, attribute->IsSequential());
    // Sequential can be chosen for number attributes only.
    userAttributeSequentialButton_->setEnabled(attribute->IsNumber());
    UpdateUserAttributeName(attribute);
    ManageKeyAttributesButtonFor(attribute);
}

void InspectorDocumentController::UpdateUserAttributeName(Attribute const* attribute) {
    if (attribute && attribute->Name() == kNewAttribute) return;
    if (attribute && attribute->IsValid()) {
        SetLabel(userAttributeDescriptionField_, attribute->Description());
        SetLabel(userAttributeNameField_, attribute->Name());
        // Selecting the text lets the user type a new name over the old one at once; it is done
        // only while the window can be seen.
        if (View() && View()->window()->isVisible()) userAttributeNameField_->selectAll();
    } else {
        SetLabel(userAttributeDescriptionField_, {});
        SetLabel(userAttributeNameField_, {});
    }
}

void InspectorDocumentController::ManageKeyAttributesButtonFor(Attribute const* attribute) {
    NodeVector const notes = SelectedCells();
    // Needs both an attribute that exists and at least one selected note. With no attribute the
    // checkbox is set from an empty name.
    userKeyAttributeButton_->setEnabled(attribute && attribute->IsValid() && !notes.empty());
    SetCheckbox(userKeyAttributeButton_,
                notes.HasKeyAttribute(attribute ? attribute->Name() : std::string()));
}

// Checks the name in the field, colours it and shows the reason when it is refused; returns
// whether it may be used. It runs on each keystroke and again before a rename, and changes nothing
// in the registry.
bool InspectorDocumentController::ValidateUserAttributeName() {
    std::string typed = GetText(userAttributeNameField_);
    // A name may be typed with the leading "$" it has in expressions: "$Price" becomes "Price" in
    // the field. One sign is removed per call, and the setText does not emit textEdited, so the
    // check does not start itself again.
    if (!typed.empty() && typed.front() == '$') {
        typed.erase(0, 1);
        Writing writing(*this);
        userAttributeNameField_->setText(QString::fromStdString(typed));
        // Still the user's edit: Return must commit it.
        userAttributeNameField_->setModified(true);
    }
    PlxAttributeNameChecker const checker(GetHypertext());
    int32_t const code = checker.InvalidAttributeName(typed, currentAttributeName_);
    std::string const message = PlxAttributeNameChecker::InvalidAttributeReason(code);
    SetTextColor(userAttributeNameField_,
                 code != PlxAttributeNameChecker::kValid ? Qt::red : Qt::black);
    userAttributeErrorField_->setText(QString::fromStdString(message));
    return code == PlxAttributeNameChecker::kValid;
}

// Commits the typed name to the attribute the fields show, found through currentAttributeName_ and
// not through the popup, which may already stand on another. An attribute that is gone, a refused
// name or an unchanged one leaves everything as it is. It does not refresh, so that callers can
// make further changes first.
void InspectorDocumentController::DoRenameUserAttribute() {
    if (!HasValidRegistry()) return;
    AttributeInfo info(GetHypertext());
    Attribute* attribute = info.GetAttribute(currentAttributeName_);
    if (!attribute->IsValid()) return;
    if (!ValidateUserAttributeName()) return;
    // Read only after the check, which may have removed a leading "$" from the field.
    std::string const name = GetText(userAttributeNameField_);
    if (name == attribute->Name()) return;
    // The registry may store the name otherwise ("a-b" as "a_b"), or refuse it.
    if (!info.RenameAttribute(attribute, name)) return;
    currentAttributeName_ = attribute->Name();
    // Shown even while the field still has the focus after Return.
    Writing writing(*this);
    // UpdateUserAttributes takes the field's text for the new name once the old one is unknown, so
    // the field must hold the name as the registry stored it, not as it was typed.
    userAttributeNameField_->setText(QString::fromStdString(currentAttributeName_));
}

void InspectorDocumentController::RenameUserAttribute() {
    DoRenameUserAttribute();
    UpdateUserAttributes();
}

void InspectorDocumentController::EditedUserAttributeName() { ValidateUserAttributeName(); }

// By now the popup shows the new choice, while currentAttributeName_ still names the former one.
// Say "Cost" is shown, "Price" is typed without Return and "Size" is picked: the description goes
// to "Cost", which is renamed "Price", and then the tab is filled for "Size".
void InspectorDocumentController::SelectUserAttribute() {
    if (!HasValidRegistry()) return;
    Attribute* shown = AttributeInfo(GetHypertext()).GetAttribute(currentAttributeName_);
    if (shown->IsValid()) shown->SetDescription(GetText(userAttributeDescriptionField_));
    DoRenameUserAttribute();
    UpdateUserAttributes();
}

void InspectorDocumentController::ChangeDescription() {
    Attribute* attribute = SelectedAttribute();
    if (attribute->IsValid()) attribute->SetDescription(GetText(userAttributeDescriptionField_));
}

void InspectorDocumentController::ChangeUserAttributeType() {
    // Fetched before the pending rename is committed: afterwards the popup still holds the old
    // name, and a lookup by it would not find the attribute.
    Attribute* attribute = SelectedAttribute();
    if (!attribute->IsValid()) return;
    DoRenameUserAttribute();
    int const type = userAttributeTypeButton_->Model().GetCurrentItem();
    // The item index is the type code; an index outside the menu, such as none chosen, leaves the
    // type unchanged.
    if (type >= 0 && type <= AttributeType::kInterval)
        attribute->SetType(static_cast<AttributeType::Type>(type));
    UpdateUserAttributes();
}

void InspectorDocumentController::ChangeUserAttributeDefault() {
    Attribute* attribute = SelectedAttribute();
    if (attribute->IsValid()) attribute->SetDefault(GetText(userAttributeDefaultValueField_));
    UpdateUserAttributes();
}

void InspectorDocumentController::ChangeUserAttributeSuggestion() {
    Attribute* attribute = SelectedAttribute();
    if (attribute->IsValid())
        attribute->SuggestedValues(GetText(userAttributeSuggestedValueField_));
    UpdateUserAttributes();
}

void InspectorDocumentController::ChangeUserAttributeSequential() {
    Attribute* attribute = SelectedAttribute();
    if (attribute->IsValid()) {
        attribute->BeSequential(GetCheckbox(userAttributeSequentialButton_));
        attribute->Initialize(GetHypertext());
    }
    UpdateUserAttributes();
}

// Carries out the command chosen in the pull-down. Index 0, the title, falls to the default case
// and only refreshes the tab.
void InspectorDocumentController::UserAttributeAction(int command) {
    if (!HasValidRegistry()) return;
    AttributeInfo info(GetHypertext());
    switch (static_cast<UserCommand>(command)) {
        case UserCommand::kDelete: {
            Attribute* attribute = info.GetAttribute(SelectedAttributeName());
            if (attribute->IsValid()) {
                attribute->Hide(true);
                info.RemoveAttribute(attribute);
            }
            UpdateUserAttributes();
            break;
        }
        case UserCommand::kCreate: {
            NodeMaker maker(GetHypertext());
            maker.MakeAttribute(kNewAttribute, kUserCategory, true, AttributeType::kString);
            maker.SortAttributes();
            // The first update brings the new name into the menu, which makes it possible to
            // select it; the second fills the fields for it. A single update would keep showing
            // the attribute chosen before.
            UpdateUserAttributes();
            {
                Writing writing(*this);
                SelectTitle(userAttributeButton_->Model(), kNewAttribute);
            }
            UpdateUserAttributes();
            break;
        }
        default:
            UpdateUserAttributes();
            break;
    }
}

// Key attributes are stored by name, so a name still waiting in the field is committed first. The
// rename also moves currentAttributeName_ on, and the notes receive the new name.
void InspectorDocumentController::ToggleUserKeyAttribute() {
    DoRenameUserAttribute();
    ToggleKeyAttributeOfSelection(currentAttributeName_);
    UpdateUserAttributes();
}

// --- Colours tab ---

void InspectorDocumentController::UpdateColor() {
    // Fills the tab for the colour chosen in the popup. Setting the swatch inside the scope keeps
    // the wells' action from storing the colour again.
    Writing writing(*this);
    HypertextFacade const document(GetHypertext());
    std::string const name = colorButton_->Model().Current();
    PColor const color = document.TranslateColor(name);
    ShowColor(swatch_, color);
    SetLabel(colorField_, color.AsString());
    SetLabel(colorNameField_, name);
    SetCheckbox(colorHiddenButton_, document.ColorIsHidden(name));
}

void InspectorDocumentController::ChangeSelectedColor() { UpdateColor(); }

void InspectorDocumentController::ChangeColor(bool fromField) {
    PColor color = ColorOf(swatch_);
    // Both controls show the same colour until one is edited, so only the edited one may be read;
    // the update at the end brings the other in line.
    if (fromField) color = PColor(GetText(colorField_));
    if (Colors* table = ColorTable(); table && HasHypertext())
        table->Add(colorButton_->Model().Current(), color, false);
    UpdateColor();
}

void InspectorDocumentController::ChangeColorHidden() {
    if (!HasHypertext()) return;
    HypertextFacade(GetHypertext())
        .SetColorIsHidden(colorButton_->Model().Current(), GetCheckbox(colorHiddenButton_));
}

void InspectorDocumentController::RenameColor() {
    if (!HasHypertext()) return;
    Colors* table = ColorTable();
    std::string const name = colorButton_->Model().Current();
    std::string const renamed = GetText(colorNameField_);
    // This also catches a name that was not changed, since the table has it already. Going on in
    // that case would add the colour under its own name and then delete it.
    if (table->Has(renamed)) {
        // The field shows the colour's own name again, also while it keeps the focus.
        Writing writing(*this);
        colorNameField_->setText(QString::fromStdString(name));
        UpdateColor();
        return;
    }
    // A rename is made of an addition and a deletion. The value is looked up under the old name,
    // so the addition has to come first.
    table->Add(renamed, HypertextFacade(GetHypertext()).TranslateColor(name), false);
    table->Delete(name);
    // The refresh rebuilds the popup from the table but cannot keep the old title, which is gone.
    // The new one is selected afterwards, and UpdateColor then fills the fields for it.
    Update();
    {
        Writing writing(*this);
        SelectTitle(colorButton_->Model(), renamed);
    }
    UpdateColor();
}

void InspectorDocumentController::ColorMenu(int command) {
    Colors* table = ColorTable();
    switch (static_cast<ColorCommand>(command)) {
        case ColorCommand::kDelete:
            // The full refresh that follows also rebuilds the popup, where the deleted name must
            // no longer be offered.
            if (HasHypertext()) table->Delete(colorButton_->Model().Current());
            Update();
            break;
        case ColorCommand::kCreate: {
            if (!HasHypertext()) break;
            table->Add(kNewColor, PColor(kNewColorChannel, kNewColorChannel, kNewColorChannel),
                       false);
            Writing writing(*this);
            // The new colour can be selected only once the menu has been rebuilt with it; no other
            // tab is refreshed for this.
            Refill(colorButton_, [table](SMenu& menu) {
                menu.Clear();
                table->BuildMenuOfAllColors(&menu);
            });
            SelectTitle(colorButton_->Model(), kNewColor);
            UpdateColor();
            break;
        }
        default:
            UpdateColor();
            break;
    }
}

// --- Link types tab ---

void InspectorDocumentController::BuildLinkTypeMenu(SMenu& menu) {
    // Clearing the menu loses the current title, so it is copied first, to be selected again if
    // the document still has that link type.
    std::string const previous = menu.Current();
    menu.Clear();
    LinkTypes const* types = GetHypertext() ? GetHypertext()->GetLinkTypes() : nullptr;
    if (types) {
        for (auto const& [name, type] : *types) menu.Add(name);
    }
    if (types && types->Has(previous))
        SelectTitle(menu, previous);
    else
        menu.SetCurrentItem(0);
}

// Rebuilds the popup, keeping the chosen type if it still exists and else taking the first, and
// fills the tab for it. It is also the handler's way of showing a newly picked type.
void InspectorDocumentController::UpdateLinkTypes() {
    if (!HasHypertext()) return;
    LinkTypes* types = GetHypertext()->GetLinkTypes();
    if (!types) return;
    Writing writing(*this);
    Refill(linkTypeButton_, [this](SMenu& menu) { BuildLinkTypeMenu(menu); });
    SMenu& menu = linkTypeButton_->Model();
    if (!types->Has(menu.Current())) menu.SetCurrentItem(0);
    std::string const name = menu.Current();
    // Every call made while this pane is current moves the focus to the popup. A caller that wants
    // it elsewhere has to set it after its last update.
    if (IsCurrentPane()) MakeFirstResponder(linkTypeButton_);
    // The type is a copy, taken through the const form of Get; changing a link type takes an Add
    // with the altered copy, as ModifyLinkType does.
    LinkType const type = std::as_const(*types).Get(name);
    SetLabel(linkNameField_, name);
    ShowLinkType(type);
}

void InspectorDocumentController::ShowLinkType(LinkType const& type) {
    std::string const& name = linkTypeButton_->Model().Current();
    SetLabel(linkLabelField_, type.Label());
    ShowColor(linkColorButton_, HypertextFacade(GetHypertext()).TranslateColor(type.ColorString()));
    SetCheckbox(linkVisibleButton_, type.Visible());
    LinkStyle const style = type.Style();
    SetCheckbox(linkBoldButton_, style.IsBold());
    SetCheckbox(linkBroadButton_, style.IsBroad());
    SetCheckbox(linkDottedButton_, style.IsDotted());
    SetCheckbox(linkDashedButton_, style.IsDashed());
    SetCheckbox(linkLinearButton_, style.IsLinear());
    SetCheckbox(linkLabeledButton_, type.ShowLabel());
    connectorButton_->Model().SetCurrentItem(type.ArrowType());
    // Rebuilt for each type because the Delete item names it. The new items start afresh, so
    // Delete is enabled or disabled only after this call.
    SetPullDownItems(linkActionButton_,
                     {"Link type", platform::Localized("Delete") + " \u201c" + name + "\u201d",
                      "Delete unused", "Create"});
    // A required type can be neither renamed nor deleted. The controls say so here, and
    // RenameLinkType and LinkMenu check it again before they act.
    bool const required = type.Required();
    linkNameField_->setReadOnly(required);
    linkActionButton_->Model().Enable(static_cast<int>(LinkCommand::kDelete), !required);
}

void InspectorDocumentController::SelectLinkType() { UpdateLinkTypes(); }

// Stores the whole tab at once: it takes a copy of the chosen type, overwrites its properties from
// the controls and adds the copy back. Any single edit therefore commits what the other controls
// hold as well.
void InspectorDocumentController::ModifyLinkType() {
    if (!HasHypertext()) return;
    LinkTypes* types = GetHypertext()->GetLinkTypes();
    std::string const name = linkTypeButton_->Model().Current();
    if (!types || !types->Has(name)) return;
    LinkType type = std::as_const(*types).Get(name);
    type.SetColor(ColorOf(linkColorButton_));
    // A typed name not yet committed stores a copy under it; a name another type holds would
    // replace that type, so the change stays with this one.
    std::string const typed = GetText(linkNameField_);
    // An empty name field also keeps the present name.
    type.SetName(!typed.empty() && (typed == name || !types->Has(typed)) ? typed : name);
    type.SetLabel(GetText(linkLabelField_));
    type.SetVisible(GetCheckbox(linkVisibleButton_));
    type.SetShowLabel(GetCheckbox(linkLabeledButton_));
    // The style is changed as a copy of the present one, so whatever it holds beyond these five
    // settings is kept, and it takes effect only through SetStyle.
    LinkStyle style = type.Style();
    style.SetBold(GetCheckbox(linkBoldButton_));
    style.SetBroad(GetCheckbox(linkBroadButton_));
    style.SetDotted(GetCheckbox(linkDottedButton_));
    style.SetDashed(GetCheckbox(linkDashedButton_));
    style.SetLinear(GetCheckbox(linkLinearButton_));
    type.SetStyle(style);
    type.ArrowType(connectorButton_->Model().GetCurrentItem());
    types->Add(type);
    UpdateLinkTypes();
    // Announces a change of shape for the selected note, if there is one; without a selection the
    // type is stored and nothing is announced here.
    if (Node* note = SelectedCell()) NodeFacade(note).Changed(kChangedShape);
}

void InspectorDocumentController::ChangeConnector() { ModifyLinkType(); }

void InspectorDocumentController::RenameLinkType() {
    if (!HasHypertext()) return;
    LinkTypes* types = GetHypertext()->GetLinkTypes();
    std::string const name = linkTypeButton_->Model().Current();
    std::string const renamed = GetText(linkNameField_);
    if (!types || !types->Has(name)) return;
    LinkType const type = std::as_const(*types).Get(name);
    if (type.Required()) return;
    // A name another type holds, or none: refused, the field shows the type's own name again.
    if (renamed.empty() || (renamed != name && types->Has(renamed))) {
        Writing writing(*this);
        linkNameField_->setText(QString::fromStdString(name));
        return;
    }
    types->Rename(name, renamed);
    // After "agree" has become "supports", this update finds no "agree" and falls back to the
    // first type. The new name is now in the menu, so it is selected, and the second update fills
    // the fields for it.
    UpdateLinkTypes();
    {
        Writing writing(*this);
        SelectTitle(linkTypeButton_->Model(), renamed);
    }
    UpdateLinkTypes();
}

// The index counts the items as ShowLinkType set them, with the title at 0, and is cast to
// LinkCommand.
void InspectorDocumentController::LinkMenu(int command) {
    if (!HasHypertext()) return;
    LinkTypes* types = GetHypertext()->GetLinkTypes();
    if (!types) return;
    switch (static_cast<LinkCommand>(command)) {
        case LinkCommand::kDelete: {
            std::string const name = linkTypeButton_->Model().Current();
            // Checked again although the menu item is disabled for required types, so that the
            // rule does not rest on the menu alone.
            if (!types->Has(name) || std::as_const(*types).Get(name).Required()) return;
            types->Delete(name);
            UpdateLinkTypes();
            break;
        }
        case LinkCommand::kDeleteUnused:
            types->DeleteAllUnused(GetHypertext());
            UpdateLinkTypes();
            break;
        case LinkCommand::kCreate:
            types->Add(LinkType(kNewLink, kNewLink, PColor::Black(), "#000000",
                                LinkType::Visibility::kVisible, LinkType::LabelShown::kShown,
                                LinkStyle(0)));
            // Two updates once more: one to get the new type into the menu, one to show it after
            // it has been selected.
            UpdateLinkTypes();
            {
                Writing writing(*this);
                SelectTitle(linkTypeButton_->Model(), kNewLink);
            }
            UpdateLinkTypes();
            // Must come after the last UpdateLinkTypes, which moves the focus to the popup; the
            // user can then type the new type's name straight away.
            if (IsCurrentPane()) MakeFirstResponder(linkNameField_);
            break;
        default:
            UpdateLinkTypes();
            break;
    }
}

// --- Stamps tab ---

int InspectorDocumentController::SelectedStampRow() const { return stampTable_->SelectedRow(); }

std::string InspectorDocumentController::StampNameAt(int row) const {
    if (!HasValidRegistry()) return {};
    return AttributeInfo(GetHypertext()).GetStamps()->Get(row).GetName();
}

// Counts the document's list at the moment of asking, so each change to that list has to be
// followed by a reload of the table.
int InspectorDocumentController::NumberOfRows(platform::CellTable&) {
    if (!HasValidRegistry()) return 0;
    return AttributeInfo(GetHypertext()).GetStamps()->size();
}

std::unique_ptr<QWidget> InspectorDocumentController::ViewFor(platform::CellTable& table,
                                                              std::string const&, int row) {
    // The table may hand back a view used before under this identifier. Only labels are given it
    // here, which is what makes the cast below valid; the text is set each time, as a reused label
    // still shows another stamp.
    std::unique_ptr<QWidget> view = table.MakeView(kStampColumn);
    if (!view) {
        view = std::make_unique<QLabel>();
        platform::CellTable::SetIdentifier(*view, kStampColumn);
    }
    static_cast<QLabel*>(view.get())->setText(QString::fromStdString(StampNameAt(row)));
    return view;
}

void InspectorDocumentController::SelectionDidChange(platform::CellTable&) {
    TableViewSelectionDidChange();
}

// Copies the selected stamp into the two fields, or clears them. ReloadStamps calls it directly
// too, when the list has changed beneath an unchanged selection.
void InspectorDocumentController::TableViewSelectionDidChange() {
    UpdateStampControls();
    int const row = SelectedStampRow();
    StampList const* stamps = AttributeInfo(GetHypertext()).GetStamps();
    Writing writing(*this);
    // The upper bound matters after a deletion: with three stamps and row 2 deleted, the list has
    // two while the selection still says 2, so the fields are cleared.
    if (row >= 0 && row < stamps->size()) {
        Stamp const stamp = stamps->Get(row);
        stampName_->setText(QString::fromStdString(stamp.GetName()));
        stampAction_->setText(QString::fromStdString(stamp.GetAction()));
    } else {
        stampName_->clear();
        stampAction_->clear();
    }
}

void InspectorDocumentController::UpdateStampControls() {
    bool const selected = SelectedStampRow() >= 0;
    stampName_->setEnabled(selected);
    stampAction_->setEnabled(selected);
}

void InspectorDocumentController::ReloadStamps() {
    stampTable_->ReloadData();
    // The selection keeps its row numbers while other stamps now stand there: the fields show
    // those, or nothing, so that the next edit does not write the old stamp's text over them.
    TableViewSelectionDidChange();
}

// Called after stamps have been renamed, edited, added or deleted here, to tell the registry that
// the list is not the one it last knew.
void InspectorDocumentController::UpdateStampMenu() {
    AttributeInfo(GetHypertext()).StampsHaveChanged();
}

void InspectorDocumentController::RenameSelectedStamp() {
    int const row = SelectedStampRow();
    std::string const name = GetText(stampName_);
    // An empty name is not stored; the stamp keeps the one it has.
    if (!HasValidRegistry() || row < 0 || name.empty()) return;
    StampList* stamps = GetHypertext()->GetStamps();
    // Get yields a stamp that is changed as a copy, so the edit reaches the document only through
    // Replace.
    Stamp stamp = stamps->Get(row);
    stamp.SetName(name);
    stamps->Replace(row, stamp);
    stampTable_->ReloadData();
    UpdateStampMenu();
}

// Stores the text of the action field in the selected stamp. AddStamp and PerformStamp call it
// first, so that an action typed but not yet committed is neither lost nor left out.
void InspectorDocumentController::ActionForSelectedStamp() {
    int const row = SelectedStampRow();
    if (!HasValidRegistry() || row < 0 || GetText(stampName_).empty()) return;
    StampList* stamps = GetHypertext()->GetStamps();
    Stamp stamp = stamps->Get(row);
    stamp.SetAction(GetText(stampAction_));
    stamps->Replace(row, stamp);
    stampTable_->ReloadData();
    UpdateStampMenu();
}

void InspectorDocumentController::AddStamp() {
    if (!HasValidRegistry()) return;
    ActionForSelectedStamp();
    StampList* stamps = GetHypertext()->GetStamps();
    int row = SelectedStampRow();
    // If the selected stamp still has the name given to new ones, it is selected again instead of
    // adding another. Otherwise the new stamp goes to the end: with three stamps before, the list
    // has four and the row is 3.
    if (row < 0 || stamps->Get(row).GetName() != Stamp::kNewStampName) {
        stamps->Add(Stamp(Stamp::kNewStampName, std::string()));
        stampTable_->ReloadData();
        row = stamps->size() - 1;
    }
    stampTable_->SelectRowIndexes({row}, platform::ExtendSelection::kNo);
    UpdateStampMenu();
}

void InspectorDocumentController::DeleteStamp() {
    int const row = SelectedStampRow();
    if (!HasValidRegistry() || row < 0) return;
    GetHypertext()->GetStamps()->Remove(row);
    // ReloadData alone would not do, because the fields would still hold the deleted stamp's text
    // while its row number now belongs to the next one.
    ReloadStamps();
    UpdateStampMenu();
}

void InspectorDocumentController::PerformStamp() {
    int const row = SelectedStampRow();
    if (!HasValidRegistry() || row < 0) return;
    // The stamp is read from the list below, so the action as it stands in the field must be
    // stored before that.
    ActionForSelectedStamp();
    AttributeInfo info(GetHypertext());
    info.GetStamps()->Get(row).ApplyTo(info.SelectedNodes());
}

std::unique_ptr<QMimeData> InspectorDocumentController::PasteboardWriterForRow(
    platform::CellTable& table, int row) {
    // The selection moves when the pressed row is part of it; otherwise the row alone.
    std::vector<int> rows = table.SelectedRows();
    if (std::find(rows.begin(), rows.end(), row) == rows.end()) rows = {row};
    // Only the row numbers travel with the drag, not the stamps themselves; AcceptRowDrop looks
    // them up in the list again.
    auto data = std::make_unique<QMimeData>();
    data->setData(StampRows::kDragType, QByteArray::fromStdString(StampRows::Encode(rows)));
    return data;
}

bool InspectorDocumentController::ValidateRowDrop(platform::CellTable& table,
                                                  platform::TableDrop const& drop) {
    return drop.sourceTable == &table;
}

bool InspectorDocumentController::AcceptRowDrop(platform::CellTable& table,
                                                platform::TableDrop const& drop) {
    // Row numbers mean something only in the list they were taken from.
    if (drop.sourceTable != &table || !drop.data || !HasValidRegistry()) return false;
    if (!drop.data->hasFormat(StampRows::kDragType)) return false;
    QByteArray const bytes = drop.data->data(StampRows::kDragType);
    AttributeInfo info(GetHypertext());
    // The move is tried on a copy. If the rows cannot be decoded or moved, the function returns
    // with the document's list untouched; only SetStamps puts the new order in place.
    StampList stamps = *info.GetStamps();
    std::optional<std::vector<int>> const rows = StampRows::Decode(
        std::string_view(bytes.constData(), std::size_t(bytes.size())), stamps.size());
    if (!rows) return false;
    // A drop on a row means just behind it, a drop between rows means that gap: on row 2 the
    // target is 3, while a drop in the gap above row 2 gives 2.
    int const target = drop.operation == platform::DropOperation::kOn ? drop.row + 1 : drop.row;
    if (!StampRows::MoveAsBlock(stamps, *rows, target)) return false;
    info.SetStamps(stamps);
    // The selected row number may now belong to another stamp, so the fields are filled again
    // along with the table.
    ReloadStamps();
    return true;
}

}  // namespace plx
