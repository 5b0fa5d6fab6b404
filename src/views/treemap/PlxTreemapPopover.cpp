/*
 * Lets the user edit the treemap's expressions and colours in a popover attached to a map. Each
 * map has at most one, found again by its object name and owned by the map as a child. Opening
 * copies the settings from the map's view state into the widgets. An edit goes the other way: a
 * Change method passes the new value to Apply, which writes it to the state, renews the treemap's
 * policies, tells the controller and redraws.
 */
#include "views/treemap/PlxTreemapPopover.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "drawing/paint/QtGeometry.h"
#include "mapview/IMapViewController.h"
#include "mapview/IViewState.h"
#include "mapview/PlxMap.h"
#include "model/Node.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/Popover.h"
#include "widgets/PlxCodeField.h"

namespace plx {

namespace {

// The constructor sets this name and Of searches for it; if the two differed, For would make
// another popover at every call.
constexpr char kObjectName[] = "PlxTreemapPopover";
constexpr int kFieldWidth = 260;

PColor ColourOf(std::string const& text) {
    PColor colour;
    PColor::FromRGBAString(text, colour);
    return colour;
}

}  // namespace

PlxTreemapPopover* PlxTreemapPopover::Of(PlxMap& map) {
    // Only direct children are searched, so a popover belonging to something nested inside the map
    // is not taken for this map's own.
    return map.findChild<PlxTreemapPopover*>(kObjectName, Qt::FindDirectChildrenOnly);
}

PlxTreemapPopover* PlxTreemapPopover::For(PlxMap& map) {
    platform::AssertMainThread();
    PlxTreemapPopover* popover = Of(map);
    if (!popover) popover = new PlxTreemapPopover(map);  // the map's child: it goes with the map
    // Runs for a popover that already exists too, so asking again brings its fields up to date.
    popover->Open();
    return popover;
}

PlxTreemapPopover::PlxTreemapPopover(PlxMap& map) : QObject(&map), map_(map) {
    setObjectName(kObjectName);
    Build();
}

// The body runs before the members are destroyed, so the fields are cut off while they still
// exist. Destroying popover_ first could make a focused field report its editing as finished and
// call into a half-destroyed object.
PlxTreemapPopover::~PlxTreemapPopover() {
    // The fields end their editing as they go: nothing may reach the map, which may be going too.
    for (QObject* field :
         std::initializer_list<QObject*>{treemapExpression_, colorExpression_,
                                         borderColorExpression_, startColorField_, endColorField_})
        if (field) field->disconnect(this);
}

// Makes the widgets once. They are children of content, whose ownership passes to the popover at
// the end; moving the pointer does not move the widgets, so the field pointers kept here stay good
// as long as popover_ lives.
void PlxTreemapPopover::Build() {
    auto content = std::make_unique<QWidget>();
    content->setObjectName("treemapSettings");
    auto* form = new QFormLayout(content.get());
    auto field = [&](char const* name, char const* label) {
        auto* made = new PlxCodeField(content.get());
        made->setObjectName(name);
        made->setMinimumWidth(kFieldWidth);
        form->addRow(label, made);
        return made;
    };
    treemapExpression_ = field("treemapExpression", "Size:");
    colorExpression_ = field("colorExpression", "Color:");
    borderColorExpression_ = field("borderColorExpression", "Border:");
    auto* colours = new QHBoxLayout();
    startColorField_ = new QPushButton("Start", content.get());
    startColorField_->setObjectName("startColorField");
    endColorField_ = new QPushButton("End", content.get());
    endColorField_->setObjectName("endColorField");
    colours->addWidget(startColorField_);
    colours->addWidget(endColorField_);
    form->addRow("Colors:", colours);

    // Passing this as the context object is what lets the destructor cut these connections with
    // disconnect(this).
    QObject::connect(treemapExpression_, &QLineEdit::editingFinished, this,
                     [this] { ChangeTreemapExpression(); });
    QObject::connect(colorExpression_, &QLineEdit::editingFinished, this,
                     [this] { ChangeColorExpression(); });
    QObject::connect(borderColorExpression_, &QLineEdit::editingFinished, this,
                     [this] { ChangeBorderColorExpression(); });
    QObject::connect(startColorField_, &QPushButton::clicked, this, [this] { ChooseColor(true); });
    QObject::connect(endColorField_, &QPushButton::clicked, this, [this] { ChooseColor(false); });
    popover_ = std::make_unique<platform::Popover>(std::move(content));
}

void PlxTreemapPopover::Fill() {
    IViewState* state = map_.ViewState();
    // Without a view state the widgets keep what they showed before.
    if (!state) return;
    Node* container = state->Parent();
    Hypertext* document = container ? container->GetHypertext() : nullptr;
    // Attribute names complete in the size and colour fields; the border field takes colours.
    treemapExpression_->SetHypertext(document);
    colorExpression_->SetHypertext(document);
    // Setting the text from code does not emit editingFinished, so filling the fields never writes
    // back to the state.
    treemapExpression_->setText(QString::fromStdString(state->TreemapExpression()));
    colorExpression_->setText(QString::fromStdString(state->TreemapColorExpression()));
    borderColorExpression_->setText(QString::fromStdString(state->TreemapBorderColorExpression()));
    startColor_ = ColourOf(state->TreemapColorStart());
    endColor_ = ColourOf(state->TreemapColorEnd());
    ShowColor(startColorField_, startColor_);
    ShowColor(endColorField_, endColor_);
}

// Shows the colour as the button's background, with its alpha, and picks a label that stands out
// from it: a luma of 0.3 gets white text, one of 0.8 black.
void PlxTreemapPopover::ShowColor(QPushButton* button, PColor const& colour) {
    if (!button) return;
    QColor const shown = ToQColor(colour);
    button->setStyleSheet(QString("background-color: %1; color: %2")
                              .arg(shown.name(QColor::HexArgb))
                              .arg(colour.Luma() < 0.55 ? "white" : "black"));
}

void PlxTreemapPopover::Open() {
    platform::AssertMainThread();
    Fill();
    // The test comes after Fill, so a popover already on screen gets fresh values but is neither
    // moved nor counted as another showing.
    if (popover_->IsShown()) return;
    map_.IgnoreMouseDuringPopover();
    // Against the top edge of the visible part, just below the tab bar.
    QRect const visible = map_.visibleRegion().boundingRect();
    // The anchor is a strip one point high. When nothing of the map is visible the rectangle has
    // width 0, and the lower limit of 1 keeps the anchor from being empty.
    QRect const anchor(visible.left(), visible.top(), std::max(1, visible.width()), 1);
    ++showings_;
    popover_->Show(anchor, map_, platform::PopoverEdge::kBottom);
    treemapExpression_->setFocus();
}

bool PlxTreemapPopover::IsShown() const { return popover_ && popover_->IsShown(); }

void PlxTreemapPopover::Close() {
    if (popover_) popover_->Close();
}

// The shared path of every edit; the setter comes in as a member pointer, so the callers differ
// only in which setting they write. The value must be in the state before BeTreemap runs, because
// the fresh policies are to carry it. Without a state the edit is dropped.
void PlxTreemapPopover::Apply(void (IViewState::*set)(std::string const&),
                              std::string const& value) {
    platform::AssertMainThread();
    IViewState* state = map_.ViewState();
    if (!state) return;
    (state->*set)(value);
    // Fresh policies with the new settings, while the map still shows the treemap.
    if (state->GetViewType() == ViewType::kTreemap) map_.BeTreemap();
    // The tab keeps its own copy of the state, which the document saves.
    if (IMapViewController* controller = map_.ViewController())
        controller->ViewStateHasChanged(map_.ViewState());
    // Comes last, so that the layout uses the renewed policies.
    map_.DoLayoutAndRedraw();
}

// Leaving the field also emits editingFinished, even when nothing was typed. Comparing with the
// state first keeps a mere change of focus from rebuilding the policies and laying out the map;
// the other two expression fields do the same.
void PlxTreemapPopover::ChangeTreemapExpression() {
    IViewState* state = map_.ViewState();
    std::string const text = treemapExpression_->text().toStdString();
    if (!state || state->TreemapExpression() == text) return;
    Apply(&IViewState::SetTreemapExpression, text);
}

void PlxTreemapPopover::ChangeColorExpression() {
    IViewState* state = map_.ViewState();
    std::string const text = colorExpression_->text().toStdString();
    if (!state || state->TreemapColorExpression() == text) return;
    Apply(&IViewState::SetTreemapColorExpression, text);
}

void PlxTreemapPopover::ChangeBorderColorExpression() {
    IViewState* state = map_.ViewState();
    std::string const text = borderColorExpression_->text().toStdString();
    if (!state || state->TreemapBorderColorExpression() == text) return;
    Apply(&IViewState::SetTreemapBorderColorExpression, text);
}

// Keeps the colour for the next time the dialog opens, repaints the button and stores the RGBA
// text that Fill later reads back through ColourOf. There is no comparison with the old value, so
// choosing the same colour again still goes through Apply.
void PlxTreemapPopover::ChangeStartColor(PColor const& colour) {
    startColor_ = colour;
    ShowColor(startColorField_, colour);
    Apply(&IViewState::SetTreemapColorStart, colour.ToRGBAString());
}

void PlxTreemapPopover::ChangeEndColor(PColor const& colour) {
    endColor_ = colour;
    ShowColor(endColorField_, colour);
    Apply(&IViewState::SetTreemapColorEnd, colour.ToRGBAString());
}

void PlxTreemapPopover::ChooseColor(bool start) {
    // A QPointer becomes null by itself when the popover is destroyed, which the plain this
    // pointer could not show. It has to be made before the dialog opens and tested before any
    // member is touched.
    QPointer<PlxTreemapPopover> alive(this);
    QColor const chosen =
        QColorDialog::getColor(ToQColor(start ? startColor_ : endColor_), nullptr,
                               start ? "Start Color" : "End Color", QColorDialog::ShowAlphaChannel);
    // The dialog runs its own loop: the map, and this popover with it, may have gone.
    if (!alive || !chosen.isValid()) return;
    // Reached only with a valid colour: cancelling the dialog gives an invalid one, and the
    // setting stays as it was.
    if (start)
        ChangeStartColor(ToPColor(chosen));
    else
        ChangeEndColor(ToPColor(chosen));
}

}  // namespace plx
