/*
 * Builds a form for a note's grid and writes each edit into the note at once. Open creates a
 * controller and calls For, which files the undo snapshot, fills the controls and, in a visible
 * window, hands the form to a popover. An edit then runs from a control's signal through Change,
 * which looks for a live note, writes under the model lock and calls Update to show what the note
 * now holds. While Update fills the controls, updating_ keeps their signals from being taken for
 * edits. Closing the popover schedules the controller's deletion.
 */
#include "inspectors/GridController.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "editing/UndoableAttributeBundle.h"
#include "mapview/MapItemView.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeLook.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/FontPanel.h"
#include "platform/qt/Popover.h"
#include "widgets/ColorControls.h"

namespace plx {

namespace {

QString Q(std::string const& text) { return QString::fromStdString(text); }

// A number field that takes whole numbers from 0.
QLineEdit* WholeNumberField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), field));
    return field;
}

// Text that is not a number reads as 0, as does a negative one, so the result is never below 0.
long WholeNumber(QLineEdit const* field) { return std::max(0L, field->text().toLong()); }

}  // namespace

void GridController::Provide(MapServices& services) {
    // The returned controller can be dropped here because the item view is its parent and the
    // popover's closing deletes it.
    services.gridPopover = [](Node* note, MapItemView* item) { Open(note, item); };
}

GridController* GridController::Open(Node* note, MapItemView* item) {
    platform::AssertMainThread();
    PlxMap* map = item ? item->MapView() : nullptr;
    if (!note || !map || map->Closing()) return nullptr;
    // The item view holds it until its popover closes; a view recycled or gone takes it along.
    auto* controller = new GridController(item);
    controller->For(note, *map, item);
    return controller;
}

GridController::GridController(QObject* parent)
    : QObject(parent), ownedView_(std::make_unique<QWidget>()) {
    platform::AssertMainThread();
    // Stays usable after ownedView_ has been moved into the popover, since it points to the same
    // widget.
    view_ = ownedView_.get();
    view_->setObjectName("GridController");
    auto* form = new QFormLayout(view_);
    rowField_ = WholeNumberField(view_);
    columnField_ = WholeNumberField(view_);
    form->addRow("Rows", rowField_);
    form->addRow("Columns", columnField_);
    color_ = new ColorControls(nullptr, view_);
    // The guard sits here because ChangeColor, unlike the other change methods, does not test
    // updating_ itself.
    color_->SetChanged([this](QObject* sender) {
        if (!updating_) ChangeColor(sender);
    });
    form->addRow("Color", color_);
    opacitySlider_ = new QSlider(Qt::Horizontal, view_);
    opacitySlider_->setRange(0, kMostOpacity);
    form->addRow("Opacity", opacitySlider_);
    labelField_ = new QLineEdit(view_);
    labelField_->setPlaceholderText("A;B;C");
    form->addRow("Labels", labelField_);
    fontButton_ = new QPushButton(view_);
    form->addRow("Label font", fontButton_);
    labelSizeField_ = WholeNumberField(view_);
    form->addRow("Label size", labelSizeField_);

    QObject::connect(rowField_, &QLineEdit::editingFinished, this, [this] { ChangeRows(); });
    QObject::connect(columnField_, &QLineEdit::editingFinished, this, [this] { ChangeColumns(); });
    // The slider acts once, on release (or a key's step), not at every pixel of a drag.
    QObject::connect(opacitySlider_, &QSlider::valueChanged, this, [this] {
        if (!updating_ && !opacitySlider_->isSliderDown()) ChangeOpacity();
    });
    QObject::connect(opacitySlider_, &QSlider::sliderReleased, this, [this] { ChangeOpacity(); });
    QObject::connect(labelField_, &QLineEdit::editingFinished, this, [this] { ChangeLabels(); });
    QObject::connect(labelSizeField_, &QLineEdit::editingFinished, this,
                     [this] { ChangeLabelSize(); });
    QObject::connect(fontButton_, &QPushButton::clicked, this, [this] { SetFont(); });
}

// The did-close handler is emptied before the popover goes, so tearing it down cannot ask for a
// second deletion of this controller. If no popover was ever shown, the form still belongs to
// ownedView_ and goes with it.
GridController::~GridController() {
    // The controls' handlers reach the controller: they go first.
    if (popover_) popover_->SetDidClose({});
    popover_.reset();
    ownedView_.reset();
}

Node* GridController::LiveNode() const {
    PlxMap* map = map_.Get();
    // node_ is not owned and may outlast its note, so the document has to confirm it before Lock
    // is called on it.
    if (!node_ || !map || map->Closing() || !map->DocumentHolds(node_)) return nullptr;
    // The hold ends on return, so callers take their own before they read or write the note.
    ModelHold hold(node_->Lock());
    return NodeLook(node_).IsHidden() ? nullptr : node_;
}

void GridController::For(Node* note, PlxMap& map, QWidget* view) {
    platform::AssertMainThread();
    std::vector<std::string> const attributes(std::begin(kAttributes), std::end(kAttributes));
    // Taken before any change: undoing it restores the whole visit.
    UndoableAttributeBundle::UndoFor({note}, map.UndoManager(), attributes, "Set Grid");
    node_ = note;
    map_ = &map;
    Update();
    QWidget* window = view ? view->window() : nullptr;
    // A second call still files a snapshot and refills the controls, but it must not go further:
    // ownedView_ is empty once a popover has taken the form. Without a visible window the form
    // stays with the controller.
    if (popover_ || !window || !window->isVisible()) return;
    popover_ = std::make_unique<platform::Popover>(std::move(ownedView_));
    // Deletion is deferred because the handler runs on behalf of the popover, which this
    // controller owns; deleting at once would destroy the popover in the middle of its own call.
    popover_->SetDidClose([this] { deleteLater(); });
    popover_->Show(view->rect(), *view, platform::PopoverEdge::kRight);
    rowField_->setFocus(Qt::PopupFocusReason);
}

