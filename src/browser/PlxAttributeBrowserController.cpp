/*
 * Builds the browser's view in code and connects it to the model, the host and the table.
 * Construction runs LoadView, which makes the widgets, and then AwakeFromNib, which uses them.
 * Choices in the control panel go to the model, and so do edits in cells, which arrive as
 * notifications that OwnCell narrows down to this table. Update reloads the table, but is put off
 * while a cell is being typed in and runs when that edit ends. The destructor ends the stored
 * observations and the life_ token before anything else, so that late callbacks find nothing to
 * call.
 */
#include "browser/PlxAttributeBrowserController.h"

#include <QAction>
#include <QCheckBox>

#include <optional>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "browser/PlxAttributeBrowser.h"
#include "browser/PlxAttributeBrowserCellView.h"
#include "browser/PlxAttributeBrowserColumnManager.h"
#include "browser/PlxAttributeBrowserDataSource.h"
#include "browser/PlxAttributeBrowserTableDelegate.h"
#include "browser/PlxQueryPopover.h"
#include "browser/PlxTableHeaderView.h"
#include "browser/PlxTableView.h"
#include "drawing/layout/ColumnLayout.h"
#include "export/AttributeBrowserExporter.h"
#include "export/ExportChooser.h"
#include "mapinteraction/FontConverter.h"
#include "mapinteraction/RoadmapController.h"
#include "mapview/InfoPopover.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "model/StChanges.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/Popover.h"
#include "platform/qt/PopUpButton.h"

