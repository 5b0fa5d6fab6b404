/*
 * Provides the base that Get Info panes share and two panes built on it, plus a small drawing aid.
 * The base reaches the note, document and undo manager through its host at each request, so a pane
 * holds no note of its own and gets null once the host is forgotten. The note pane copies the
 * note's values into read-only fields at each Update. The attribute pane links two tables: the
 * selected category decides the rows of the attribute table, so a category has to be selected and
 * the table reloaded before an attribute is looked up by row. Choices pass through NodeSettings,
 * which is also asked for the initial ones.
 */
#include "widgets/PlxInfoPanelController.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "attributes/AttributeInfo.h"
#include "graphics/PColor.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeSettings.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NumberText.h"

namespace plx {

// ---- PlxInfoPanelController -------------------------------------------------------------------

PlxInfoPanelController::PlxInfoPanelController(InfoHost* host, QWidget* parent)
    : QWidget(parent), host_(host) {
    platform::AssertMainThread();
}

PlxInfoPanelController::~PlxInfoPanelController() = default;

// Does nothing once ForgetHost has cleared the host, as does Select.
void PlxInfoPanelController::Close() {
    if (host_) host_->Close();
}

void PlxInfoPanelController::Select(Node* note) {
    if (host_) host_->Select(note);
}

// ---- PlxNoteInfoController --------------------------------------------------------------------

namespace {

struct FieldTitle {
    PlxNoteInfoController::Field field;
    char const* title;
};

// Drives the form: one row for each entry, in this order. Update reaches its fields through the
// map's operator[], which yields a null pointer for a field without an entry here, so a new Field
// that Update fills needs a line in this table too.
constexpr FieldTitle kNoteFields[] = {
    {PlxNoteInfoController::Field::kCreator, "Creator"},
    {PlxNoteInfoController::Field::kCreated, "Created"},
    {PlxNoteInfoController::Field::kModified, "Modified"},
    {PlxNoteInfoController::Field::kCharCount, "Characters"},
    {PlxNoteInfoController::Field::kWordCount, "Words"},
    {PlxNoteInfoController::Field::kChildCount, "Children"},
    {PlxNoteInfoController::Field::kDescendantCount, "Descendants"},
    {PlxNoteInfoController::Field::kRecursiveWordCount, "Words within"},
    {PlxNoteInfoController::Field::kX, "X"},
    {PlxNoteInfoController::Field::kY, "Y"},
    {PlxNoteInfoController::Field::kWidth, "Width"},
    {PlxNoteInfoController::Field::kHeight, "Height"},
    {PlxNoteInfoController::Field::kPath, "Path"},
};

}  // namespace

PlxNoteInfoController::PlxNoteInfoController(InfoHost* host, QWidget* parent)
    : PlxInfoPanelController(host, parent) {
    setObjectName(QStringLiteral("PlxNoteInfoController"));
    auto* form = new QFormLayout(this);
    for (FieldTitle const& entry : kNoteFields) {
        auto* field = new QLineEdit(this);
        field->setReadOnly(true);
        field->setFrame(false);
        form->addRow(QString::fromUtf8(entry.title), field);
        // The map only borrows the line edit; the pane owns it as its Qt parent.
        fields_[entry.field] = field;
    }
    SetInitialKeyView(fields_[Field::kCreator]);
}

// The text counts are asked for only when there is a note and show 0 otherwise. The child and
// descendant counts come as long attributes and are narrowed to 32 bits before formatting.
void PlxNoteInfoController::Update() {
    Node const* note = GetNode();
    NodeText const text(note);
    auto set = [this](Field field, std::string const& value) {
        fields_[field]->setText(QString::fromStdString(value));
        // setText leaves the cursor at the end, which would scroll a long value such as a path to
        // its tail; position 0 shows its beginning.
        fields_[field]->setCursorPosition(0);
    };
    auto number = [](long long value) { return number_text::FormatInt(value); };
    set(Field::kCreator, text.GetString("Creator"));
    set(Field::kCreated, text.GetString("Created"));
    set(Field::kModified, text.GetString("Modified"));
    set(Field::kCharCount, number(note ? text.TextSize() : 0));
    set(Field::kWordCount, number(note ? text.WordCount() : 0));
    set(Field::kChildCount, number(int32_t(text.GetLong("ChildCount"))));
    set(Field::kDescendantCount, number(int32_t(text.GetLong("DescendantCount"))));
    set(Field::kRecursiveWordCount, number(note ? text.RecursiveWordCount() : 0));
    set(Field::kX, text.GetString("Xpos"));
    set(Field::kY, text.GetString("Ypos"));
    set(Field::kWidth, text.GetString("Width"));
    set(Field::kHeight, text.GetString("Height"));
    set(Field::kPath, text.GetString("Path"));
}

// Uses find because operator[] cannot be called on a const map and would add an entry; an unknown
// field gives an empty string.
std::string PlxNoteInfoController::Text(Field field) const {
    auto found = fields_.find(field);
    return found == fields_.end() ? std::string() : found->second->text().toStdString();
}

// ---- PlxAttributeInfoController ---------------------------------------------------------------

PlxAttributeInfoController::PlxAttributeInfoController(InfoHost* host, QWidget* parent,
                                                       ValuePickers pickers)
    : PlxInfoPanelController(host, parent) {
    setObjectName(QStringLiteral("PlxAttributeInfoController"));
    auto* layout = new QVBoxLayout(this);
    searchField_ = new QLineEdit(this);
    searchField_->setPlaceholderText(QStringLiteral("Attribute"));
    searchField_->setClearButtonEnabled(true);
    auto* tables = new QHBoxLayout();
    categoryTable_ = new platform::CellTable(this);
    categoryTable_->SetHeaderVisible(false);
    categoryTable_->SetRowHeight(20);
    categoryTable_->AddColumn("categories", "Category", 120);
    attributeTable_ = new AttributeView(this, std::move(pickers));
    tables->addWidget(categoryTable_);
    tables->addWidget(attributeTable_, 1);
    layout->addWidget(searchField_);
    layout->addLayout(tables);
    SetInitialKeyView(searchField_);
    connect(searchField_, &QLineEdit::returnPressed, this, [this] { SearchFor(); });

    // The categories are read once, from the note shown while the pane is made; Update does not
    // read them again. They have to be in the controller before it becomes the table's source and
    // before ChooseInitialCategory searches them.
    Node* note = GetNode();
    categoryTableController_.SetCategories(note ? AttributeInfo(note).Categories()
                                                : std::vector<std::string>());
    categoryTableController_.SetController(this);
    categoryTable_->SetSource(&categoryTableController_);
    attributeTable_->SetHolder(this);
    attributeTable_->SetUndoManager(UndoManager());
    ChooseInitialCategory();
    // Observing starts after the initial selection, so a notice posted during that selection does
    // not reach SelectAttribute. The callback holds a plain this, which is why the observer must
    // be removed before the pane goes.
    observer_ = platform::NotificationCenter::Default().AddObserver(
        AttributeView::kSelectedValue,
        [this](platform::Notification const& notification) { SelectAttribute(notification); });
}

// The tables are child widgets and are deleted by the QWidget base, after this class's members and
// its holder and category interfaces are gone. Clearing the links here keeps the tables from
// calling into destroyed objects in between.
PlxAttributeInfoController::~PlxAttributeInfoController() {
    StopObserving();
    attributeTable_->SetHolder(nullptr);
    categoryTableController_.SetController(nullptr);
    categoryTable_->SetSource(nullptr);
}

// An id of 0 means no observer is registered, so removal by the host followed by destruction
// unregisters it once.
void PlxAttributeInfoController::StopObserving() {
    if (observer_ == 0) return;
    platform::NotificationCenter::Default().RemoveObserver(observer_);
    observer_ = 0;
}

void PlxAttributeInfoController::WillBeRemoved() { StopObserving(); }

void PlxAttributeInfoController::ChooseInitialCategory() {
    Node* note = GetNode();
    std::string category = note ? NodeSettings(note).GetInfoCategory() : std::string();
    if (category.empty()) category = "Appearance";
    std::vector<std::string> const& categories = categoryTableController_.Categories();
    auto const found = std::find(categories.begin(), categories.end(), category);
    // The row is the position in the list: a category found third gives row 2. One that is not in
    // the list falls back to row 0.
    int const row = found == categories.end() ? 0 : int(found - categories.begin());
    categoryTable_->SelectRowIndexes({row}, platform::ExtendSelection::kNo);
    // Comes last because the rows it searches depend on the category just selected.
    ChooseInitialAttribute();
}

// Compares the remembered name with each row in turn and selects the first match; with no match
// the selection stays as it was.
void PlxAttributeInfoController::ChooseInitialAttribute() {
    Node* note = GetNode();
    std::string const chosen = NodeSettings(note).GetInfoSelection();
    for (int row = 0; row < attributeTable_->NumberOfRows(); ++row) {
        if (attributeTable_->ChosenAttribute(row) != chosen) continue;
        attributeTable_->SelectRowIndexes({row}, platform::ExtendSelection::kNo);
        return;
    }
}

// The selected row can be -1 for none, and the bounds test also covers a row past the end of the
// list; both give an empty name.
std::string PlxAttributeInfoController::ChosenCategory() const {
    int const row = categoryTable_->SelectedRow();
    std::vector<std::string> const& categories = categoryTableController_.Categories();
    if (row < 0 || row >= int(categories.size())) return {};
    return categories[std::size_t(row)];
}

// The attribute table gets its rows from Attributes, which depends on the chosen category, so a
// change of category needs a full reload.
void PlxAttributeInfoController::DidChangeCategory() {
    if (Node* note = GetNode()) NodeSettings(note).GetInfoCategory(ChosenCategory());
    attributeTable_->ReloadData();
}

// Asks the document, not the note, for the names in the chosen category; without a document the
// list is empty.
ArgList PlxAttributeInfoController::Attributes() const {
    ArgList names;
    Hypertext* document = GetHypertext();
    if (!document) return names;
    for (std::string const& name : AttributeInfo(document).AttributesFor(ChosenCategory()))
        names.push_back(name);
    return names;
}

// Reloads first, since the remembered attribute is found by its row. The category selection is
// left alone.
void PlxAttributeInfoController::Update() {
    attributeTable_->ReloadData();
    ChooseInitialAttribute();
}

void PlxAttributeInfoController::AttributesHaveChanged() { attributeTable_->UpdateIfNeeded(); }

void PlxAttributeInfoController::SelectAttribute(platform::Notification const& notification) {
    // Another table's selection (another window's, another pane's) is not this pane's.
    if (notification.object != static_cast<void const*>(attributeTable_)) return;
    std::string const chosen = attributeTable_->ChosenAttribute();
    Node* note = GetNode();
    // With no attribute chosen, the remembered one is kept instead of being replaced by an empty
    // name.
    if (chosen.empty() || !note || NodeFacade(note).Invalid()) return;
    NodeSettings(note).GetInfoSelection(chosen);
}

void PlxAttributeInfoController::SearchFor() {
    Node* note = GetNode();
    if (!note || AttributeInfo(note).Invalid()) return;
    std::string const name = searchField_->text().toStdString();
    std::string const category = AttributeInfo(note).GetCategoryFor(name);
    std::vector<std::string> const& categories = categoryTableController_.Categories();
    auto const found = std::find(categories.begin(), categories.end(), category);
    int const row = found == categories.end() ? 0 : int(found - categories.begin());
    categoryTable_->SelectRowIndexes({row}, platform::ExtendSelection::kNo);
    // The loop below reads rows by number, so the table must already hold the attributes of the
    // category just selected. Names are compared exactly, case and spaces included; without a
    // match the category stays selected and no attribute row is.
    attributeTable_->ReloadData();
    for (int i = 0; i < attributeTable_->NumberOfRows(); ++i) {
        if (attributeTable_->ChosenAttribute(i) != name) continue;
        attributeTable_->SelectRowIndexes({i}, platform::ExtendSelection::kNo);
        attributeTable_->ScrollRowToVisible(i);
        return;
    }
}

std::vector<std::string> PlxAttributeInfoController::Completions(int* selected) const {
    std::vector<std::string> found;
    if (Hypertext* document = GetHypertext())
        found =
            AttributeInfo(document).AttributeNamesStartingWith(searchField_->text().toStdString());
    // The only match is preselected as index 0; none or several give -1. A caller that does not
    // need the index may pass null.
    if (selected) *selected = found.size() == 1 ? 0 : -1;
    return found;
}

// ---- DebuggingView ----------------------------------------------------------------------------

void DebuggingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PColor const debug = PColor::DebugColor();
    painter.setPen(QColor::fromRgba64(debug.Red(), debug.Green(), debug.Blue()));
    // The bottom right of a QRect is its last pixel, so in a widget of 100 by 50 the line runs
    // from (0, 0) to (99, 49) and stays inside.
    painter.drawLine(rect().topLeft(), rect().bottomRight());
}

}  // namespace plx