void GridController::Update() {
    Node* node = LiveNode();
    if (!node) return;
    // Setting the slider's value emits valueChanged just as a user's move does, and without the
    // flag that would write the clamped value back into the note.
    updating_ = true;
    PlxMap* map = map_.Get();
    // The colour pop-up lists the document's colours, bound once.
    if (!colorsBound_ && map) {
        color_->Menus().ReInitialize(map->Document());
        colorsBound_ = true;
    }
    {
        ModelHold hold(node->Lock());
        NodeLook const look(node);
        rowField_->setText(QString::number(look.GetLong("GridRows")));
        columnField_->setText(QString::number(look.GetLong("GridColumns")));
        color_->Menus().Set(look.GetString("GridColor"));
        // Only the display is clamped: a stored 250 shows as 100 and stays 250 in the note until
        // the opacity is changed.
        opacitySlider_->setValue(static_cast<int>(
            std::clamp(look.GetLong("GridOpacity"), 0L, static_cast<long>(kMostOpacity))));
        fontButton_->setText(Q(look.GetString("GridLabelFont")));
        labelField_->setText(Q(look.GetString("GridLabels")));
        // The field takes whole numbers, so 12.7 shows as 12. An infinite or undefined size shows
        // as 0, as it has no whole number to convert to.
        double const size = look.GetDouble("GridLabelSize");
        labelSizeField_->setText(QString::number(
            std::isfinite(size) ? static_cast<long long>(std::trunc(size)) : 0));
    }
    updating_ = false;
}

// Runs the given write on the note under the model lock, or does nothing when the note is gone or
// hidden. It files no undo step, since the snapshot taken in For covers the whole visit.
template <class Write>
void GridController::Change(Write&& write) {
    platform::AssertMainThread();
    Node* node = LiveNode();
    if (!node) return;
    {
        ModelHold hold(node->Lock());
        NodeLook look(node);
        write(look);
    }
    // Called after the hold has ended, as Update takes its own. It shows the value as the note
    // returns it, which may differ from what was typed.
    Update();
}

// Shared by rows, columns and label size. The label size is written as a whole number here, though
// ChangeFont can store a fractional one.
void GridController::StoreWhole(QLineEdit* field, char const* attribute) {
    if (updating_) return;
    if (!field->hasAcceptableInput()) {
        Update();  // not a whole number from 0: the field shows the note's value again
        return;
    }
    long const value = WholeNumber(field);
    Change([&](NodeLook& look) { look.SetLong(attribute, value); });
}

void GridController::ChangeRows() { StoreWhole(rowField_, "GridRows"); }
void GridController::ChangeColumns() { StoreWhole(columnField_, "GridColumns"); }
void GridController::ChangeLabelSize() { StoreWhole(labelSizeField_, "GridLabelSize"); }

// Reached by a key's step through valueChanged and by the end of a drag through sliderReleased.
void GridController::ChangeOpacity() {
    if (updating_) return;
    long const value = opacitySlider_->value();
    Change([&](NodeLook& look) { look.SetLong("GridOpacity", value); });
}

void GridController::ChangeLabels() {
    if (updating_) return;
    // The text is stored as typed; the semicolons are not split here.
    std::string const labels = labelField_->text().toStdString();
    Change([&](NodeLook& look) { look.SetString("GridLabels", labels); });
}

void GridController::ChangeColor(void const* sender) {
    std::optional<std::string> const value = color_->Chosen(sender);
    // No value means the sender gave no colour to store, so the note keeps its own.
    if (!value) return;
    Change([&](NodeLook& look) { look.Set("GridColor", *value); });
}

QFont GridController::LabelFont(Node* node) {
    ModelHold hold(node->Lock());
    NodeLook const look(node);
    QFont font(Q(look.GetString("GridLabelFont")));
    double const size = look.GetDouble("GridLabelSize");
    // QFont accepts only point sizes above 0, so otherwise the font keeps its default size.
    if (std::isfinite(size) && size > 0) font.setPointSizeF(size);
    return font;
}

void GridController::SetFont() {
    Node* node = LiveNode();
    if (!node) return;
    QFont const font = LabelFont(node);
    platform::FontPanel& panel = platform::FontPanel::Shared();
    // The panel is shared, so an earlier choice is cleared before this note's font is set as the
    // starting point.
    panel.ClearChoice();
    panel.SetSelectedFont(font, platform::MultipleFonts::kNo);
    // The shared panel can outlive this controller, so its callback holds a weak pointer and does
    // nothing once the controller is gone.
    QPointer<GridController> self(this);
    panel.OrderFront(view_->window(), [self] {
        if (self) self->ChangeFont();
    });
}

void GridController::ChangeFont() {
    Node* node = LiveNode();
    if (!node) return;
    // Starts from the font the note has now, not the one it had when the panel opened, so a label
    // size changed meanwhile is taken into account.
    QFont const converted = platform::FontPanel::Shared().ConvertFont(LabelFont(node));
    std::string const family = converted.family().toStdString();
    double const size = converted.pointSizeF();
    Change([&](NodeLook& look) {
        look.SetString("GridLabelFont", family);
        // Qt reports a point size of -1 for a font sized in pixels; in that case only the family
        // is stored and the note keeps its size.
        if (size > 0) look.SetDouble("GridLabelSize", size);
    });
}

}  // namespace plx
