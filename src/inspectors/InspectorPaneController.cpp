/*
 * Carries values both ways between a pane's Qt controls and the selected notes. On the way in, a
 * refresh writes the controls under a Writing guard, and the handlers connected here skip their
 * action while writing_ is set, so showing a value does not post it back. On the way out, a
 * handler's action calls one of the Post functions, which file the undo step and then change the
 * notes. Document, selection and undo manager are looked up at each call, so SetHypertext and
 * SetInspector have to come before a refresh or an edit.
 */
#include "inspectors/InspectorPaneController.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <unicode/numfmt.h>

#include "editing/UndoableAttributeBundle.h"
#include "editing/UndoableLAction.h"
#include "foundation/DateTranslator.h"
#include "inspectors/InspectorController.h"
#include "model/HypertextFacade.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SMenu.h"
#include "platform/qt/PopUpButton.h"

namespace plx {

InspectorPaneController::InspectorPaneController(std::string name)
    : name_(std::move(name)), ownedView_(std::make_unique<QWidget>()) {
    platform::AssertMainThread();
    // The other methods go through this QPointer, which turns null when Qt deletes the widget,
    // whoever owns it by then.
    view_ = ownedView_.get();
    view_->setObjectName(QString::fromStdString(name_));
}

// Defined here because deleting ownedView_ needs the complete QWidget, which the header only
// forward-declares.
InspectorPaneController::~InspectorPaneController() = default;

void InspectorPaneController::PutViewInto(QWidget* parent) {
    if (!view_) return;
    view_->setParent(parent);
    // The Qt parent deletes its children, so the pane has to let go; keeping the pointer would
    // delete the view a second time if the window went first.
    if (parent) (void)ownedView_.release();
}

// A title's position in the list becomes its tab index, the number TabAt takes.
void InspectorPaneController::MakeTabs(std::initializer_list<char const*> titles) {
    auto* column = new QVBoxLayout(view_);
    column->setContentsMargins(16, 0, 8, 16);
    tabView_ = new QTabWidget(view_);
    for (char const* title : titles) {
        auto* tab = new QWidget(tabView_);
        tabView_->addTab(tab, QString::fromUtf8(title));
    }
    column->addWidget(tabView_);
}

// Null before MakeTabs has run and for an index outside the tabs.
QWidget* InspectorPaneController::TabAt(int index) const {
    return tabView_ ? tabView_->widget(index) : nullptr;
}

bool InspectorPaneController::IsLayoutNeededFor(Node const*, ChangeFacet) { return false; }

// --- Document and selection ---

NodeVector InspectorPaneController::SelectedCells() const {
    return HypertextFacade(hypertext_).SelectedNodes();
}

Node* InspectorPaneController::SelectedCell() const {
    return HypertextFacade(hypertext_).SelectedNode();
}

bool InspectorPaneController::HasHypertext() const { return HypertextFacade(hypertext_).Valid(); }

Prefs* InspectorPaneController::Preferences() const {
    return HypertextFacade(hypertext_).GetPreferences();
}

platform::UndoManager* InspectorPaneController::UndoManager() const {
    return inspector_ ? inspector_->GetUndoManager() : nullptr;
}

bool InspectorPaneController::IsCurrentPane() const {
    return inspector_ && inspector_->CurrentPane() == this;
}

// A pane without an inspector counts as closing too. Edit handlers can ask this first, since a
// field that loses focus while its window goes away still reports the end of editing.
bool InspectorPaneController::IsClosing() const {
    return !inspector_ || !inspector_->ShouldBeVisible();
}

// Update reads the document through hypertext_, so the new one must be set before this call. The
// flag makes ActiveLabel answer false during this one refresh; left on, later refreshes would
// overwrite text being typed.
void InspectorPaneController::DidSetHypertext() {
    canDiscardPendingEdits_ = true;
    Update();
    canDiscardPendingEdits_ = false;
}

void InspectorPaneController::MakeFirstResponder(QWidget* responder) {
    if (!responder || !view_ || !view_->window()->isVisible()) return;
    responder->setFocus(Qt::OtherFocusReason);
}

// --- Controls ---

std::string InspectorPaneController::GetText(QWidget const* control) {
    if (auto const* field = qobject_cast<QLineEdit const*>(control))
        return field->text().toStdString();
    if (auto const* label = qobject_cast<QLabel const*>(control))
        return label->text().toStdString();
    return {};
}

bool InspectorPaneController::GetCheckbox(QAbstractButton const* button) {
    return button && button->isChecked();
}

void InspectorPaneController::SetCheckbox(QAbstractButton* button, bool on) {
    if (!button) return;
    Writing writing(*this);
    button->setChecked(on);
}

bool InspectorPaneController::ActiveLabel(QWidget const* control) const {
    if (!control || canDiscardPendingEdits_) return false;
    if (!qobject_cast<QLineEdit const*>(control)) return false;
    // The window remembers its focus widget while it is inactive, so a half-typed field stays
    // protected when the user switches to another window and back.
    return control->window()->focusWidget() == control;
}

// QLineEdit::setText also clears the field's modified flag, so a field refreshed here does not act
// when editing ends, until the user types in it again.
void InspectorPaneController::SetLabel(QWidget* control, std::string const& text) {
    if (!control || ActiveLabel(control)) return;
    Writing writing(*this);
    QString const shown = QString::fromStdString(text);
    if (auto* field = qobject_cast<QLineEdit*>(control))
        field->setText(shown);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(shown);
}

// For 1234567 an English locale gives 1,234,567 and a German one 1.234.567. If ICU cannot make a
// formatter, the plain digits 1234567 are returned.
std::string InspectorPaneController::FormatInteger(long number, icu::Locale const& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> formatter(
        icu::NumberFormat::createInstance(locale, UNUM_DECIMAL, status));
    if (U_FAILURE(status) || !formatter) return std::to_string(number);
    formatter->setGroupingUsed(true);
    icu::UnicodeString text;
    // The cast picks one overload of format: where long and int64_t are distinct types, a bare
    // long would be ambiguous.
    formatter->format(static_cast<int64_t>(number), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

void InspectorPaneController::FillWith(SMenu& menu, std::vector<std::string> const& titles) {
    menu.Clear();
    for (std::string const& title : titles) {
        if (title == "-")
            menu.AddSeparator();
        else
            menu.AddAllowingDuplicates(title);
    }
}

// Whatever change handler the menu had is replaced by one that rebuilds the button, so later
// changes to the menu show by themselves. The click handler set in MakePopUp is left alone and
// survives refills. With a null button, fill is not called.
void InspectorPaneController::Refill(platform::PopUpButton* button,
                                     std::function<void(SMenu&)> const& fill) {
    if (!button) return;
    SMenu& menu = button->Model();
    menu.SetChangeHandler(nullptr);
    fill(menu);
    menu.SetChangeHandler([button] { button->Rebuild(); });
    button->Rebuild();
}

void InspectorPaneController::SelectTitle(SMenu& menu, std::string const& title) {
    menu.SetCurrentItem(menu.IndexOf(title));
}

void InspectorPaneController::SetLabelWithInteger(QWidget* control, long number) {
    if (!control) return;
    Writing writing(*this);
    QString const shown =
        QString::fromStdString(FormatInteger(number, DateTranslator::CurrentLocale()));
    if (auto* field = qobject_cast<QLineEdit*>(control))
        field->setText(shown);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(shown);
}

QLineEdit* InspectorPaneController::MakeField(QWidget* parent, std::function<void()> action) {
    auto* field = new QLineEdit(parent);
    ActOnEdit(field, std::move(action));
    return field;
}

// The connection ends with the field, but the handler also uses the pane, so the pane must live as
// long as the field can still emit signals.
void InspectorPaneController::ActOnEdit(QLineEdit* field, std::function<void()> action) {
    // Return and the end of editing both arrive here: the first with a changed text acts.
    QObject::connect(field, &QLineEdit::editingFinished, field, [this, field, action] {
        if (writing_ || !field->isModified()) return;
        // Cleared before the action, which may itself move the focus and end editing again. Typing
        // 5 and pressing Return acts once; leaving the field afterwards finds the flag off and
        // does nothing.
        field->setModified(false);
        action();
    });
}

QCheckBox* InspectorPaneController::MakeCheckbox(QWidget* parent, char const* title,
                                                 std::function<void()> action) {
    auto* box = new QCheckBox(QString::fromUtf8(title), parent);
    // clicked comes from a click and not from setChecked, so a refresh through SetCheckbox does
    // not reach the action even apart from the writing_ test.
    QObject::connect(box, &QCheckBox::clicked, box, [this, action] {
        if (!writing_) action();
    });
    return box;
}

platform::PopUpButton* InspectorPaneController::MakePopUp(QWidget* parent,
                                                          std::function<void()> action) {
    auto* button = new platform::PopUpButton(nullptr, parent);
    button->Model().SetClickHandler([this, action] {
        if (!writing_) action();
    });
    return button;
}

QSlider* InspectorPaneController::MakeSlider(QWidget* parent, int minimum, int maximum,
                                             std::function<void()> action) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    // Set before the handler is connected: a range of 10 to 20 lifts the initial value 0 to 10,
    // which emits valueChanged.
    slider->setRange(minimum, maximum);
    // Dragging moves the knob only; letting go (or a key step) changes the notes.
    slider->setTracking(false);
    // Unlike a check box's clicked, valueChanged is emitted for setValue as well, so code that
    // refreshes a slider must hold a Writing guard or the refresh becomes an edit.
    QObject::connect(slider, &QSlider::valueChanged, slider, [this, action] {
        if (!writing_) action();
    });
    return slider;
}

// --- Posting edits ---

void InspectorPaneController::Post(std::string const& attribute, std::string const& actionName,
                                   std::function<void(NodeVector&)> const& change) {
    platform::AssertMainThread();
    // The record saves the notes' values before any of them changes.
    UndoableAttribute::UndoFor(SelectedCells(), UndoManager(), attribute, actionName);
    // The selection is read again for the change, so nothing between the two steps may alter it,
    // or the undo record would cover other notes than those changed. An empty selection still runs
    // change, on an empty vector.
    NodeVector notes = SelectedCells();
    change(notes);
}

void InspectorPaneController::PostAttributeAction(std::string const& attribute,
                                                  std::string const& value,
                                                  std::string const& actionName) {
    // With "normal" the notes drop their own value, with "none" they store an empty one, and "red"
    // is stored as it is. Neither keyword can therefore be stored as text through here.
    Post(attribute, actionName, [&](NodeVector& notes) {
        if (value == kNormal)
            notes.Remove(attribute);
        else if (value == kNone)
            notes.Set(attribute, std::string());
        else
            notes.Set(attribute, value);
    });
}

void InspectorPaneController::PostAttributeIntAction(std::string const& attribute, long value,
                                                     std::string const& actionName) {
    Post(attribute, actionName, [&](NodeVector& notes) { notes.SetLong(attribute, value); });
}

void InspectorPaneController::PostAttributeFloatAction(std::string const& attribute, double value,
                                                       std::string const& actionName) {
    Post(attribute, actionName, [&](NodeVector& notes) { notes.SetDouble(attribute, value); });
}

void InspectorPaneController::PostAttributeBooleanAction(std::string const& attribute, bool value,
                                                         std::string const& actionName) {
    Post(attribute, actionName, [&](NodeVector& notes) { notes.SetBoolean(attribute, value); });
}

// Takes ownership of the action and hands it on together with the undo manager, which is null when
// the pane has no inspector.
void InspectorPaneController::PostAction(std::unique_ptr<LAction> action,
                                         std::string const& actionName) {
    if (!action) return;
    UndoableLAction::UndoFor(std::move(action), UndoManager(), actionName);
}

}  // namespace plx
