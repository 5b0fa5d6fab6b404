/*
 * Edits a list of attribute names through two tables and a text field that all work on one value,
 * CurrentValue. Selecting a category fills the attribute table; a click on a cell or an edit in
 * the field goes through the virtual SetCurrentValue, so the same paths serve the plain picker and
 * the one that writes into a note. After a click the field is refreshed from the value; after
 * typing the table is. Show hands the picker to a popover kept in one static slot, and closing
 * that popover ends the life of both.
 */
#include "widgets/AttributePicker.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "attributes/AttributeInfo.h"
#include "foundation/Parser.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/StIgnoreChanges.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/Popover.h"
#include "widgets/PlxUnknownAttributePopover.h"

namespace plx {

namespace {

constexpr char kKeyAttributes[] = "KeyAttributes";

// The picker popover shown now.
std::unique_ptr<platform::Popover>& ShownPickerPopover() {
    // Owns the popover and, through it, the picker inside; resetting or replacing this pointer
    // destroys both.
    static std::unique_ptr<platform::Popover> shown;
    return shown;
}

}  // namespace

// ---- CategoryTableController ------------------------------------------------------------------

int CategoryTableController::NumberOfRows(platform::CellTable&) { return int(categories_.size()); }

std::unique_ptr<QWidget> CategoryTableController::ViewFor(platform::CellTable& table,
                                                          std::string const&, int row) {
    std::unique_ptr<QWidget> view = table.MakeView(kIdentifier);
    if (!view) {
        view = std::make_unique<QLabel>();
        // Only labels made here may carry this identifier in the category table, since the
        // static_cast below trusts it for reused views.
        platform::CellTable::SetIdentifier(*view, kIdentifier);
    }
    std::string const name =
        row >= 0 && row < int(categories_.size()) ? categories_[std::size_t(row)] : std::string();
    static_cast<QLabel&>(*view).setText(QString::fromStdString(name));
    return view;
}

void CategoryTableController::SelectionDidChange(platform::CellTable&) {
    if (controller_) controller_->DidChangeCategory();
}

// ---- KeyAttributePickerCell -------------------------------------------------------------------

KeyAttributePickerCell::KeyAttributePickerCell(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    checkbox_ = new QCheckBox(this);
    layout->addWidget(checkbox_);
    // Qt emits clicked for a user's click but not for setChecked, so the setChecked calls in this
    // class never toggle the value again.
    connect(checkbox_, &QCheckBox::clicked, this,
            [this](bool checked) { SetObjectValue(checked); });
}

void KeyAttributePickerCell::ForAttribute(std::string const& attribute, Node* note) {
    attrib_ = attribute;
    node_ = note;
    checkbox_->setText(QString::fromStdString(attribute));
    checkbox_->setChecked(ObjectValue());
}

// Parses the delegate's value afresh at each call, so a tick cannot lag behind the value; the
// match is on the whole name.
bool KeyAttributePickerCell::IsKeyAttribute(std::string const& name) const {
    if (!node_ || !delegate_) return false;
    ArgList const list(delegate_->CurrentValue());
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Qt has already flipped the box when this runs. The name is toggled in the value, and the box is
// then set from the value, which has the last word. Without a note or delegate nothing can be
// stored, so the tick is taken back.
void KeyAttributePickerCell::SetObjectValue(bool) {
    if (!node_ || !delegate_) {
        checkbox_->setChecked(false);
        return;
    }
    ArgList list(delegate_->CurrentValue());
    list.Toggle(attrib_);
    delegate_->SetCurrentValue(list.ToString());
    // Setting the value does not touch the text field; this call makes it show the new list.
    delegate_->Update();
    checkbox_->setChecked(ObjectValue());
}

// ---- AttributePickerController ----------------------------------------------------------------

int AttributePickerController::NumberOfRows(platform::CellTable&) {
    return int(attributes_.size());
}

std::unique_ptr<QWidget> AttributePickerController::ViewFor(platform::CellTable& table,
                                                            std::string const&, int row) {
    std::unique_ptr<QWidget> view = table.MakeView(KeyAttributePickerCell::kIdentifier);
    if (!view) {
        view = std::make_unique<KeyAttributePickerCell>();
        platform::CellTable::SetIdentifier(*view, KeyAttributePickerCell::kIdentifier);
    }
    auto& cell = static_cast<KeyAttributePickerCell&>(*view);
    // The delegate has to be set before ForAttribute, which works out the tick from the delegate's
    // value; without one the cell would show unticked.
    cell.SetDelegate(delegate_);
    cell.ForAttribute(
        row >= 0 && row < int(attributes_.size()) ? attributes_[std::size_t(row)] : std::string(),
        node_);
    return view;
}

void AttributePickerController::Update() {
    if (delegate_) delegate_->Update();
}

// ---- AttributePicker --------------------------------------------------------------------------

AttributePicker::AttributePicker(QWidget* parent) : QWidget(parent) {
    platform::AssertMainThread();
    setObjectName(QStringLiteral("AttributePicker"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* tables = new QHBoxLayout();
    categoryTable_ = new platform::CellTable(this);
    categoryTable_->SetHeaderVisible(false);
    categoryTable_->SetRowHeight(20);
    categoryTable_->AddColumn("categories", "Category", 140);
    attributeTable_ = new platform::CellTable(this);
    attributeTable_->SetHeaderVisible(false);
    attributeTable_->SetRowHeight(20);
    attributeTable_->AddColumn("attributes", "Attribute", 180);
    tables->addWidget(categoryTable_);
    tables->addWidget(attributeTable_);
    tokenField_ = new QLineEdit(this);
    tokenField_->setPlaceholderText(QStringLiteral("attribute; attribute"));
    layout->addLayout(tables);
    layout->addWidget(tokenField_);
    resize(360, 320);

    categoryTableController_.SetController(this);
    attributePickerController_.SetDelegate(this);
    categoryTable_->SetSource(&categoryTableController_);
    attributeTable_->SetSource(&attributePickerController_);
    // textEdited fires for the user's edits only, so the setText in UpdateTokenField does not come
    // back here as typing.
    connect(tokenField_, &QLineEdit::textEdited, this,
            [this](QString const& text) { TextDidChange(text.toStdString()); });
}

AttributePicker::~AttributePicker() {
    // The controllers are members and are destroyed before the QWidget base deletes its child
    // tables. Both directions are cut here so that no table keeps a source that is gone and no
    // controller calls a half-destroyed picker.
    attributePickerController_.SetDelegate(nullptr);
    categoryTableController_.SetController(nullptr);
    categoryTable_->SetSource(nullptr);
    attributeTable_->SetSource(nullptr);
}

void AttributePicker::SetNode(Node* note) {
    // The note is stored first because UpdateTokenField calls CurrentValue, which
    // KeyAttributePicker answers from this note. A null note empties the category list.
    node_ = note;
    categoryTableController_.SetCategories(note ? AttributeInfo(note).Categories()
                                                : std::vector<std::string>());
    categoryTable_->ReloadData();
    UpdateTokenField();
}

void AttributePicker::ForBeneath(Node* note, QWidget* anchor) { Show(note, anchor, true); }

void AttributePicker::ForIn(Node* note, QWidget* anchor) { Show(note, anchor, false); }

void AttributePicker::Show(Node* note, QWidget* anchor, bool beneath) {
    SetNode(note);
    anchor_ = anchor;
    // A picker already on screen only switches to the new note and anchor; making a second popover
    // would give the widget two owners.
    if (popover_ && popover_->IsShown()) return;
    // The popover owns the picker from now on; one picker popover is shown at a time.
    auto popover = std::make_unique<platform::Popover>(std::unique_ptr<QWidget>(this),
                                                       platform::PopoverBehavior::kTransient);
    popover_ = popover.get();
    platform::Popover* const shown = popover_;
    // The picker is still alive in this callback, so PopoverWillClose may use it. The reset is
    // queued because it destroys the popover, which must not happen inside its own callback. The
    // queued block captures only the popover's pointer, not the picker, and compares it so that a
    // popover shown in the meantime is left alone.
    popover_->SetDidClose([this, shown] {
        PopoverWillClose();
        platform::DispatchQueue::Main()->Async([shown] {
            if (ShownPickerPopover().get() == shown) ShownPickerPopover().reset();
        });
    });
    if (std::unique_ptr<platform::Popover> old = std::move(ShownPickerPopover())) {
        // With its callback cleared, the replaced popover closes without PopoverWillClose, so it
        // offers no undeclared names and queues no reset. It is destroyed with its picker at the
        // end of this block.
        old->SetDidClose({});
        old->Close();
    }
    ShownPickerPopover() = std::move(popover);
    if (anchor)
        shown->Show(anchor->rect(), *anchor,
                    beneath ? platform::PopoverEdge::kBottom : platform::PopoverEdge::kLeft);
}

// Null without a note; the methods that look up attributes test this first and then do nothing or
// answer empty.
Hypertext* AttributePicker::GetHypertext() const {
    return node_ ? NodeFacade(node_).GetHypertext() : nullptr;
}

void AttributePicker::SetCurrentValue(std::string const& text) {
    currentValue_ = text;
    Announce();
}

void AttributePicker::Announce() {
    if (delegate_) delegate_->AttributePickerChanged(*this);
}

void AttributePicker::UpdateTokenField() {
    // While TextDidChange passes on typed text, a delegate may call Update; rewriting the field
    // then would replace what the user is typing.
    if (showingText_) return;
    tokenField_->setText(QString::fromStdString(ArgList(CurrentValue()).ToString()));
}

// The row is looked up in a list fetched anew, so the document's categories must be in the order
// SetNode gave to the table. No selection gives the empty name.
std::string AttributePicker::ChosenCategory() const {
    int const row = categoryTable_->SelectedRow();
    if (!GetHypertext() || row < 0) return {};
    std::vector<std::string> const categories = AttributeInfo(node_).Categories();
    return row < int(categories.size()) ? categories[std::size_t(row)] : std::string();
}

void AttributePicker::DidChangeCategory() {
    if (!GetHypertext()) return;
    std::vector<std::string> const names = AttributeInfo(node_).AttributesFor(ChosenCategory());
    ArgList list;
    for (std::string const& name : names) list.push_back(name);
    attributePickerController_.SetAttributes(list);
    // Names and note both go in before the reload, because ViewFor hands them to each cell as the
    // table asks for it.
    attributePickerController_.SetNode(node_);
    attributeTable_->ReloadData();
}

// Reads the name back from the row's label, asking the table to make the view where there is none
// yet. A negative row or a view that is not a label gives the empty string.
std::string AttributePicker::CategoryWithIndex(int row) {
    if (row < 0) return {};
    auto* label =
        dynamic_cast<QLabel*>(categoryTable_->ViewAt(0, row, platform::MakeIfNeeded::kYes));
    return label ? label->text().toStdString() : std::string();
}

void AttributePicker::SelectCategoryWithIndex(int row) {
    categoryTable_->SelectRowIndexes({row}, platform::ExtendSelection::kNo);
}

// Strips whole three-byte placeholders from both ends and leaves those between other characters in
// place. Text made of placeholders alone becomes empty, which SelectChosenAttribute ignores.
std::string AttributePicker::RemovePlaceholders(std::string const& text) {
    // U+FFFC, the object replacement character, in UTF-8.
    static std::string const placeholder = "\xEF\xBF\xBC";
    std::string trimmed = text;
    while (trimmed.starts_with(placeholder)) trimmed.erase(0, placeholder.size());
    while (trimmed.ends_with(placeholder)) trimmed.erase(trimmed.size() - placeholder.size());
    return trimmed;
}

void AttributePicker::SelectChosenAttribute(std::string const& typed) {
    std::string const name = RemovePlaceholders(typed);
    if (!GetHypertext() || name.empty()) return;
    AttributeInfo const info(node_);
    if (!info.HasAttribute(name)) return;
    std::vector<std::string> const categories = info.Categories();
    // A name that is both an attribute and a category selects the category of that name; otherwise
    // the attribute's own category is looked up.
    std::string const category =
        std::find(categories.begin(), categories.end(), name) != categories.end()
            ? name
            : info.CategoryForAttribute(name);
    for (int row = 0; row < categoryTable_->NumberOfRows(); ++row) {
        if (CategoryWithIndex(row) != category) continue;
        SelectCategoryWithIndex(row);
        break;
    }
    // Comes after the category is selected, since the attribute table lists one category's names
    // and the wanted row has to be among them.
    ScrollAttributeListTo(name);
}

void AttributePicker::ScrollAttributeListTo(std::string const& name) {
    for (int row = 0; row < attributeTable_->NumberOfRows(); ++row) {
        auto* cell = dynamic_cast<KeyAttributePickerCell*>(
            attributeTable_->ViewAt(0, row, platform::MakeIfNeeded::kYes));
        if (!cell || cell->Attribute() != name) continue;
        attributeTable_->ScrollRowToVisible(row);
        return;
    }
}

void AttributePicker::TextDidChange(std::string const& text) {
    // Blanks and ";" both separate names as they are typed.
    std::string spaced = text;
    // Typing "Color;Width Name" becomes "Color Width Name" here, is split at the blanks and stored
    // as "Color;Width;Name".
    std::replace(spaced.begin(), spaced.end(), ';', ' ');
    // Holds UpdateTokenField off for just the call below, which may reach it through the delegate.
    showingText_ = true;
    SetCurrentValue(ArgList(spaced, ' ').ToString());
    showingText_ = false;
    // The cells take their ticks from the value, so they are rebuilt to follow the typed names.
    attributeTable_->ReloadData();
    // Only the part after the last ";" is looked up: "Color;Wid" looks for "Wid". After a closing
    // ";" the word is empty and the selection stays as it was.
    std::size_t const last = text.rfind(';');
    std::string word = last == std::string::npos ? text : text.substr(last + 1);
    SelectChosenAttribute(Parser::Trim(word));
}

std::vector<std::string> AttributePicker::Completions(std::string const& substring,
                                                      int* selected) const {
    // Set before the early return, so the caller gets -1 even without a note.
    if (selected) *selected = -1;
    std::vector<std::string> found;
    if (!GetHypertext()) return found;
    // TextDidChange stores typed text as the value at once, so a name typed in full already counts
    // as chosen and is not offered again.
    ArgList const chosen(CurrentValue());
    for (std::string const& name :
         AttributeInfo(node_).AttributesStartingWith(Parser::Trim(substring)))
        if (std::find(chosen.begin(), chosen.end(), name) == chosen.end()) found.push_back(name);
    if (selected && found.size() == 1) *selected = 0;
    return found;
}

// ---- KeyAttributePicker -----------------------------------------------------------------------

KeyAttributePicker::KeyAttributePicker(QWidget* parent, UnknownAttributes offer)
    : AttributePicker(parent), offer_(std::move(offer)) {}

// Reads the note each time; the base class's stored text plays no part for this picker, as the
// override below does not set it.
std::string KeyAttributePicker::CurrentValue() const {
    return GetNode() ? NodeFacade(GetNode()).GetString(kKeyAttributes) : std::string();
}

void KeyAttributePicker::SetCurrentValue(std::string const& text) {
    if (Node* note = GetNode()) {
        {
            // The inner block ends the quiet period before DocumentHasChanged is called, so that
            // marking the document edited does not fall under it.
            StIgnoreChanges quiet(note);
            NodeFacade(note).Set(kKeyAttributes, text);
        }
        // No notices, but the document has changed and must be saved.
        NodeFacade(note).DocumentHasChanged();
    }
    Announce();
}

void KeyAttributePicker::ResetToInheritedValue() {
    // Removing the note's own value changes what CurrentValue answers, so the field and the ticks
    // are both refreshed afterwards.
    if (Node* note = GetNode()) NodeFacade(note).Remove(kKeyAttributes);
    Update();
    AttributeTable().ReloadData();
}

std::vector<std::string> KeyAttributePicker::UnknownNames() const {
    std::vector<std::string> unknown;
    if (!GetHypertext()) return unknown;
    AttributeInfo const info(GetNode());
    for (std::string const& name : ArgList(CurrentValue()))
        if (!info.HasAttribute(name)) unknown.push_back(name);
    return unknown;
}

// Keeps the declared names in their order and writes the list back even when none was dropped,
// which marks the document edited and tells the delegate.
void KeyAttributePicker::RemoveUnusedAttributes() {
    if (!GetHypertext()) return;
    AttributeInfo const info(GetNode());
    ArgList kept;
    for (std::string const& name : ArgList(CurrentValue()))
        if (info.HasAttribute(name)) kept.push_back(name);
    SetCurrentValue(kept.ToString());
}

// Undeclared names are looked for only at closing, because typing stores half-finished names in
// the note along the way.
void KeyAttributePicker::PopoverWillClose() {
    std::vector<std::string> const unknown = UnknownNames();
    if (unknown.empty()) return;
    if (offer_)
        offer_(*this, GetHypertext(), unknown, Anchor());
    else
        PlxUnknownAttributePopover::Offer(*this, GetHypertext(), unknown, Anchor());
}

}  // namespace plx