namespace plx {

platform::UndoManager* IAttributeBrowserHost::UndoManager() const {
    PlxMap* map = MapView();
    return map ? map->UndoManager() : nullptr;
}

std::shared_ptr<ExportChooser> IAttributeBrowserHost::Chooser() const {
    PlxMap* map = MapView();
    return map ? map->Services().exportChooser : nullptr;
}

// Passes no notification centre, so the browser listens to the default one; its cells must post to
// the same centre to be heard.
std::unique_ptr<PlxAttributeBrowserController> PlxAttributeBrowserController::CreateBrowserFor(
    std::unique_ptr<IAttributeBrowserHost> host, IconPolicyMaker icons) {
    return std::make_unique<PlxAttributeBrowserController>(std::move(host), nullptr,
                                                           std::move(icons));
}

// host_ is never null: a missing host becomes a plain IAttributeBrowserHost, and the other methods
// call it unchecked. The steps in the body depend on their order: AwakeFromNib dereferences the
// widgets LoadView makes, and the view's own AwakeFromNib runs once the view knows its controller.
PlxAttributeBrowserController::PlxAttributeBrowserController(
    std::unique_ptr<IAttributeBrowserHost> host, platform::NotificationCenter* center,
    IconPolicyMaker icons)
    : host_(host ? std::move(host) : std::make_unique<IAttributeBrowserHost>()),
      center_(center ? *center : platform::NotificationCenter::Default()),
      icons_(std::move(icons)),
      model_(std::make_shared<PlxAttributeBrowserModel>()) {
    platform::AssertMainThread();
    model_->SetController(this);
    AddActions();
    LoadView();
    AwakeFromNib();
    view_->AwakeFromNib();
}

PlxAttributeBrowserController::~PlxAttributeBrowserController() {
    // Callbacks go first, so that nothing posted during the teardown calls into this object;
    // dropping life_ tells a block still waiting in the main queue to do nothing. The table is
    // then detached, because a window that took the view can keep both alive longer than the
    // controller.
    cellObservations_.clear();
    popoverObservation_ = platform::Observation();
    life_.reset();
    if (table_) {
        table_->SetKeyDelegate(nullptr);
        table_->SetSource(nullptr);
        table_->SetDataSource(nullptr);
    }
    if (picker_) picker_->SetDelegate(nullptr);
    // A view that no window took is the controller's.
    if (view_ && !view_->parentWidget()) delete view_.data();
}

// --- Loading ---

namespace {

// The action text must match a name registered in AddActions, because the button sends it to the
// controller as its target.
platform::PopUpButton* PopUp(QWidget* parent, PlxAttributeBrowserController& target,
                             char const* name, char const* action) {
    auto* button = new platform::PopUpButton(nullptr, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->SetAction(action);
    button->SetTarget(&target);
    button->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return button;
}

QLabel* Caption(QWidget* parent, char const* text) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    return label;
}

}  // namespace

// Makes the widgets as descendants of the new view, so that Qt deletes them with it. The query and
// action buttons and the pop-up menus get no text here; the Setup and Update methods fill them
// from the model.
void PlxAttributeBrowserController::LoadView() {
    auto* view = new PlxAttributeBrowser();
    view_ = view;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* panel = new PlxAttributeBrowserControlView(view);
    panel->setObjectName(QStringLiteral("ControlPanel"));
    controlPanel_ = panel;
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(8, 4, 8, 4);
    auto* first = new QHBoxLayout();
    auto* second = new QHBoxLayout();
    // The sorting controls show while the panel is open.
    auto* sorting = new QWidget(panel);
    sorting->setObjectName(QStringLiteral("sortingRow"));
    sorting->hide();
    sortingRow_ = sorting;
    auto* third = new QHBoxLayout(sorting);
    third->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(first);
    rows->addLayout(second);
    rows->addWidget(sorting);
    rows->addStretch();

    auto* disclosure = new QToolButton(panel);
    disclosure->setObjectName(QStringLiteral("disclosureButton"));
    disclosure->setCheckable(true);
    disclosure->setArrowType(Qt::RightArrow);
    disclosure->setAutoRaise(true);
    // The toggled signal is sent after the state has changed, so DiscloseControls can read the new
    // state from the button.
    QObject::connect(disclosure, &QToolButton::toggled, disclosure, [this, disclosure](bool on) {
        disclosure->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
        DiscloseControls();
    });
    disclosureButton_ = disclosure;
    first->addWidget(disclosure);
    first->addWidget(Caption(panel, "Group by"));
    categoryButton_ = PopUp(panel, *this, "categoryButton", "chosenCategory:");
    attributeButton_ = PopUp(panel, *this, "attributeButton", "chosenAttribute:");
    first->addWidget(categoryButton_);
    first->addWidget(attributeButton_);
    first->addWidget(Caption(panel, "in"));
    containerButton_ = PopUp(panel, *this, "containerButton", "chosenContainer:");
    first->addWidget(containerButton_);
    first->addStretch();
    auto* query = new QPushButton(panel);
    query->setObjectName(QStringLiteral("queryButton"));
    QObject::connect(query, &QPushButton::clicked, query, [this] { EditQuery(); });
    queryButton_ = query;
    queryLabel_ = Caption(panel, "Query:");
    first->addWidget(queryLabel_);
    first->addWidget(query);

    second->addSpacing(24);
    second->addWidget(Caption(panel, "Summarise"));
    summaryAttributeButton_ = PopUp(panel, *this, "summaryAttributeButton", "chosenSummaryAttribute:");
    summaryMethodButton_ = PopUp(panel, *this, "summaryMethodButton", "chosenSummaryMethod:");
    second->addWidget(summaryAttributeButton_);
    second->addWidget(summaryMethodButton_);
    second->addStretch();
    auto* action = new QPushButton(panel);
    action->setObjectName(QStringLiteral("actionButton"));
    QObject::connect(action, &QPushButton::clicked, action, [this] { EditAction(); });
    actionButton_ = action;
    actionLabel_ = Caption(panel, "Action:");
    second->addWidget(actionLabel_);
    second->addWidget(action);

    third->addSpacing(24);
    third->addWidget(Caption(sorting, "Sort by"));
    sortCategoryButton_ = PopUp(sorting, *this, "sortCategoryButton", "chosenSortCategory:");
    sortAttributeButton_ = PopUp(sorting, *this, "sortAttributeButton", "chosenSortAttribute:");
    third->addWidget(sortCategoryButton_);
    third->addWidget(sortAttributeButton_);
    auto* direction = new QCheckBox(QStringLiteral("Descending"), sorting);
    direction->setObjectName(QStringLiteral("sortDirectionButton"));
    // Unlike toggled, clicked is not sent by setChecked, so SetupSortDirection can show the stored
    // direction without changing the sorting.
    QObject::connect(direction, &QCheckBox::clicked, direction, [this] { ChangeSorting(); });
    sortDirectionButton_ = direction;
    third->addWidget(direction);
    third->addStretch();
    column->addWidget(panel);

    auto* table = new PlxTableView(view);
    table->setObjectName(QStringLiteral("BrowserTable"));
    auto* header = new PlxTableHeaderView(table);
    header->SetTable(table);
    header->SetDelegate(this);
    table->SetHeader(header);
    table->SetRowHeight(PlxAttributeBrowserTableDelegate::kNoteRowHeight);
    table->SetTarget(this);
    table->SetNextResponder(view);
    table_ = table;
    view->SetTable(table);
    column->addWidget(table, 1);
}

void PlxAttributeBrowserController::AwakeFromNib() {
    view_->SetViewController(this);
    table_->SetDoubleAction("doubleClick:");
    // Starts at the closed height, in step with the unchecked disclosure button and the hidden
    // sorting row.
    controlPanel_->setFixedHeight(int(kClosedPanelHeight));
    table_->RegisterForDraggedTypes({kDragFlavor});
    allowAnimation_ = true;
    ObserveCells();
    model_->SetNeedsSort(true);
    // Each picker works on the item models of two pop-up buttons and on the browser's model: one
    // pair chooses the attribute to sort by, the other the attribute to group by. The pointers
    // handed over are borrowed; the buttons belong to the view.
    sortAttributePicker_ = std::make_unique<PlxAttributePicker>();
    sortAttributePicker_->SetCategoryButton(&sortCategoryButton_->Model());
    sortAttributePicker_->SetAttributeButton(&sortAttributeButton_->Model());
    sortAttributePicker_->SetModel(model_.get());
    attributePicker_ = std::make_unique<PlxAttributePicker>();
    attributePicker_->SetCategoryButton(&categoryButton_->Model());
    attributePicker_->SetAttributeButton(&attributeButton_->Model());
    attributePicker_->SetModel(model_.get());
}

// Listens by notification name only, so edits in cells of another browser that posts to the same
// centre arrive here as well, and the handlers drop them through OwnCell. The observations live in
// cellObservations_, and clearing it, as the destructor does, ends them.
void PlxAttributeBrowserController::ObserveCells() {
    using Cell = PlxAttributeBrowserCellView;
    auto observe = [this](char const* name, void (PlxAttributeBrowserController::*handler)(
                                                platform::Notification const&)) {
        cellObservations_.emplace_back(center_, name,
                                       [this, handler](platform::Notification const& n) {
                                           (this->*handler)(n);
                                       });
    };
    observe(Cell::kCheckboxNotification, &PlxAttributeBrowserController::CheckboxClick);
    observe(Cell::kTextEditedNotification, &PlxAttributeBrowserController::Edited);
    observe(Cell::kColorNotification, &PlxAttributeBrowserController::ChangeColor);
    observe(Cell::kListEditedNotification, &PlxAttributeBrowserController::EditedList);
    // Dragging a link out of a cell is the link widget's own work.
    cellObservations_.emplace_back(center_, Cell::kLinkNotification,
                                   [](platform::Notification const&) {});
    observe(Cell::kURLNotification, &PlxAttributeBrowserController::UrlButton);
}

void PlxAttributeBrowserController::AddActions() {
    auto add = [this](std::string name, ActionHandler handler) {
        // The qualified name is needed: this class's own SetAction, which takes an action and its
        // label, hides the one inherited from Responder.
        platform::Responder::SetAction(std::move(name), std::move(handler));
    };
    // Commands of the window that the browser hands back to it.
    for (char const* command : {"becomeMap:", "becomeChart:", "becomeOutline:", "becomeTreemap:",
                                "becomeTimeline:", "nextTab:", "previousTab:", "textWindow:"}) {
        std::string const name = command;
        // host_ is looked up when the command runs, so after WillClose the command reaches the
        // plain host. The name is captured by value because the loop's string is gone by then.
        add(name, [this, name](QObject* sender) { host_->Perform(name, sender); });
    }
    add("getInfo:", [this](QObject*) { GetInfo(); });
    add("roadmap:", [this](QObject*) { Roadmap(); });
    add("changeFont:", [this](QObject* sender) {
        // The cast answers null for a sender that is not a font converter, and the command is then
        // ignored.
        if (auto const* converter = dynamic_cast<FontConverter const*>(sender))
            model_->ChangeFont(*converter);
    });
    add("applyStamp:", [this](QObject* sender) {
        if (auto* item = qobject_cast<QAction*>(sender))
            model_->ApplyStamp(item->text().toStdString());
    });
    add("exportAttributeBrowser:", [this](QObject*) { ExportAttributeBrowser(); });
    add("doubleClick:", [this](QObject*) { DoubleClick(); });
    add("chosenCategory:", [this](QObject*) { ChosenCategory(); });
    add("chosenAttribute:", [this](QObject*) { ChosenAttribute(); });
    add("chosenSortCategory:", [this](QObject*) { ChosenSortCategory(); });
    add("chosenSortAttribute:", [this](QObject*) { ChosenSortAttribute(); });
    add("chosenContainer:", [this](QObject*) { ChosenContainer(); });
    add("chosenSummaryAttribute:", [this](QObject*) { ChosenSummaryAttribute(); });
    add("chosenSummaryMethod:", [this](QObject*) { ChosenSummaryMethod(); });
}

QWidget* PlxAttributeBrowserController::ResponderWidget() { return table_.data(); }

// --- Hosting ---

QWidget* PlxAttributeBrowserController::View() { return view_.data(); }

PlxAttributeBrowserDataSource& PlxAttributeBrowserController::GetDataSource() {
    // Made at the first request and reused afterwards, as the table delegate below is.
    if (!dataSource_) dataSource_ = std::make_unique<PlxAttributeBrowserDataSource>(this);
    return *dataSource_;
}

PlxAttributeBrowserTableDelegate& PlxAttributeBrowserController::GetTableDelegate() {
    if (!tableDelegate_) tableDelegate_ = std::make_unique<PlxAttributeBrowserTableDelegate>(this);
    return *tableDelegate_;
}

// Loads a state into the browser: the model first, since the Setup methods read from it, then
// columns and controls, then the table. The selection is put back last because Update reloads the
// rows it refers to. With a null state the model keeps its settings, the controls are refreshed
// from them and no note is selected anew.
void PlxAttributeBrowserController::ForViewState(IViewState* state) {
    platform::AssertMainThread();
    // The state is the window's: handing the settings back below may replace it.
    NodeVector const selection = state ? state->Selection() : NodeVector();
    if (state) model_->For(*state);
    SetupColumns();
    SetupAttribute();
    SetupQuery();
    SetupAction();
    SetupSortDirection();
    UpdateSummary();
    model_->SetNeedsSort(true);
    Update();
    Select(selection);
}

void PlxAttributeBrowserController::DoChanges() {
    // Marked before the update starts, so that the pass it begins knows the order is out of date.
    model_->SetNeedsSort(true);
    model_->UpdateInBackground();
}

Node* PlxAttributeBrowserController::NodeAt(SPoint const& point, PlxMap& map) {
    return NodeAt(QPointF(point.x, point.y), map);
}

Node* PlxAttributeBrowserController::NodeAt(QPointF const& point, QWidget const& view) {
    if (!table_) return nullptr;
    QWidget* viewport = table_->viewport();
    // Goes by way of global coordinates, since the given view and the table need not share a
    // parent. Only the vertical position is used, so a point over any column finds its row; a
    // negative row means that there is none at that height.
    QPoint const inTable = viewport->mapFromGlobal(view.mapToGlobal(point)).toPoint();
    int const row = table_->rowAt(inTable.y());
    if (row < 0) return nullptr;
    return model_->NodeForRow(row);
}

void PlxAttributeBrowserController::WillClose() {
    // A plain host takes the place of the window's, so later calls through host_ still need no
    // null check. Without a parent the view is the controller's again, and the destructor deletes
    // it.
    host_ = std::make_unique<IAttributeBrowserHost>();
    if (view_) view_->setParent(nullptr);
}

// --- State and table ---

Node* PlxAttributeBrowserController::GetNode() const {
    IViewState* state = ViewState();
    return state ? state->Parent() : nullptr;
}

platform::CellTable* PlxAttributeBrowserController::Table() const { return table_.data(); }

// Searches the fields in the table and keeps no flag, so the answer follows what EditName and the
// edit handlers do to the read-only state. isVisibleTo asks whether a field would show if the
// table did, so hiding the whole table does not count as the end of an edit.
bool PlxAttributeBrowserController::IsEditingCell() const {
    if (!table_) return false;
    // Fields take typing only while an edit is open (EditName); cells in the pool are hidden.
    for (QLineEdit* field : table_->viewport()->findChildren<QLineEdit*>())
        if (!field->isReadOnly() && field->isVisibleTo(table_)) return true;
    return false;
}

void PlxAttributeBrowserController::Update() {
    if (!table_) return;
    // A reload would take away the cell being typed in: it waits for the edit to end.
    if (IsEditingCell()) {
        // Edited and EditedList look at this flag once they have closed the field, and call Update
        // again.
        reloadPending_ = true;
        return;
    }
    reloadPending_ = false;
    // The selection is carried over the reload as a row number. If row 7 was selected and only 5
    // rows remain, SelectRow finds 7 out of range and selects nothing.
    int const row = table_->SelectedRow();
    table_->ReloadData();
    SelectRow(row);
}

void PlxAttributeBrowserController::UpdateViewState() {
    if (IViewState* state = ViewState()) host_->UpdateViewState(*state);
    Update();
}

void PlxAttributeBrowserController::ClearSelection() {
    if (table_) table_->DeselectAll();
}

void PlxAttributeBrowserController::SetColumnString(std::string const& columns) {
    model_->SetColumnString(columns);
}

void PlxAttributeBrowserController::SetupColumns() {
    // A new manager each time, so that it starts from the current table and column string; it may
    // hand a corrected string back through SetColumnString.
    PlxAttributeBrowserColumnManager(this).SetupColumns();
}

void PlxAttributeBrowserController::SetupAttribute() {
    attributePicker_->SetCategory(model_->Category());
    attributePicker_->SetAttribute(model_->Attribute());
    sortAttributePicker_->SetCategory(model_->SortCategory());
    sortAttributePicker_->SetAttribute(model_->SortAttribute());
    UpdateCategories();
    UpdateAttributes();
    UpdateContainer();
}

void PlxAttributeBrowserController::SetupQuery() {
    QString const label = QString::fromStdString(model_->QueryLabel());
    queryButton_->setText(label);
    queryButton_->setToolTip(label);
}

void PlxAttributeBrowserController::SetupAction() {
    QString const label = QString::fromStdString(model_->ActionLabel());
    actionButton_->setText(label);
    actionButton_->setToolTip(label);
}

void PlxAttributeBrowserController::SetupSortDirection() {
    IViewState* state = ViewState();
    // Without a view state the box is left unchecked.
    sortDirectionButton_->setChecked(state && state->SortDirection());
}

void PlxAttributeBrowserController::UpdateContainer() {
    model_->UpdateContainer(containerButton_->Model());
}

void PlxAttributeBrowserController::UpdateCategories() {
    model_->UpdateAttributeCategoryButton(*attributePicker_);
    model_->UpdateSortAttributeCategoryButton(*sortAttributePicker_);
}

void PlxAttributeBrowserController::UpdateAttributes() {
    model_->UpdateAttributes(*attributePicker_);
    model_->UpdateSortAttributes(*sortAttributePicker_);
}

void PlxAttributeBrowserController::UpdateSummary() {
    model_->UpdateSummary(summaryAttributeButton_->Model(), summaryMethodButton_->Model());
}

void PlxAttributeBrowserController::SelectRow(long row) {
    // A row outside the table, such as -1, leaves the selection alone. Otherwise the new row
    // replaces what was selected.
    if (!table_ || row < 0 || row >= table_->NumberOfRows()) return;
    table_->SelectRowIndexes({int(row)}, platform::ExtendSelection::kNo);
}

void PlxAttributeBrowserController::SelectNode(Node* note) {
    if (!note) return;
    SelectRow(model_->RowForNode(note));
}

void PlxAttributeBrowserController::Select(NodeVector const& notes) {
    for (Node* note : notes) SelectNode(note);
}

// --- Query and action ---

void PlxAttributeBrowserController::SetQuery(std::string const& query, std::string const& label) {
    model_->SetQueryLabel(label);
    model_->SetQuery(query);
    SetupQuery();
    // Set before UpdateViewState, which reloads the table: the new query may bring in notes that
    // have no sorted place yet.
    model_->SetNeedsSort(true);
    UpdateViewState();
    Update();
}

void PlxAttributeBrowserController::SetAction(std::string const& action, std::string const& label) {
    model_->SetActionLabel(label);
    model_->SetAction(action);
    SetupAction();
    model_->SetNeedsSort(true);
    UpdateViewState();
    Update();
}

// --- The control panel ---

std::string PlxAttributeBrowserController::SelectedTitle(platform::PopUpButton const& button) const {
    return button.Model().Current();
}

// A new category refills the attribute menu, and the attribute that then shows is applied at once
// through ChosenAttribute, as if the user had picked it.
void PlxAttributeBrowserController::ChosenCategory() {
    attributePicker_->CategoryHasChanged();
    model_->UpdateAttributes(*attributePicker_);
    ChosenAttribute();
}

void PlxAttributeBrowserController::ChosenAttribute() {
    attributePicker_->AttributeHasChanged();
    std::string const title = SelectedTitle(*attributeButton_);
    // An empty title means that the menu has no current choice; the model then keeps the attribute
    // it had.
    if (title.empty()) return;
    model_->SetAttribute(title);
}

void PlxAttributeBrowserController::ChosenSortCategory() {
    sortAttributePicker_->CategoryHasChanged();
    model_->UpdateSortAttributes(*sortAttributePicker_);
    ChosenSortAttribute();
}

void PlxAttributeBrowserController::ChosenSortAttribute() {
    sortAttributePicker_->AttributeHasChanged();
    std::string const title = SelectedTitle(*sortAttributeButton_);
    if (title.empty()) return;
    model_->SetSortAttribute(title);
}

void PlxAttributeBrowserController::ChosenContainer() {
    int const index = containerButton_->Model().GetCurrentItem();
    std::string path;
    // The first item means "/" whatever its title says; for a later item the title itself is the
    // path, so one titled "/Projects" gives "/Projects". A later item without a title changes
    // nothing.
    if (index == 0) {
        path = "/";
    } else {
        path = SelectedTitle(*containerButton_);
        if (path.empty()) return;
    }
    model_->SetContainer(path);
    host_->ViewStateHasChanged(ViewState());
}

void PlxAttributeBrowserController::ChosenSummaryAttribute() {
    std::string const title = SelectedTitle(*summaryAttributeButton_);
    if (title.empty()) return;
    model_->SetSummaryAttribute(title);
    // UpdateSummary hands both summary menus to the model, so the method menu can follow the new
    // attribute.
    UpdateSummary();
    host_->ViewStateHasChanged(ViewState());
}

void PlxAttributeBrowserController::ChosenSummaryMethod() {
    std::string const title = SelectedTitle(*summaryMethodButton_);
    if (title.empty()) return;
    model_->SetSummaryMethod(title);
    host_->ViewStateHasChanged(ViewState());
}

void PlxAttributeBrowserController::ChangeSorting() {
    model_->ChangeSorting(sortDirectionButton_->isChecked());
}

void PlxAttributeBrowserController::DiscloseControls() {
    // The panel's height is set at once: the table below follows it in the same layout pass.
    double const height = disclosureButton_->isChecked() ? kOpenPanelHeight : kClosedPanelHeight;
    controlPanel_->setFixedHeight(int(height));
    if (sortingRow_) sortingRow_->setVisible(disclosureButton_->isChecked());
    if (allowAnimation_ && view_) view_->updateGeometry();
}

double PlxAttributeBrowserController::ControlPanelHeight() const {
    return controlPanel_ ? controlPanel_->height() : 0;
}

void PlxAttributeBrowserController::EditQuery() {
    PlxQueryPopover::Make()->For(this, *queryButton_);
}

void PlxAttributeBrowserController::EditAction() {
    PlxActionPopover::Make()->For(this, *actionButton_);
}

// --- Columns ---

void PlxAttributeBrowserController::RightClick(PlxTableHeaderView& header) {
    // The popover takes the picker when it opens; the last one is only known, not held.
    auto* picker = new AttributePicker();
    picker_ = picker;
    picker->SetDelegate(this);
    picker->SetCurrentValue(ColumnLayout(ColumnString()).PickerString());
    if (picker_) picker_->ForBeneath(GetNode(), &header);
}

void PlxAttributeBrowserController::AttributePickerChanged(AttributePicker& picker) {
    // The string is stored first, because SetupColumns makes a manager that reads it back from the
    // controller; Update then fills the columns built from it.
    SetColumnString(picker.CurrentValue());
    SetupColumns();
    UpdateSummary();
    Update();
}

void PlxAttributeBrowserController::ChangedColumn(PlxTableHeaderView&) {
    // Reads order and widths off the table before SetupColumns removes its columns. A Color column
    // widened to 90 is stored as "Color(90;2);" and rebuilt from that.
    SetColumnString(PlxAttributeBrowserColumnManager(this).ToString());
    SetupColumns();
    UpdateSummary();
    Update();
}

// --- Cells ---

PlxAttributeBrowserCellView* PlxAttributeBrowserController::OwnCell(
    platform::Notification const& notification) const {
    // Only cells post these, synchronously: the object is a live cell, of this table or another.
    auto* cell = static_cast<PlxAttributeBrowserCellView*>(const_cast<void*>(notification.object));
    // A cell of another browser's table has no row in this one, so the negative answer leaves its
    // notification to its own controller.
    if (!cell || !table_ || table_->RowForView(cell) < 0) return nullptr;
    return cell;
}

namespace {

// Copies the values out of the cell, so the edit does not depend on the cell once the model has
// it. Box and colour are read for every kind of cell, but where a policy hides those controls they
// hold leftovers, so they count only in the edit of their own kind. The text comes from the caller
// because list cells take it from the token field.
BrowserCellEdit EditOf(PlxAttributeBrowserCellView const& cell, std::string text) {
    return BrowserCellEdit{cell.Attribute(), cell.Row(), cell.CheckboxValue(),
                           cell.ColorWellValue(), std::move(text)};
}

}  // namespace

void PlxAttributeBrowserController::CheckboxClick(platform::Notification const& notification) {
    if (PlxAttributeBrowserCellView* cell = OwnCell(notification))
        model_->BooleanEdited(EditOf(*cell, cell->TextValue()));
}

void PlxAttributeBrowserController::ChangeColor(platform::Notification const& notification) {
    if (PlxAttributeBrowserCellView* cell = OwnCell(notification))
        model_->ColorEdited(EditOf(*cell, cell->TextValue()));
}

void PlxAttributeBrowserController::EditedList(platform::Notification const& notification) {
    PlxAttributeBrowserCellView* cell = OwnCell(notification);
    if (!cell) return;
    // Closed before the model is told: from here IsEditingCell no longer counts this field, so a
    // reload can go through. It also silences a second editingFinished, which Qt can send when the
    // field loses focus after Return.
    cell->TokenField().setReadOnly(true);
    model_->ListEdited(EditOf(*cell, cell->ListValue()));
    // Makes up for a reload that Update put off. The cell must not be used after this, as the
    // reload may give it to another row.
    if (reloadPending_) Update();
}

void PlxAttributeBrowserController::Edited(platform::Notification const& notification) {
    PlxAttributeBrowserCellView* cell = OwnCell(notification);
    if (!cell) return;
    Hypertext* document = GetHypertext();
    // Constructed only when there is a document and destroyed at the end of the function, so it
    // spans both the edit and a reload that was waiting for it.
    std::optional<StChanges> batch;
    if (document) batch.emplace(document);
    cell->TextField().setReadOnly(true);
    model_->TextEdited(EditOf(*cell, cell->TextValue()));
    if (reloadPending_) Update();
}

void PlxAttributeBrowserController::UrlButton(platform::Notification const& notification) {
    // Through the URL gate, never straight to the desktop.
    if (PlxAttributeBrowserCellView* cell = OwnCell(notification)) cell->OpenURL();
}

// --- Commands ---

void PlxAttributeBrowserController::GetInfo() {
    Node* selected = model_->SelectedNode();
    if (!selected) return;
    info_ = InfoPopover::Make(host_->MapView());
    info_->ShowFor(selected, nullptr);
    // Has the model ignore clicks while the popover is open; PopoverDismissed ends that.
    IgnoreMouseDuringPopover();
}

void PlxAttributeBrowserController::Roadmap() {
    Node* selected = model_->SelectedNode();
    if (!selected) return;
    RoadmapController::Open(selected, view_.data(), host_->MapView());
}

void PlxAttributeBrowserController::ExportAttributeBrowser() {
    Hypertext* document = GetHypertext();
    if (!document) return;
    // The exporter gets its chooser and the finished text from the model before Export runs. The
    // chooser is null when the host has no map.
    AttributeBrowserExporter exporter(document);
    exporter.UseChooser(host_->Chooser());
    exporter.SetResult(model_->ExportString());
    exporter.Export(true);
}

void PlxAttributeBrowserController::DoubleClick() {
    if (!table_) return;
    // Row and column come from the click and not from the selection.
    GetTableDelegate().EditNameForRow(table_->ClickedRow(), table_->ClickedColumn());
}

void PlxAttributeBrowserController::IgnoreMouseDuringPopover() {
    model_->SetIgnoreClicks(true);
    // Assigning replaces an observation left over from an earlier popover, so there is one at a
    // time.
    popoverObservation_ = platform::Observation(
        center_, platform::kPopoverDidClose,
        // Closing any popover lets the table take clicks again.
        [this](platform::Notification const&) { PopoverDismissed(); });
}

void PlxAttributeBrowserController::PopoverDismissed() {
    model_->SetIgnoreClicks(false);
    // The observation may be the caller: it goes once its call is over.
    platform::MainQueue::Get().Async([life = std::weak_ptr<void>(life_), this] {
        // Both tests are needed, in this order. The controller may be gone when the block runs, so
        // its life is tested before the model is reached. Another popover may also have opened in
        // between: GetInfo then set the flag to true again and stored a new observation, and
        // looking at the flag a second time keeps that one from being dropped.
        if (!life.expired() && !model_->IgnoreClicks())
            popoverObservation_ = platform::Observation();
    });
}

}  // namespace plx
