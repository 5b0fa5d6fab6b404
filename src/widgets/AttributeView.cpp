/*
 * Fills a two-column table with attribute names and one note's values, asking the holder for both
 * whenever they are needed. A reload comes back through the source methods, which give the row
 * count and hand each reused or new cell its attribute and note. The update check compares the
 * cells already made with the holder and the note, so the table is rebuilt only on a difference.
 * Selection changes pass through to the value cells, first to the row being left and then to the
 * row entered. Without a holder the table is empty.
 */
#include "widgets/AttributeView.h"

#include <QAction>
#include <QLineEdit>

#include <algorithm>

#include "attributes/AttributeInfo.h"
#include "model/Node.h"
#include "model/NodeDefaults.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "widgets/ValueCellView.h"

namespace plx {

namespace {
constexpr double kFontSize = 11;
constexpr double kRowHeight = 22;
constexpr char kUseInheritedValue[] = "useInheritedValue:";
constexpr char kDoubleClick[] = "doubleClick:";
}  // namespace

// ---- AttributeCellView ------------------------------------------------------------------------

AttributeCellView::AttributeCellView(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setContentsMargins(4, 0, 4, 0);
    // Inside a table the label would take the viewport's text role, which the grey of a
    // read-only name does not reach.
    setForegroundRole(QPalette::WindowText);
}

void AttributeCellView::ShowAttribute(std::string const& attribute, Node* note, int,
                                      AttributeView*) {
    if (!note) {
        setText(QString());
        return;
    }
    node_ = note;
    attrib_ = attribute;
    // Asked only after node_ and attrib_ are stored, because the answer is worked out from those
    // two members.
    bool const readOnly = AttributeIsReadOnly();
    QFont font(QString::fromStdString(KeyAttributeFont()));
    font.setPointSizeF(kFontSize);
    font.setBold(!readOnly && NodeDefaults(note).HasImmediate(attribute));
    setFont(font);
    // A reused cell may still be grey from its last row, so the normal colour comes from a fresh
    // default palette and not from the cell's own.
    QPalette shades = palette();
    shades.setColor(QPalette::WindowText,
                    readOnly ? QColor(0x99, 0x99, 0x99) : QPalette().color(QPalette::WindowText));
    setPalette(shades);
    setText(QString::fromStdString(attribute));
}

bool AttributeCellView::AttributeIsReadOnly() const {
    return !node_ || !AttributeInfo(node_).AttributeIsEditable(attrib_);
}

std::string AttributeCellView::KeyAttributeFont() const {
    return node_ ? NodeFacade(node_).GetString("KeyAttributeFont") : std::string();
}

// ---- AttributeView ----------------------------------------------------------------------------

AttributeView::AttributeView(QWidget* parent, ValuePickers pickers)
    : platform::CellTable(parent), pickers_(std::move(pickers)) {
    platform::AssertMainThread();
    SetHeaderVisible(false);
    SetRowHeight(kRowHeight);
    AddColumn(kAttributeColumn, "Attribute", 120);
    AddColumn(kValueColumn, "Value", 180);
    SetDoubleAction(kDoubleClick);
    SetAction(kDoubleClick, [this](QObject*) { DoubleClicked(); });
    SetAction(kUseInheritedValue, [this](QObject*) { UseInheritedValue(); });
    SetSource(this);
}

AttributeView::~AttributeView() {
    // The holder goes first, so that a question asked while the source is being removed finds no
    // note and no names. The source must be cleared here because the CellTable base is destroyed
    // after the source part of this object.
    holder_ = nullptr;
    SetSource(nullptr);
}

void AttributeView::SetHolder(AttributeViewHolder* holder) {
    holder_ = holder;
    Update();
}

ArgList AttributeView::Attributes() const { return holder_ ? holder_->Attributes() : ArgList(); }

Node* AttributeView::Viewing() const { return holder_ ? holder_->Viewing() : nullptr; }

std::string AttributeView::ChosenAttribute(int row) const {
    ArgList const names = Attributes();
    // An empty name stands for "no such row"; AttributeIsEditable relies on this to refuse
    // commands when no row is chosen.
    if (row < 0 || row >= int(names.size())) return {};
    return names[std::size_t(row)];
}

void AttributeView::Update() {
    // Read before the reload, which may drop the selection. If row 4 was selected and only 3 rows
    // remain, SelectRow brings it down to row 2; a negative row selects nothing.
    int const selected = SelectedRow();
    ReloadData();
    SelectRow(selected);
}

void AttributeView::UpdateIfNeeded() {
    if (NeedsUpdate()) Update();
}

bool AttributeView::NeedsUpdate() {
    ArgList const names = Attributes();
    if (int(names.size()) != NumberOfRows()) return true;
    Node* note = Viewing();
    // With no usable note the cells cannot be compared, so any row still showing is reason enough
    // to rebuild.
    if (!note || NodeFacade(note).Invalid()) return NumberOfRows() > 0;
    // Collected and not returned at once: a later row may hold an edit in progress, and that turns
    // the answer to false whatever earlier rows said.
    bool result = false;
    for (int row = 0; row < NumberOfRows(); ++row) {
        // Looking must not make cells. A row without any is skipped, since its cells will be
        // filled from current data when they are made.
        AttributeCellView* name = NameCell(row, platform::MakeIfNeeded::kNo);
        ValueCellView* value = ValueCell(row, platform::MakeIfNeeded::kNo);
        if (!name && !value) continue;
        std::string const attribute = name ? name->Attribute() : std::string();
        if (std::find(names.begin(), names.end(), attribute) == names.end()) result = true;
        if (!value) continue;
        // An edit in progress keeps the table as it is.
        if (value->IsEditing()) return false;
        if (value->Text() != NodeFacade(note).GetString(value->Attribute())) result = true;
    }
    return result;
}

void AttributeView::UpdateAndSelectNextRow() {
    int const selected = SelectedRow();
    UpdatePreservingSelection();
    // With 3 rows, row 2 gives 3 and wraps to 0; a selection of -1 also leads to row 0.
    int next = selected + 1;
    if (next >= NumberOfRows()) next = 0;
    if (NumberOfRows() < 2 || next == selected) return;
    SelectRow(next);
    // The cell is made if need be, because the next row may not be showing yet and the focus needs
    // a real field.
    if (ValueCellView* cell = ValueCell(next, platform::MakeIfNeeded::kYes))
        cell->Field().setFocus();
}

void AttributeView::SelectRow(int row) {
    if (row < 0 || NumberOfRows() == 0) return;
    // A remembered row past the end selects the last row.
    row = std::min(row, NumberOfRows() - 1);
    SelectRowIndexes({row}, platform::ExtendSelection::kNo);
}

// The column numbers here and in NameCell follow the order of the AddColumn calls in the
// constructor: 0 for names, 1 for values. The cast gives null for a missing view.
ValueCellView* AttributeView::ValueCell(int row, platform::MakeIfNeeded make) {
    return dynamic_cast<ValueCellView*>(ViewAt(1, row, make));
}

AttributeCellView* AttributeView::NameCell(int row, platform::MakeIfNeeded make) {
    return dynamic_cast<AttributeCellView*>(ViewAt(0, row, make));
}

// A clicked row wins over the selected one, so a contextual command acts on the row it was opened
// on.
int AttributeView::ClickedOrSelectedRow() const {
    return ClickedRow() >= 0 ? ClickedRow() : SelectedRow();
}

bool AttributeView::AttributeIsEditable() const {
    Node* note = Viewing();
    std::string const attribute = ChosenAttribute(ClickedOrSelectedRow());
    return note && !attribute.empty() && !AttributeInfo(note).AttributeIsReadOnly(attribute);
}

void AttributeView::UseInheritedValue() {
    Node* note = Viewing();
    if (!note || !AttributeIsEditable()) return;
    NodeFacade(note).Remove(ChosenAttribute(ClickedOrSelectedRow()));
    ReloadData();
}

bool AttributeView::ValidateMenuItem(QAction& item) {
    return ActionName(item) == kUseInheritedValue && AttributeIsEditable();
}

int AttributeView::NumberOfRows(CellTable&) { return int(Attributes().size()); }

std::unique_ptr<QWidget> AttributeView::ViewFor(CellTable& table, std::string const& column,
                                                int row) {
    if (column == kAttributeColumn) {
        // The cast below relies on the identifier: a new view is tagged with the same one that
        // MakeView is asked for.
        std::unique_ptr<QWidget> view = table.MakeView(AttributeCellView::kIdentifier);
        if (!view) {
            view = std::make_unique<AttributeCellView>();
            SetIdentifier(*view, AttributeCellView::kIdentifier);
        }
        static_cast<AttributeCellView&>(*view).ShowAttribute(ChosenAttribute(row), Viewing(), row,
                                                             this);
        return view;
    }
    std::unique_ptr<QWidget> view = table.MakeView(ValueCellView::kIdentifier);
    if (!view) {
        auto cell = std::make_unique<ValueCellView>(nullptr, pickers_);
        // Needed only for a new cell; a reused one was given its pickers and responder when it was
        // made.
        cell->SetNextResponder(this);
        view = std::move(cell);
        SetIdentifier(*view, ValueCellView::kIdentifier);
    }
    static_cast<ValueCellView&>(*view).ShowAttribute(ChosenAttribute(row), Viewing(), row, this);
    return view;
}

// Never refuses. It uses the question as the moment to tell the old row's value cell, while
// SelectedRow still names that row.
bool AttributeView::ShouldSelectRow(CellTable&, int) {
    if (ValueCellView* cell = ValueCell(SelectedRow(), platform::MakeIfNeeded::kNo))
        cell->WillDeselect();
    return true;
}

// Losing the selection altogether posts nothing; otherwise the cell hears of it before the
// observers do.
void AttributeView::SelectionDidChange(CellTable&) {
    int const row = SelectedRow();
    if (row < 0) return;
    if (ValueCellView* cell = ValueCell(row, platform::MakeIfNeeded::kNo)) cell->WasSelected();
    platform::NotificationCenter::Default().Post(platform::Notification{kSelectedValue, this, {}});
}

void AttributeView::DoubleClicked() {
    if (ValueCellView* cell = ValueCell(SelectedRow(), platform::MakeIfNeeded::kNo)) cell->Edit();
}

}  // namespace plx
