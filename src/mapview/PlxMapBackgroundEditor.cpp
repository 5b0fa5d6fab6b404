/*
 * Drives a form for a map's background: two colours, pattern, fill and fill opacity, shown in a
 * popover beside the map. For() binds the form to a node and a map, and Update() copies the node's
 * attributes into the controls. A change in a control runs the other way: its handler posts an
 * undo record, writes the attribute, redraws the backdrop and refreshes the form. The updating_
 * flag keeps a refresh from being taken for an edit. Reads and writes of the node go through
 * LiveNode(), which yields null once the map is gone or its document no longer holds the node.
 */
#include "mapview/PlxMapBackgroundEditor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

#include "attributes/AttributeInfo.h"
#include "document/Prefs.h"
#include "editing/UndoableAttributeBundle.h"
#include "mapview/IMapViewController.h"
#include "mapview/PlxMap.h"
#include "model/HypertextFacade.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/ColorWell.h"
#include "platform/qt/PopUpButton.h"
#include "platform/qt/Popover.h"
#include "widgets/ColorControls.h"
#include "widgets/FillMenu.h"

namespace plx {

namespace {

// The slider counts hundredths of the opacity.
constexpr int kSliderSteps = 100;

// ResetToDefault() clears exactly these names, so an attribute edited by a new control must be
// listed here too or it would survive a reset.
char const* const kAttributes[] = {"MapBackgroundColor", "MapBackgroundColor2",
                                   "MapBackgroundPattern", "MapBackgroundFill",
                                   "MapBackgroundFillOpacity"};

// One colour's controls in the editor's form.
class ColorRow : public IColorMenus {
public:
    // Adapts a ColorControls to IColorMenus, so that ChangeColor() can treat both rows alike.
    // Ownership questions go to the controls themselves, everything else to their Menus().
    explicit ColorRow(ColorControls* controls) : controls_(controls) {}
    void ReInitialize(Hypertext* document) override { controls_->Menus().ReInitialize(document); }
    void Set(std::string const& text) override { controls_->Menus().Set(text); }
    std::string Get() const override { return controls_->Menus().Get(); }
    bool Owns(void const* control) const override { return controls_->Owns(control); }
    bool IsWell(void const* control) const override { return controls_->IsWell(control); }
    PColor WellColor() const override { return controls_->Menus().WellColor(); }
    void ShowCustom() override { controls_->Menus().ShowCustom(); }

private:
    // Not checked for null and not kept alive from here, so a row must not be called after the
    // view has been destroyed.
    ColorControls* controls_;  // owned by the editor's view
};

}  // namespace

// Stored values, parallel to PatternMenu(): the same place in both lists means the same pattern,
// so entries must be added or moved in both together. A "-" marks a separator and takes up a
// place.
std::vector<std::string> const& PlxMapBackgroundEditor::Patterns() {
    static std::vector<std::string> const values{
        "normal", "-",   "",     "lines", "gradient", "radial", "diagonal", "cylinder",
        "-",      "bar", "vbar", "plot",  "bargraph", "xyplot", "pie"};
    return values;
}

std::vector<std::string> const& PlxMapBackgroundEditor::PatternMenu() {
    static std::vector<std::string> const titles{"normal",
                                                 "-",
                                                 "plain",
                                                 "lines",
                                                 "gradient",
                                                 "radial gradient",
                                                 "diagonal gradient",
                                                 "cylinder gradient",
                                                 "-",
                                                 "bar",
                                                 "vbar",
                                                 "plot",
                                                 "bargraph",
                                                 "xyplot",
                                                 "pie"};
    return titles;
}

// Turns a place in the pop-up into the stored value: 5 gives "radial", 9 gives "bar". A place
// outside the table, such as -1 or 15, gives an empty string, the same value as place 2.
std::string PlxMapBackgroundEditor::Pattern(int place) {
    std::vector<std::string> const& values = Patterns();
    if (place < 0 || place >= static_cast<int>(values.size())) return {};
    return values[static_cast<std::size_t>(place)];
}

// The reverse lookup, from stored value to title: "radial" gives "radial gradient" and an empty
// value gives "plain". A value missing from the table comes back unchanged.
std::string PlxMapBackgroundEditor::PatternMenuFor(std::string const& value) {
    std::vector<std::string> const& values = Patterns();
    auto const at = std::find(values.begin(), values.end(), value);
    if (at == values.end()) return value;
    return PatternMenu()[static_cast<std::size_t>(at - values.begin())];
}

// Builds the rows that need no colour menus; InstallColorControls() adds the others later. view_
// stays usable as a plain pointer after For() has moved ownership of the widget into the popover.
PlxMapBackgroundEditor::PlxMapBackgroundEditor() : ownedView_(std::make_unique<QWidget>()) {
    platform::AssertMainThread();
    view_ = ownedView_.get();
    auto* form = new QFormLayout(view_);
    patternButton_ = new QComboBox(view_);
    for (std::string const& title : PatternMenu()) {
        if (title == "-")
            patternButton_->insertSeparator(patternButton_->count());
        else
            patternButton_->addItem(QString::fromStdString(title));
    }
    fillButton_ = new platform::PopUpButton(nullptr, view_);
    FillMenu(&fillButton_->Model()).Build();
    fillOpacitySlider_ = new QSlider(Qt::Horizontal, view_);
    fillOpacitySlider_->setRange(0, kSliderSteps);
    form->addRow("Pattern", patternButton_);
    form->addRow("Fill", fillButton_);
    form->addRow("Fill opacity", fillOpacitySlider_);
    auto* buttons = new QHBoxLayout;
    auto* useAsDefault = new QPushButton("Use as Default", view_);
    auto* reset = new QPushButton("Reset", view_);
    buttons->addWidget(useAsDefault);
    buttons->addWidget(reset);
    form->addRow(buttons);
    // activated is emitted for a user's choice only, so Update() can set the combo boxes without
    // running these handlers. The slider's valueChanged also fires on setValue(), hence its test
    // of updating_.
    QObject::connect(patternButton_, &QComboBox::activated, view_, [this] { ChangePattern(); });
    QObject::connect(fillButton_, &QComboBox::activated, view_, [this] { ChangeFill(); });
    QObject::connect(fillOpacitySlider_, &QSlider::valueChanged, view_, [this] {
        if (!updating_) ChangeFillOpacity();
    });
    QObject::connect(useAsDefault, &QPushButton::clicked, view_, [this] { UseAsDefault(); });
    QObject::connect(reset, &QPushButton::clicked, view_, [this] { ResetToDefault(); });
}

PlxMapBackgroundEditor::~PlxMapBackgroundEditor() {
    // The controls' handlers reach the editor: they go with it.
    popover_.reset();
    // The widget belongs either to the popover or to ownedView_, depending on whether For() has
    // shown it. Resetting both covers each case, as resetting an empty pointer does nothing.
    ownedView_.reset();
}

// Puts the two colour rows above the rows made by the constructor. Call it once, as each call
// inserts another pair, and before For(), which initialises only the menus already installed.
void PlxMapBackgroundEditor::InstallColorControls() {
    auto* form = static_cast<QFormLayout*>(view_->layout());
    // The keyboard runs down the form as it is shown, from the colour rows on.
    std::vector<QWidget*> order;
    auto add = [this, form, &order](int row, char const* label,
                                    void (PlxMapBackgroundEditor::*change)(void const*)) {
        auto* controls = new ColorControls(nullptr, view_);
        // The handler copies this and change, since it outlives the call; only the outer lambda
        // may refer to the local order list.
        controls->SetChanged([this, change](QObject* sender) {
            if (!updating_) (this->*change)(sender);
        });
        form->insertRow(row, label, controls);
        order.insert(order.end(),
                     {&controls->ColorButton(), &controls->ModifierButton(), &controls->Well()});
        return std::make_unique<ColorRow>(controls);
    };
    auto first = add(0, "Colour", &PlxMapBackgroundEditor::ChangeBColor);
    auto second = add(1, "Accent", &PlxMapBackgroundEditor::ChangeColor2);
    order.insert(order.end(), {patternButton_, fillButton_, fillOpacitySlider_});
    std::erase_if(order, [](QWidget* w) { return w->focusPolicy() == Qt::NoFocus; });
    // Each call links one neighbouring pair, and the pairs must be made from front to back for the
    // chain to hold. Controls that refuse focus were dropped first, and front() below relies on at
    // least one remaining.
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    firstControl_ = order.front();
    SetColorMenus(std::move(first), std::move(second));
}

// Takes ownership of both menus. Either may be null: the code that uses them tests for that first.
void PlxMapBackgroundEditor::SetColorMenus(std::unique_ptr<IColorMenus> first,
                                           std::unique_ptr<IColorMenus> second) {
    m_ = std::move(first);
    mm_ = std::move(second);
}

QComboBox* PlxMapBackgroundEditor::FillButton() const { return fillButton_; }

Hypertext* PlxMapBackgroundEditor::GetHypertext() const {
    auto* map = map_.Get();
    return map ? map->Document() : nullptr;
}

// node_ is a plain pointer kept between calls, so it is handed out only after the map confirms
// that its document still holds it. Callers treat null as nothing to do.
Node* PlxMapBackgroundEditor::LiveNode() const {
    auto* map = map_.Get();
    return map && map->DocumentHolds(node_) ? node_ : nullptr;
}

// map_ must be set before the menus are initialised, because GetHypertext() reads it. Later calls
// point the same form at another node.
void PlxMapBackgroundEditor::For(Node* container, PlxMap& map) {
    node_ = container;
    map_ = &map;
    if (m_) m_->ReInitialize(GetHypertext());
    if (mm_) mm_->ReInitialize(GetHypertext());
    Update();
    QWidget* window = map.window();
    // Once a popover exists, ownedView_ has been given away and there is nothing left to move into
    // a second one. With no visible window the view stays here, and a later call can still show
    // it.
    if (popover_ || !window || !window->isVisible()) return;
    popover_ = std::make_unique<platform::Popover>(std::move(ownedView_));
    popover_->Show(map.rect(), map, platform::PopoverEdge::kRight);
    if (firstControl_) firstControl_->setFocus(Qt::PopupFocusReason);
}

void PlxMapBackgroundEditor::Update() {
    Node* node = LiveNode();
    if (!node) return;
    // Without the flag, setting the slider would write back a rounded value: 0.354 shows as 35,
    // which would be stored as 0.35 with an undo step of its own.
    updating_ = true;
    NodeFacade const facade(node);
    if (m_) m_->Set(facade.GetString("MapBackgroundColor"));
    if (mm_) mm_->Set(facade.GetString("MapBackgroundColor2"));
    patternButton_->setCurrentText(
        QString::fromStdString(PatternMenuFor(facade.GetString("MapBackgroundPattern"))));
    std::string const fill = facade.GetString("MapBackgroundFill");
    // A fill the folders no longer hold is still shown.
    SMenu& fills = fillButton_->Model();
    if (!fill.empty() && !fills.Has(fill)) fills.Add(fill);
    // An empty fill is shown as kNone, the counterpart of PostAttributeAction(), which stores
    // kNone as an empty string.
    fills.Select(fill.empty() ? kNone : fill);
    double const opacity = facade.GetDouble("MapBackgroundFillOpacity");
    // The finite test comes first because lround() has no meaningful result for NaN or infinity.
    // The slider's range clamps the rest: 1.7 becomes 170 and shows as 100.
    fillOpacitySlider_->setValue(
        std::isfinite(opacity) ? static_cast<int>(std::lround(opacity * kSliderSteps)) : 0);
    updating_ = false;
}

// Without a popover the form counts as open; with one, senders are accepted only while it is
// shown.
bool PlxMapBackgroundEditor::IsMine(void const* sender) const {
    bool const open = !popover_ || popover_->IsShown();
    return open && sender && ((m_ && m_->Owns(sender)) || (mm_ && mm_->Owns(sender)));
}

void PlxMapBackgroundEditor::ChangeColor(IColorMenus* menus, void const* sender,
                                         char const* attribute, char const* undoName) {
    // IsMine() accepts a control from either row, so the second Owns() test makes sure the sender
    // belongs to the row whose attribute is about to be written.
    if (!menus || !IsMine(sender) || !menus->Owns(sender)) return;
    std::string text = menus->Get();
    // The well supplies the colour itself, and its menu is switched to custom to match. Choosing
    // "custom" in the menu names no colour, so nothing is written then.
    if (menus->IsWell(sender)) {
        text = menus->WellColor().AsString();
        menus->ShowCustom();
    } else if (text == "custom") {
        return;
    }
    PostAttributeAction(attribute, text, undoName);
    Update();
    UpdateBackdrop();
}

void PlxMapBackgroundEditor::ChangeBColor(void const* sender) {
    ChangeColor(m_.get(), sender, "MapBackgroundColor", "Set Background Color");
}

void PlxMapBackgroundEditor::ChangeColor2(void const* sender) {
    ChangeColor(mm_.get(), sender, "MapBackgroundColor2", "Set Map Background Accent Color");
}

void PlxMapBackgroundEditor::ChangePattern() {
    // The pop-up holds the table's items, separators included, place by place.
    PostAttributeAction("MapBackgroundPattern", Pattern(patternButton_->currentIndex()),
                        "Set Map Background Pattern");
    Update();
    UpdateBackdrop();
}

void PlxMapBackgroundEditor::ChangeFill() {
    PostAttributeAction("MapBackgroundFill", fillButton_->currentText().toStdString(),
                        "Set Map Background Fill");
    UpdateBackdrop();
    Update();
}

// Converts slider steps back to a fraction: 35 is stored as 0.35. The division yields a double,
// which selects the numeric overload of PostAttributeAction().
void PlxMapBackgroundEditor::ChangeFillOpacity() {
    PostAttributeAction("MapBackgroundFillOpacity",
                        fillOpacitySlider_->value() / static_cast<double>(kSliderSteps),
                        "Set Map Background Fill Opacity");
    UpdateBackdrop();
    Update();
}

void PlxMapBackgroundEditor::PostAttributeAction(std::string const& attribute,
                                                 std::string const& value,
                                                 std::string const& undoName) {
    Node* node = LiveNode();
    if (!node) return;
    auto* map = map_.Get();
    // Runs ahead of the write, while the node still has its old value.
    UndoableAttribute::UndoFor({node}, map ? map->UndoManager() : nullptr, attribute, undoName);
    NodeFacade facade(node);
    // Removing the attribute and storing an empty string are different outcomes: kNormal leaves
    // the node without a value of its own, while kNone gives it an explicit empty one.
    if (value == kNormal)
        facade.Remove(attribute);
    else if (value == kNone)
        facade.SetString(attribute, "");
    else
        facade.SetString(attribute, value);
}

void PlxMapBackgroundEditor::PostAttributeAction(std::string const& attribute, double value,
                                                 std::string const& undoName) {
    Node* node = LiveNode();
    if (!node) return;
    auto* map = map_.Get();
    UndoableAttribute::UndoFor({node}, map ? map->UndoManager() : nullptr, attribute, undoName);
    NodeFacade(node).SetDouble(attribute, value);
}

// Copies the node's values into the document's defaults and leaves the node as it is. Colours and
// pattern go to the preferences, if there are any; fill and opacity go through AttributeInfo, with
// the opacity read as text.
void PlxMapBackgroundEditor::UseAsDefault() {
    Node* node = LiveNode();
    if (!node) return;
    NodeFacade const facade(node);
    HypertextFacade document(node);
    if (Prefs* prefs = document.GetPreferences()) {
        prefs->SetMapBackgroundColor(facade.GetString("MapBackgroundColor"));
        prefs->SetMapBackgroundColor2(facade.GetString("MapBackgroundColor2"));
        prefs->fMapBackgroundPattern = facade.GetString("MapBackgroundPattern");
    }
    AttributeInfo info(node);
    info.SetDefault("MapBackgroundFill", facade.GetString("MapBackgroundFill"));
    info.SetDefault("MapBackgroundFillOpacity", facade.GetString("MapBackgroundFillOpacity"));
    // The document's defaults changed: it must be saved.
    document.DocumentHasChanged();
}

void PlxMapBackgroundEditor::ResetToDefault() {
    Node* node = LiveNode();
    if (!node) return;
    auto* map = map_.Get();
    std::vector<std::string> const attributes(std::begin(kAttributes), std::end(kAttributes));
    // One step: undo brings all five back.
    UndoableAttributeBundle::UndoFor({node}, map ? map->UndoManager() : nullptr, attributes,
                                     "Reset Map Background");
    NodeFacade facade(node);
    // The bundle above must be posted before this loop, while the values are still there.
    for (std::string const& attribute : attributes) facade.Remove(attribute);
    UpdateBackdrop();
    Update();
}

void PlxMapBackgroundEditor::UpdateBackdrop() {
    if (auto* map = map_.Get()) map->UpdateBackdrop(BackdropFocus::kActive);
}

}  // namespace plx
