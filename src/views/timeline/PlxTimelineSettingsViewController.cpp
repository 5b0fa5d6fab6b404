/*
 * Runs the form that edits a timeline map's settings, usually in a popover over the map. Fill
 * reads the container's attributes into the controls; each control's handler writes one attribute
 * back through Change, which then lays the map out again. The width alone is kept in the map's
 * layout instead of in an attribute. Two flags guard this traffic: updating_ silences handlers
 * while code sets the controls, and closed_ makes LiveNode answer null, so that late handlers
 * write nothing. The node is held as a plain pointer, so it must be obtained through LiveNode
 * before use.
 */
#include "views/timeline/PlxTimelineSettingsViewController.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSlider>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "attributes/AttributeInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "mapview/PlxMap.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/PopUpButton.h"
#include "platform/qt/Popover.h"
#include "widgets/ColorControls.h"

namespace plx {

namespace {

// The label opacity slider counts percent.
constexpr int kMostOpacity = 100;

// Rounds before clamping, so 99.6 within 0 to 100 gives 100. NaN and infinities give the least
// value, since rounding them has no defined result. The least must not exceed the most.
int ClampedInt(double value, int least, int most) {
    if (!std::isfinite(value)) return least;
    return static_cast<int>(std::clamp(std::lround(value), long(least), long(most)));
}

QString QStringOf(std::string const& text) { return QString::fromStdString(text); }

}  // namespace

// Returns null for a view that is not a map, a map without a container, or one that is closing.
// The map takes ownership of the controller, so the pointer returned is only borrowed.
PlxTimelineSettingsViewController* PlxTimelineSettingsViewController::Open(PlxMapView* view,
                                                                           double spanStart) {
    platform::AssertMainThread();
    auto* map = dynamic_cast<PlxMap*>(view);
    Node* container = map ? map->Parent() : nullptr;
    if (!container || map->Closing()) return nullptr;
    auto controller = std::make_unique<PlxTimelineSettingsViewController>();
    // Taken before the unique_ptr is moved into the map, which leaves the local one empty.
    PlxTimelineSettingsViewController* shown = controller.get();
    controller->For(container, *map, spanStart);
    map->KeepSettingsEditor(std::move(controller));
    if (shown->GetPopover()) map->IgnoreMouseDuringPopover();
    return shown;
}

// Builds the controls and their handlers once, without any node; For supplies the node and the
// values. The view stays in ownedView_ until a popover takes it over, while view_ keeps pointing
// at it in either case.
PlxTimelineSettingsViewController::PlxTimelineSettingsViewController()
    : ownedView_(std::make_unique<QWidget>()) {
    platform::AssertMainThread();
    view_ = ownedView_.get();
    view_->setObjectName("PlxTimelineSettingsViewController");
    auto* form = new QFormLayout(view_);
    widthSlider_ = new QSlider(Qt::Horizontal, view_);
    widthSlider_->setMaximum(kMostWidth);
    form->addRow("Width", widthSlider_);
    // Makes one labelled colour row whose handler is the member function given. The sender is
    // passed on because ChangeColor needs it to find out which choice was made.
    auto colours = [this, form](char const* label,
                                void (PlxTimelineSettingsViewController::*change)(void const*)) {
        auto* controls = new ColorControls(nullptr, view_);
        controls->SetChanged([this, change](QObject* sender) {
            if (!updating_) (this->*change)(sender);
        });
        form->addRow(label, controls);
        return controls;
    };
    scaleColor_ = colours("Scale colour", &PlxTimelineSettingsViewController::SetScaleColor);
    bandColor_ = colours("Band colour", &PlxTimelineSettingsViewController::SetBandColor);
    labelColor_ = colours("Label colour", &PlxTimelineSettingsViewController::SetLabelColor);
    labelOpacitySlider_ = new QSlider(Qt::Horizontal, view_);
    labelOpacitySlider_->setRange(0, kMostOpacity);
    form->addRow("Label opacity", labelOpacitySlider_);
    labelField_ = new QLineEdit(view_);
    labelField_->setPlaceholderText("first band;second band");
    form->addRow("Band labels", labelField_);
    startField_ = new QLineEdit(view_);
    endField_ = new QLineEdit(view_);
    form->addRow("Start", startField_);
    form->addRow("End", endField_);
    // Alt+A and Alt+D switch them from the keyboard.
    aliasButton_ = new QCheckBox("Include &aliases", view_);
    descendantButton_ = new QCheckBox("Include &descendants", view_);
    form->addRow(aliasButton_);
    form->addRow(descendantButton_);
    startAttributeButton_ = new platform::PopUpButton(nullptr, view_);
    endAttributeButton_ = new platform::PopUpButton(nullptr, view_);
    form->addRow("Start attribute", startAttributeButton_);
    form->addRow("End attribute", endAttributeButton_);

    // QSlider emits valueChanged for setValue and range changes too, not just for the user's
    // drags, hence the updating_ check here and below.
    QObject::connect(widthSlider_, &QSlider::valueChanged, view_, [this] {
        if (!updating_) SetWidth();
    });
    QObject::connect(labelOpacitySlider_, &QSlider::valueChanged, view_, [this] {
        if (!updating_) SetLabelOpacity();
    });
    // These handlers need no updating_ check: setText does not emit editingFinished, and
    // setChecked does not emit clicked. Text is written when editing ends, not at each keystroke,
    // so a half-typed date does not trigger a layout.
    QObject::connect(labelField_, &QLineEdit::editingFinished, view_, [this] { SetLabels(); });
    QObject::connect(startField_, &QLineEdit::editingFinished, view_, [this] { SetStart(); });
    QObject::connect(endField_, &QLineEdit::editingFinished, view_, [this] { SetEnd(); });
    QObject::connect(aliasButton_, &QCheckBox::clicked, view_, [this] { SetAliases(); });
    QObject::connect(descendantButton_, &QCheckBox::clicked, view_, [this] { SetDescendants(); });
    // A choice in a pop-up, the user's or a test's, is the button's action, which it answers.
    auto answer = [this](platform::PopUpButton* button, char const* action,
                         void (PlxTimelineSettingsViewController::*change)()) {
        button->SetAction(action);
        // The qualified call selects the Responder's SetAction, which takes a handler; the
        // button's own, above, takes just the name. Both must use the same action name for the
        // choice to reach the handler.
        button->platform::Responder::SetAction(action, [this, change](QObject*) {
            if (!updating_) (this->*change)();
        });
    };
    answer(startAttributeButton_,
           "setStartAttribute:", &PlxTimelineSettingsViewController::SetStartAttribute);
    answer(endAttributeButton_,
           "setEndAttribute:", &PlxTimelineSettingsViewController::SetEndAttribute);
}

// closed_ is set first so that a handler run during the teardown finds no live node. Only one of
// the two members holds the view, depending on whether a popover was shown, so both are reset.
PlxTimelineSettingsViewController::~PlxTimelineSettingsViewController() {
    // The controls' handlers reach the controller: they go with it.
    closed_ = true;
    popover_.reset();
    ownedView_.reset();
}

Hypertext* PlxTimelineSettingsViewController::Document() const {
    PlxMap* map = map_.Get();
    return map ? map->Document() : nullptr;
}

// The order of the checks matters: node_ may point at a deleted note, so the document is asked
// whether it still holds it before the node is touched for its lock. A hidden container counts as
// gone too.
Node* PlxTimelineSettingsViewController::LiveNode() const {
    PlxMap* map = map_.Get();
    if (closed_ || !node_ || !map || map->Closing() || !map->DocumentHolds(node_)) return nullptr;
    ModelHold hold(node_->Lock());
    return NodeFacade(node_).IsHidden() ? nullptr : node_;
}

// May be called again on an open editor: the form is refilled for the new container and the
// existing popover stays. With no visible window the form is filled but not shown, and the
// controller keeps its view.
void PlxTimelineSettingsViewController::For(Node* container, PlxMap& map, double spanStart) {
    platform::AssertMainThread();
    node_ = container;
    map_ = &map;
    spanStart_ = spanStart;
    // Must come before Fill, which does nothing while LiveNode sees the editor as closed.
    closed_ = false;
    // The menus are rebuilt for this document before Fill selects the current colours in them.
    for (ColorControls* controls : {scaleColor_, bandColor_, labelColor_})
        controls->Menus().ReInitialize(Document());
    Fill();
    QWidget* window = map.window();
    if (popover_ || !window || !window->isVisible()) return;
    popover_ = std::make_unique<platform::Popover>(std::move(ownedView_));
    // A popover dismissed by the user does not pass through Close, so the flag is set here as
    // well.
    popover_->SetDidClose([this] { closed_ = true; });
    int const inset = static_cast<int>(kAnchorInset);
    popover_->Show(map.rect().adjusted(inset, inset, -inset, -inset), map,
                   platform::PopoverEdge::kBottom);
    widthSlider_->setFocus(Qt::PopupFocusReason);
}

void PlxTimelineSettingsViewController::Fill() {
    Node* node = LiveNode();
    PlxMap* map = map_.Get();
    if (!node || !map) return;
    // Setting the sliders below emits their change signals. Without the flag, opening the editor
    // would write values back and lay the map out again.
    updating_ = true;
    double const width = map->GetLayout() ? map->GetLayout()->GetTimeline().Width() : 0;
    // The slider does not go below the width that fills the visible part of the map. With a port
    // 1000 wide and a span starting at 140, that is 860, provided kLeastWidth is smaller. A span
    // starting beyond the port gives a negative number, and kLeastWidth applies.
    double const visible = map->PortRect().Width() - spanStart_;
    widthSlider_->setMinimum(
        ClampedInt(std::max<double>(kLeastWidth, visible), kLeastWidth, kMostWidth));
    // The minimum is set first because QSlider forces its value into the current range. A timeline
    // narrower than the minimum shows at the minimum, but its stored width stays as it was until
    // the user moves the slider.
    widthSlider_->setValue(ClampedInt(width, widthSlider_->minimum(), kMostWidth));
    {
        ModelHold hold(node->Lock());
        NodeFacade const facade(node);
        labelOpacitySlider_->setValue(
            ClampedInt(double(facade.GetLong("TimelineBandLabelOpacity")), 0, kMostOpacity));
        labelField_->setText(QStringOf(facade.GetString("TimelineBandLabels")));
        startField_->setText(QStringOf(facade.GetString("TimelineStart")));
        endField_->setText(QStringOf(facade.GetString("TimelineEnd")));
        aliasButton_->setChecked(facade.GetBoolean("TimelineAliases"));
        descendantButton_->setChecked(facade.GetBoolean("TimelineDescendants"));
        AttributeInfo const attributes(node);
        attributes.BuildDateMenu(startAttributeButton_->Model(),
                                 facade.GetString("TimelineStartAttribute"));
        attributes.BuildDateMenu(endAttributeButton_->Model(),
                                 facade.GetString("TimelineEndAttribute"));
        scaleColor_->Menus().Set(facade.GetString("TimelineScaleColor"));
        bandColor_->Menus().Set(facade.GetString("TimelineColor"));
        labelColor_->Menus().Set(facade.GetString("TimelineBandLabelColor"));
    }
    // The scale always has a colour of its own: it offers no "normal".
    scaleColor_->Menus().CannotBeNormal();
    updating_ = false;
}

// The one path by which the controls write attributes. With no live node neither the write nor the
// layout happens. The inner block releases the node's lock before the layout starts, so the write
// passed in should do no more than set values.
template <class Write>
void PlxTimelineSettingsViewController::Change(Write&& write) {
    platform::AssertMainThread();
    Node* node = LiveNode();
    if (!node) return;
    {
        ModelHold hold(node->Lock());
        NodeFacade facade(node);
        write(facade);
    }
    LayoutAndRedraw();
}

void PlxTimelineSettingsViewController::LayoutAndRedraw() {
    if (PlxMap* map = map_.Get()) map->DoLayoutAndRedraw();
}

// Goes round Change because the width belongs to the layout's timeline, not to the node. It
// therefore needs a layout to exist, and makes the LiveNode check itself.
void PlxTimelineSettingsViewController::SetWidth() {
    PlxMap* map = map_.Get();
    if (!LiveNode() || !map || !map->GetLayout()) return;
    map->GetLayout()->GetTimeline().SetWidth(widthSlider_->value());
    LayoutAndRedraw();
}

// An empty result from Chosen means the sender made no choice, and the attribute stays as it is.
// After the write the menus are set to the chosen colour under updating_, so that this does not
// count as another change.
void PlxTimelineSettingsViewController::ChangeColor(ColorControls* controls, void const* sender,
                                                    char const* attribute) {
    if (!LiveNode()) return;
    std::optional<std::string> const chosen = controls->Chosen(sender);
    if (!chosen) return;
    Change([&](NodeFacade& facade) { facade.Set(attribute, *chosen); });
    updating_ = true;
    controls->Menus().Set(*chosen);
    updating_ = false;
}

void PlxTimelineSettingsViewController::SetScaleColor(void const* sender) {
    scaleColor_->Menus().CannotBeNormal();
    ChangeColor(scaleColor_, sender, "TimelineScaleColor");
}

void PlxTimelineSettingsViewController::SetBandColor(void const* sender) {
    ChangeColor(bandColor_, sender, "TimelineColor");
}

void PlxTimelineSettingsViewController::SetLabelColor(void const* sender) {
    ChangeColor(labelColor_, sender, "TimelineBandLabelColor");
}

// Stored as whole percent, the unit Fill reads back: a slider at 25 writes 25, not 0.25.
void PlxTimelineSettingsViewController::SetLabelOpacity() {
    long const value = labelOpacitySlider_->value();
    Change([&](NodeFacade& facade) { facade.SetLong("TimelineBandLabelOpacity", value); });
}

// The field's text is stored whole; it is not split into bands here.
void PlxTimelineSettingsViewController::SetLabels() {
    std::string const text = labelField_->text().toStdString();
    Change([&](NodeFacade& facade) { facade.Set("TimelineBandLabels", text); });
}

// The text is stored as typed, without being parsed as a date here. An empty field writes an empty
// string.
void PlxTimelineSettingsViewController::SetStart() {
    std::string const text = startField_->text().toStdString();
    Change([&](NodeFacade& facade) { facade.Set("TimelineStart", text); });
}

void PlxTimelineSettingsViewController::SetEnd() {
    std::string const text = endField_->text().toStdString();
    Change([&](NodeFacade& facade) { facade.Set("TimelineEnd", text); });
}

void PlxTimelineSettingsViewController::SetAliases() {
    bool const flag = aliasButton_->isChecked();
    Change([&](NodeFacade& facade) { facade.SetBoolean("TimelineAliases", flag); });
}

void PlxTimelineSettingsViewController::SetDescendants() {
    bool const flag = descendantButton_->isChecked();
    Change([&](NodeFacade& facade) { facade.SetBoolean("TimelineDescendants", flag); });
}

// An empty name means the menu has no current choice, so the attribute is left alone rather than
// cleared. The same holds for the end attribute.
void PlxTimelineSettingsViewController::SetStartAttribute() {
    std::string const name = startAttributeButton_->Model().Current();
    if (name.empty()) return;
    Change([&](NodeFacade& facade) { facade.Set("TimelineStartAttribute", name); });
}

void PlxTimelineSettingsViewController::SetEndAttribute() {
    std::string const name = endAttributeButton_->Model().Current();
    if (name.empty()) return;
    Change([&](NodeFacade& facade) { facade.Set("TimelineEndAttribute", name); });
}

// To be called before the note goes, while the container's ancestry can still be read. The editor
// closes if the note is the container or one it descends from: deleting a note two levels above
// the container closes it, deleting a note inside the container does not.
void PlxTimelineSettingsViewController::WillDelete(Node const* note) {
    if (!note || closed_) return;
    PlxMap* map = map_.Get();
    // A container the document no longer holds cannot be asked where it lies.
    if (node_ == note || !map || !map->DocumentHolds(node_)) {
        Close();
        return;
    }
    bool inside = false;
    {
        ModelHold hold(node_->Lock());
        inside = NodeFacade(node_).IsDescendedFrom(note);
    }
    if (inside) Close();
}

// The flag goes up before the popover closes, so a field that ends its editing as it loses focus
// finds no live node and writes nothing.
void PlxTimelineSettingsViewController::Close() {
    closed_ = true;
    if (popover_) popover_->Close();
}

// An editor that never got a popover, because its window was not visible, counts as open until it
// is closed.
bool PlxTimelineSettingsViewController::IsOpen() const {
    if (closed_) return false;
    return !popover_ || popover_->IsShown();
}

}  // namespace plx
