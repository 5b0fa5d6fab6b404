/*
 * Builds the pane's widgets once, then moves values round a loop: an action reads its control,
 * writes the attribute to the selected notes and as a rule calls Update, which reads the notes
 * again and sets the controls from them. What shows afterwards is therefore what the notes hold,
 * not what was clicked. Setting controls from code is done under a Writing guard so that a refresh
 * is not taken for an edit. Colour controls share one handler and are found by ColorGroup, which
 * indexes both the binding table and colors_. The plot tab leaves the loop while a plot or bar is
 * edited: it composes the Pattern text from its fields and stores it through StorePlot, without a
 * full refresh.
 */
#include "inspectors/AppearanceController.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <cmath>

#include "drawing/paint/SShape.h"
#include "editing/UndoableAttributeBundle.h"
#include "graphics/PStyle.h"
#include "inspectors/InspectorController.h"
#include "mapdraw/PlxPlot.h"
#include "mapdraw/SamplePlot.h"
#include "platform/qt/ColorWell.h"
#include "platform/qt/PopUpButton.h"
#include "widgets/BadgeMenu.h"
#include "widgets/ColorControls.h"
#include "widgets/FillMenu.h"

namespace plx {

namespace {

// Ties a colour group to the attribute it edits and to the title of its undo step. Rows are found
// by the group's numeric value, so the table must keep the order of ColorGroup: kBColor is 4 and
// reaches the fifth row, MapBackgroundColor. A new group needs its row at the same position.
struct AppearanceColorBinding {
    char const* attribute;
    char const* undoName;
};

// By ColorGroup.
constexpr AppearanceColorBinding kAppearanceColorBindings[] = {
    {"Color", "Set Color"},
    {"Color2", "Set Accent Color"},
    {"BorderColor", "Set Border Color"},
    {"ShadowColor", "Set Shadow Color"},
    {"MapBackgroundColor", "Set Background Color"},
    {"MapBackgroundColor2", "Set Map Background Accent Color"},
    {"PlotColor", "Set Plot Color"},
    {"PlotBackgroundColor", "Set Plot Background Color"},
};

// The real-valued background texture opacity runs on a slider of hundredths.
constexpr double kAppearanceHundredths = 100.0;

// A badge pop-up that holds no more than this many entries has not been filled yet.
constexpr int kAppearanceUnbuiltBadgeEntries = 4;

// Gives the text stored in NameAlignment. The return after the switch answers for a value outside
// the three enumerators; with no default case, a compiler can still warn when an enumerator is
// added and not handled.
std::string AppearanceAlignmentName(Alignment alignment) {
    switch (alignment) {
        case Alignment::Left: return "left";
        case Alignment::Right: return "right";
        case Alignment::Center: return "center";
    }
    return "center";
}

}  // namespace

// The order matters: the Build methods fetch their page with TabAt, so the tabs must exist first,
// and the names must follow the order of Tab.
AppearanceController::AppearanceController() : InspectorPaneController("AppearanceController") {
    MakeTabs({"interior", "border", "shadow", "bkgnd", "plot"});
    // One null slot per binding. MakeColorControls stores by index and does not grow the vector,
    // so this has to come before the Build calls.
    colors_.assign(std::size(kAppearanceColorBindings), nullptr);
    BuildInterior();
    BuildBorder();
    BuildShadow();
    BuildBackground();
    BuildPlot();
}

AppearanceController::~AppearanceController() = default;

// These titles are also data: ChangeShape writes the chosen one unchanged into Shape and passes it
// to SShape::Create. Rewording or translating one changes what is stored in notes, not just what
// the pop-up shows.
std::vector<std::string> const& AppearanceController::ShapeTitles() {
    static std::vector<std::string> const titles{
        "normal", "rectangle", "oval", "lozenge", "diamond", "hex",      "cloud",
        "bubble", "tag",       "right tag", "down tag", "agent", "container"};
    return titles;
}

// "inherited" is a command, not a value: ChangeBorderStyle compares against this exact text and
// removes the attribute. The other titles are written to BorderBevel as they stand.
std::vector<std::string> const& AppearanceController::BorderStyleTitles() {
    static std::vector<std::string> const titles{"inherited", "none", "plain", "raised",
                                                 "automatic"};
    return titles;
}

// Creates the controls of one group and files them in that group's slot. The callback hands on the
// sender because a group has both a pop-up and a colour well, and ChangeColor reads them
// differently. Changes made while the pane itself is writing are dropped here.
ColorControls* AppearanceController::MakeColorControls(QWidget* parent, ColorGroup group) {
    auto* controls = new ColorControls(GetHypertext(), parent);
    controls->SetChanged([this, group](QObject* sender) {
        if (!IsWriting()) ChangeColor(group, sender);
    });
    colors_[static_cast<std::size_t>(group)] = controls;
    return controls;
}

ColorControls* AppearanceController::ColorControlsOf(ColorGroup group) const {
    return colors_[static_cast<std::size_t>(group)];
}

void AppearanceController::BuildInterior() {
    QWidget* tab = TabAt(static_cast<int>(Tab::kInterior));
    auto* form = new QFormLayout(tab);
    form->addRow("Colour", MakeColorControls(tab, ColorGroup::kColor));
    form->addRow("Accent", MakeColorControls(tab, ColorGroup::kColor2));
    patternButton_ = MakePopUp(tab, [this] { ChangePattern(); });
    FillWith(patternButton_->Model(), appearance::PatternMenu());
    form->addRow("Pattern", patternButton_);
    // Left empty here, like the badge pop-up below: their entries are built from the selected
    // notes, so Update fills them. Pattern and shape have fixed lists and are filled now.
    textureButton_ = MakePopUp(tab, [this] { ChangeFill(); });
    form->addRow("Texture", textureButton_);
    translucentButton_ = MakeCheckbox(tab, "Translucent", [this] { ChangeOpacity(); });
    form->addRow(translucentButton_);
    badgeButton_ = MakePopUp(tab, [this] { ChangeBadge(); });
    form->addRow("Badge", badgeButton_);
    shapeButton_ = MakePopUp(tab, [this] { ChangeShape(); });
    FillWith(shapeButton_->Model(), ShapeTitles());
    form->addRow("Shape", shapeButton_);
}

void AppearanceController::BuildBorder() {
    QWidget* tab = TabAt(static_cast<int>(Tab::kBorder));
    auto* form = new QFormLayout(tab);
    form->addRow("Colour", MakeColorControls(tab, ColorGroup::kBorderColor));
    borderStyleButton_ = MakePopUp(tab, [this] { ChangeBorderStyle(); });
    FillWith(borderStyleButton_->Model(), BorderStyleTitles());
    form->addRow("Style", borderStyleButton_);
    borderWidthButton_ = MakePopUp(tab, [this] { ChangeBorderWidth(); });
    FillWith(borderWidthButton_->Model(), {"thin", "medium", "thick"});
    form->addRow("Width", borderWidthButton_);
    borderDashedButton_ = MakeCheckbox(tab, "Dashed", [this] { ChangeBorderDash(); });
    form->addRow(borderDashedButton_);
}

void AppearanceController::BuildShadow() {
    QWidget* tab = TabAt(static_cast<int>(Tab::kShadow));
    auto* form = new QFormLayout(tab);
    shadowButton_ = MakeCheckbox(tab, "Shadow", [this] { ChangeShadow(); });
    form->addRow(shadowButton_);
    form->addRow("Colour", MakeColorControls(tab, ColorGroup::kShadowColor));
    shadowDistanceButton_ = MakeSlider(tab, 0, 20, [this] { ChangeShadowDistance(); });
    form->addRow("Distance", shadowDistanceButton_);
    shadowBlurButton_ = MakeSlider(tab, 0, 20, [this] { ChangeShadowBlur(); });
    form->addRow("Blur", shadowBlurButton_);
}

void AppearanceController::BuildBackground() {
    QWidget* tab = TabAt(static_cast<int>(Tab::kBackground));
    auto* form = new QFormLayout(tab);
    form->addRow("Colour", MakeColorControls(tab, ColorGroup::kBColor));
    form->addRow("Accent", MakeColorControls(tab, ColorGroup::kBColor2));
    bpatternButton_ = MakePopUp(tab, [this] { ChangeBPattern(); });
    FillWith(bpatternButton_->Model(), appearance::PatternMenu());
    form->addRow("Pattern", bpatternButton_);
    btextureButton_ = MakePopUp(tab, [this] { ChangeBFill(); });
    form->addRow("Texture", btextureButton_);
    // The slider holds whole steps from 0 to 100 for a stored opacity of 0.0 to 1.0. Update
    // multiplies by kAppearanceHundredths and ChangeBFillOpacity divides by it, so the range and
    // both conversions must change together.
    btextureOpacitySlider_ =
        MakeSlider(tab, 0, static_cast<int>(kAppearanceHundredths), [this] { ChangeBFillOpacity(); });
    form->addRow("Texture opacity", btextureOpacitySlider_);
}

void AppearanceController::BuildPlot() {
    QWidget* tab = TabAt(static_cast<int>(Tab::kPlot));
    auto* form = new QFormLayout(tab);
    plotTypeButton_ = MakePopUp(tab, [this] { ChangePlot(); });
    // The same list as the interior tab's pattern pop-up, so an entry's index can go through
    // appearance::Pattern here too.
    FillWith(plotTypeButton_->Model(), appearance::PatternMenu());
    form->addRow("Kind", plotTypeButton_);
    // Adds one argument row and sets the two member pointers passed by reference. The label is
    // kept as well as the field because ShowPlotControls hides them together. All five fields
    // share one action, since any change means composing the whole plot text again.
    auto field = [this, tab, form](QLineEdit*& edit, QLabel*& label, char const* title) {
        edit = MakeField(tab, [this] { UpdatePlotArguments(); });
        label = new QLabel(QString::fromUtf8(title), tab);
        form->addRow(label, edit);
    };
    field(plotXExpression_, plotXLabel_, "X expression");
    field(plotExpression_, plotExpressionLabel_, "Expression");
    field(plotMin_, plotMinLabel_, "Minimum");
    field(plotMax_, plotMaxLabel_, "Maximum");
    field(plotTarget_, plotTargetLabel_, "Target");
    // Output only, hence no action: it shows the Pattern text that UpdatePlot reads or StorePlot
    // writes.
    plotText_ = new QLineEdit(tab);
    plotText_->setReadOnly(true);
    form->addRow("Pattern", plotText_);
    plotSample_ = new SamplePlot(QRectF(0, 0, 120, 48), tab);
    plotSample_->setMinimumSize(120, 48);
    form->addRow("Preview", plotSample_);
    form->addRow("Colour", MakeColorControls(tab, ColorGroup::kPlotColor));
    form->addRow("Background", MakeColorControls(tab, ColorGroup::kPlotBackgroundColor));
    plotBackgroundOpacity_ = MakeSlider(tab, 0, 100, [this] { ChangePlotBackgroundOpacity(); });
    form->addRow("Background opacity", plotBackgroundOpacity_);
}

// --- Refresh ---

void AppearanceController::Update() {
    // Held for the whole refresh, because setting a slider or pop-up can emit the same signals as
    // a user's change. UpdatePlot and UsePlotControls take their own guard while this one is held,
    // so Writing has to cope with nesting.
    Writing writing(*this);
    NodeVector const notes = SelectedCells();
    SetCheckbox(translucentButton_, appearance::TranslucentShown(notes.SharedNumber("Opacity")));
    // Refilling a colour pop-up paints a swatch per colour: only a new document needs it.
    if (colorsDocument_ != GetHypertext()) {
        // Recorded before the loop because the refill callback passes colorsDocument_ to
        // ReInitialize. It starts as null, so the first refresh with a document fills the pop-ups.
        colorsDocument_ = GetHypertext();
        for (ColorControls* controls : colors_)
            Refill(&controls->ColorButton(),
                   [&](SMenu&) { controls->Menus().ReInitialize(colorsDocument_); });
    }
    ColorMenus& color = ColorControlsOf(ColorGroup::kColor)->Menus();
    color.CanBeTransparent();
    color.Set(notes.SharedValue("Color"));
    // These groups need nothing but their value. Colour, border and shadow are handled apart
    // because they add a transparent or automatic entry or can be disabled.
    for (ColorGroup group : {ColorGroup::kColor2, ColorGroup::kBColor, ColorGroup::kBColor2,
                             ColorGroup::kPlotColor, ColorGroup::kPlotBackgroundColor})
        ColorControlsOf(group)->Menus().Set(
            notes.SharedValue(kAppearanceColorBindings[static_cast<std::size_t>(group)].attribute));
    // PlotBackgroundOpacity is already stored on the slider's 0 to 100 scale, so it is only
    // rounded: 49.6 shows as 50.
    plotBackgroundOpacity_->setValue(
        static_cast<int>(std::lround(notes.SharedDouble("PlotBackgroundOpacity"))));
    // Rounding matters after the multiplication: 0.29 * 100 comes out just below 29 in floating
    // point, and a plain cast would show 28.
    btextureOpacitySlider_->setValue(
        static_cast<int>(std::lround(notes.SharedDouble("MapBackgroundFillOpacity") * kAppearanceHundredths)));
    SelectTitle(patternButton_->Model(), appearance::PatternMenuFor(notes.SharedValue("Pattern")));
    SelectTitle(bpatternButton_->Model(),
                appearance::PatternMenuFor(notes.SharedValue("MapBackgroundPattern")));
    // Texture and badge pop-ups are neither filled nor selected while the inspector reports
    // Testing(). A pane without an inspector does fill them.
    if (!Inspector() || !Inspector()->Testing()) {
        // Rebuilt at each refresh, because FillMenu takes the current notes. The FillMenu object
        // is a temporary that lasts only for Build, unlike badgeMenu_, which is kept as a member.
        Refill(textureButton_, [&](SMenu& menu) { FillMenu(&menu, notes).Build(); });
        SelectTitle(textureButton_->Model(), notes.SharedValue("Fill"));
        Refill(btextureButton_, [&](SMenu& menu) { FillMenu(&menu, notes).Build(); });
        SelectTitle(btextureButton_->Model(), notes.SharedValue("MapBackgroundFill"));
        // Once filled, the badge list is not built again: with 4 entries or fewer this runs, with
        // 5 or more only the selection below changes.
        if (badgeButton_->Model().GetCount() <= kAppearanceUnbuiltBadgeEntries) {
            badgeMenu_ = std::make_unique<BadgeMenu>(&badgeButton_->Model(), notes);
            Refill(badgeButton_, [this](SMenu&) { badgeMenu_->Build(); });
        }
        SelectTitle(badgeButton_->Model(), notes.SharedValue("Badge"));
    }
    std::string const shape = notes.SharedValue("Shape");
    // An empty shared value selects the kNormal title instead of looking for an empty one.
    SelectTitle(shapeButton_->Model(), shape.empty() ? kNormal : shape);

    ColorMenus& border = ColorControlsOf(ColorGroup::kBorderColor)->Menus();
    border.CanBeTransparent();
    border.CanBeAutomatic();
    border.Set(notes.SharedValue("BorderColor"));
    // The displayed style, not the raw BorderBevel value, picks the pop-up entry and also decides
    // below whether the dash checkbox is enabled.
    std::string const style = appearance::BorderStyleShown(notes.SharedValue("BorderBevel"));
    SelectTitle(borderStyleButton_->Model(), style);
    borderWidthButton_->Model().SetCurrentItem(
        appearance::BorderWidthEntry(notes.SharedNumber("Border")));
    // Any nonzero dash counts as dashed. A note with 3 shows a tick; unticking writes 0, and
    // ticking again writes 5, not the former 3.
    SetCheckbox(borderDashedButton_, notes.SharedNumber("BorderDash") != 0);
    borderDashedButton_->setEnabled(appearance::BorderDashApplies(style));

    bool const shadow = notes.SharedBoolean("Shadow") != 0;
    SetCheckbox(shadowButton_, shadow);
    // Without a shadow, the distance, blur and colour controls are disabled but still receive
    // their values below, so they are right when the shadow is turned on.
    shadowDistanceButton_->setEnabled(shadow);
    shadowBlurButton_->setEnabled(shadow);
    ColorMenus& shadowColor = ColorControlsOf(ColorGroup::kShadowColor)->Menus();
    shadowColor.Enable(shadow);
    shadowColor.Set(notes.SharedValue("ShadowColor"));
    shadowDistanceButton_->setValue(notes.SharedNumber("ShadowDistance"));
    shadowBlurButton_->setValue(notes.SharedNumber("ShadowBlur"));
    UpdatePlot();
}

// --- Actions ---

void AppearanceController::ChangeColor(ColorGroup group, QObject const* sender) {
    // A pop-up choice is taken from the menus as text. If the sender is the colour well, the
    // well's colour replaces that text and the pop-up is moved to its custom entry.
    ColorControls* controls = ColorControlsOf(group);
    AppearanceColorBinding const& binding = kAppearanceColorBindings[static_cast<std::size_t>(group)];
    std::string value = controls->Menus().Get();
    if (controls->IsWell(sender)) {
        value = controls->Menus().WellColor().AsString();
        // Covers only ShowCustom, which changes the pop-up and must not come back here as a second
        // colour change. The guard ends with this block, before the attribute is posted.
        Writing writing(*this);
        controls->Menus().ShowCustom();
    }
    PostAttributeAction(binding.attribute, value, binding.undoName);
    Update();
}

void AppearanceController::ChangePattern() {
    // The pop-up supplies an index, and appearance::Pattern turns it into the attribute text.
    // Update goes the other way, through PatternMenuFor.
    PostAttributeAction("Pattern", appearance::Pattern(patternButton_->Model().GetCurrentItem()),
                        "Set Pattern");
    Update();
}

void AppearanceController::ChangeBPattern() {
    PostAttributeAction("MapBackgroundPattern",
                        appearance::Pattern(bpatternButton_->Model().GetCurrentItem()),
                        "Set Map Background Pattern");
    Update();
}

void AppearanceController::ChangeFill() {
    PostAttributeAction("Fill", textureButton_->Model().Current(), "Set Texture");
    Update();
}

void AppearanceController::ChangeBFill() {
    PostAttributeAction("MapBackgroundFill", btextureButton_->Model().Current(),
                        "Set Background Texture");
    Update();
}

void AppearanceController::ChangeBFillOpacity() {
    // The inverse of the scaling in Update: slider position 35 is written as 0.35. The divisor is
    // a double, so the integer position is not truncated.
    PostAttributeFloatAction("MapBackgroundFillOpacity",
                             btextureOpacitySlider_->value() / kAppearanceHundredths,
                             "Set Map Background Fill Opacity");
    Update();
}

void AppearanceController::ChangeOpacity() {
    // The new value comes from the opacity the notes share, not from the checkbox state; Update
    // then sets the checkbox to match the result.
    PostAttributeIntAction("Opacity",
                           appearance::OpacityAfterToggle(SelectedCells().SharedNumber("Opacity")),
                           "Set Opacity");
    Update();
}

void AppearanceController::ChangeBadge() {
    PostAttributeAction("Badge", badgeButton_->Model().Current(), "Set Badge");
    Update();
}

void AppearanceController::ChangeShape() {
    // A shape change may write two attributes, so it does not use PostAttributeAction. One bundle
    // naming both is registered before either is written, which makes them a single undo step
    // under "Set Shape".
    std::string const shape = shapeButton_->Model().Current();
    UndoableAttributeBundle::UndoFor(SelectedCells(), UndoManager(), {"Shape", "NameAlignment"},
                                     "Set Shape");
    NodeVector notes = SelectedCells();
    notes.Set("Shape", shape);
    // A throwaway shape is made only to ask which name alignment suits it; the 10 by 10 rectangle
    // is not stored. If Create returns null, Shape has still been written and NameAlignment stays
    // as it was.
    if (std::unique_ptr<SShape> made = SShape::Create(shape, SRect(0, 0, 10, 10)))
        notes.Set("NameAlignment", AppearanceAlignmentName(made->NameAlignment()));
    Update();
}

void AppearanceController::ChangeBorderStyle() {
    std::string const style = borderStyleButton_->Model().Current();
    // The word itself is not stored. Removing BorderBevel takes away the notes' own value, so that
    // the inherited one can show again.
    if (style == "inherited") {
        // Inheriting again is not an edit of its own: no undo step.
        NodeVector notes = SelectedCells();
        notes.Remove(std::string("BorderBevel"));
    } else {
        PostAttributeAction("BorderBevel", style, "Set Border Style");
    }
    Update();
}

void AppearanceController::ChangeBorderWidth() {
    // The entry's index is converted to a border number here, and BorderWidthEntry converts back
    // when Update selects the entry.
    PostAttributeIntAction(
        "Border", appearance::BorderForEntry(borderWidthButton_->Model().GetCurrentItem()),
        "Set Border Width");
    Update();
}

void AppearanceController::ChangeBorderDash() {
    PostAttributeIntAction("BorderDash", GetCheckbox(borderDashedButton_) ? 5 : 0,
                           "Set Border Dash");
    Update();
}

void AppearanceController::ChangeShadow() {
    PostAttributeBooleanAction("Shadow", GetCheckbox(shadowButton_), "Set Shadow");
    Update();
}

void AppearanceController::ChangeShadowDistance() {
    PostAttributeIntAction("ShadowDistance", shadowDistanceButton_->value(),
                           "Set Shadow Distance");
    Update();
}

void AppearanceController::ChangeShadowBlur() {
    PostAttributeIntAction("ShadowBlur", shadowBlurButton_->value(), "Set Shadow Blur");
    Update();
}

// --- The plot tab ---

appearance::PlotControls AppearanceController::ShownPlotControls() const {
    // isHidden tells whether a widget was itself hidden, while isVisible would also be false
    // whenever this tab or the window is not on screen. plotMin_ answers for the plot flag because
    // ShowPlotControls does not hide the expression field when there is no plot.
    return appearance::PlotControls{!plotMin_->isHidden(), !plotXExpression_->isHidden(),
                        !plotTarget_->isHidden()};
}

// Sets visibility only; the text in a hidden field stays and is still returned by Fields().
// ShownPlotControls reads its answer back from these widgets, so a field and its label must keep
// following the same flag.
void AppearanceController::ShowPlotControls(appearance::PlotControls controls) {
    // Without a plot the expression field stays as it is; its label goes.
    if (controls.plot) {
        plotExpression_->setEnabled(true);
        plotExpression_->setVisible(true);
    }
    plotExpressionLabel_->setVisible(controls.plot);
    for (QWidget* each : {static_cast<QWidget*>(plotMin_), static_cast<QWidget*>(plotMinLabel_),
                          static_cast<QWidget*>(plotMax_), static_cast<QWidget*>(plotMaxLabel_)})
        each->setVisible(controls.plot);
    plotXExpression_->setVisible(controls.xExpression);
    plotXLabel_->setVisible(controls.xExpression);
    plotTarget_->setVisible(controls.target);
    plotTargetLabel_->setVisible(controls.target);
}

// The initialiser is positional: x, expression, minimum, maximum, target. Swapping two would
// compile, as they are all strings, and would put arguments in the wrong places of the composed
// text.
appearance::PlotFields AppearanceController::Fields() const {
    return appearance::PlotFields{GetText(plotXExpression_), GetText(plotExpression_),
                                  GetText(plotMin_), GetText(plotMax_), GetText(plotTarget_)};
}

// Shows the controls this plot needs, then merges what the plot's text says with what the fields
// hold now and writes the result back to the fields. The present texts must be read before the
// first setText, as they are input to the merge.
void AppearanceController::UsePlotControls(PlxPlot const& plot) {
    Writing writing(*this);
    ShowPlotControls(appearance::PlotControlsFor(plot));
    appearance::PlotFields const fields = appearance::Apply(Fields(), appearance::ReadPlot(plot));
    plotXExpression_->setText(QString::fromStdString(fields.x));
    plotExpression_->setText(QString::fromStdString(fields.expression));
    plotMin_->setText(QString::fromStdString(fields.minimum));
    plotMax_->setText(QString::fromStdString(fields.maximum));
    plotTarget_->setText(QString::fromStdString(fields.target));
}

void AppearanceController::UpdatePlot() {
    std::string const pattern = SelectedCells().SharedValue("Pattern");
    Writing writing(*this);
    plotText_->setText(QString::fromStdString(pattern));
    PlxPlot const plot(pattern);
    // The preview is drawn for a single note, SelectedCell(), although the pattern is the one all
    // selected notes share.
    plotSample_->ShowFor(plot, SelectedCell());
    // A plot or bar selects its kind by name and fills the argument fields. Any other pattern is
    // looked up as on the interior tab, and the plot controls get their default state.
    if (plot.IsPlot() || plot.IsBar()) {
        SelectTitle(plotTypeButton_->Model(), plot.Name());
        UsePlotControls(plot);
    } else {
        SelectTitle(plotTypeButton_->Model(), appearance::PatternMenuFor(pattern));
        ShowPlotControls({});
    }
}

// Writes the composed text to all selected notes and mirrors it in the read-only field. It does
// not call Update itself, so the argument fields are not refilled while the user works through
// them.
void AppearanceController::StorePlot(std::string const& text) {
    // The plot's own text is no undo step: each argument typed would be one.
    NodeVector notes = SelectedCells();
    notes.Set("Pattern", text);
    Writing writing(*this);
    plotText_->setText(QString::fromStdString(text));
}

// For a plot or bar, UsePlotControls must run before the text is composed, because it may change
// the fields that Fields() then reads. Any other entry is an ordinary pattern: it is posted with
// an undo step and followed by a full refresh.
void AppearanceController::ChangePlot() {
    std::string const kind = appearance::Pattern(plotTypeButton_->Model().GetCurrentItem());
    PlxPlot const plot(kind);
    if (plot.IsPlot()) {
        UsePlotControls(plot);
        StorePlot(appearance::ComposePlot(kind, Fields()));
    } else if (plot.IsBar()) {
        UsePlotControls(plot);
        StorePlot(appearance::ComposeBar(kind, Fields()));
    } else {
        PostAttributeAction("Pattern", kind, "Set Pattern");
        Update();
    }
}

// Runs when any argument field changes and composes the text anew from the kind in the pop-up and
// all five fields, rather than patching the stored text. If the entry is neither a bar nor a plot,
// nothing is written.
void AppearanceController::UpdatePlotArguments() {
    std::string const kind = appearance::Pattern(plotTypeButton_->Model().GetCurrentItem());
    PlxPlot const plot(kind);
    if (plot.IsBar())
        StorePlot(appearance::ComposeBar(kind, Fields()));
    else if (plot.IsPlot())
        StorePlot(appearance::ComposePlot(kind, Fields()));
}

void AppearanceController::ChangePlotBackgroundOpacity() {
    // Written without scaling, unlike the map texture opacity: slider position 40 is stored as 40,
    // not 0.4.
    PostAttributeFloatAction("PlotBackgroundOpacity", plotBackgroundOpacity_->value(),
                             "Set Plot Background  Opacity");
    Update();
}

}  // namespace plx
