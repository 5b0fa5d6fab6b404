/*
 * Builds the five tabs and moves values both ways between their controls and the selected notes'
 * attributes. Update reads what the selected notes share and sets the controls inside a Writing
 * scope, which the colour callbacks test so that a refresh posts nothing. The action methods read
 * a control, convert the reading where the stored form differs, and post it; many then call Update
 * to show what was stored. The static converters form pairs, one for each direction, and both
 * halves must change together.
 */
#include "inspectors/NameInspectorController.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSlider>

#include <charconv>
#include <cmath>

#include "platform/core/Ascii.h"
#include "model/NodeSettings.h"
#include "platform/core/SMenu.h"
#include "platform/qt/PopUpButton.h"
#include "widgets/ColorControls.h"
#include "widgets/PlxCodeField.h"

namespace plx {

namespace {

// Both ends are allowed. A size title outside this range could be shown in the pop-ups, but
// picking it would write nothing.
constexpr long kNameInspectorSmallestSize = 6;
constexpr long kNameInspectorLargestSize = 72;

// Plain whole numbers with no unit: SizePercentage parses the picked title, and Update looks for
// std::to_string of the computed size, so a title such as "12 pt" would not be found again.
std::vector<std::string> const& NameInspectorSizeTitles() {
    static std::vector<std::string> const titles{"6",  "8",  "9",  "10", "11", "12", "13", "14",
                                                 "16", "18", "20", "24", "36", "48", "64", "72"};
    return titles;
}

// These titles are also the stored values: ChangeAlignment posts the picked title as it stands, so
// rewording one changes what is written to notes.
std::vector<std::string> const kNameInspectorAlignments{"left", "center", "right", "justify"};
// LineSpacingValue cuts a title at its "%" before storing, and LineSpacingTitle puts the sign back
// to find the title again.
std::vector<std::string> const kNameInspectorLineSpacings{"normal", "100%", "125%", "150%", "200%"};
// Position times two is the stored spacing.
std::vector<std::string> const kNameInspectorParagraphSpacings{"none", "small", "medium", "large", "larger"};

long NameInspectorRound(double value) { return static_cast<long>(std::lround(value)); }

}  // namespace

// Creates the controls only; their values come with Update. The callbacks capture this and read
// the members when they run, so a lambda may name a button that is assigned by the very statement
// creating it.
NameInspectorController::NameInspectorController()
    : InspectorPaneController("NameInspectorController") {
    // The order must match the Tab enum, whose numbers TabAt takes as positions: "caption" is
    // third and Tab::kCaption is 2.
    MakeTabs({"title", "subtitle", "caption", "hover", "text"});

    QWidget* title = TabAt(static_cast<int>(Tab::kTitle));
    auto* titleForm = new QFormLayout(title);
    nameColor_ = new ColorControls(nullptr, title);
    // The sender tells PostColor whether the well was used or the pop-up. Changes during a refresh
    // are dropped here; otherwise showing a note's colour could post it back as an edit.
    nameColor_->SetChanged([this](QObject* sender) {
        if (!IsWriting()) ChangeColor(sender);
    });
    titleForm->addRow("Colour", nameColor_);
    alignmentButton_ = MakePopUp(title, [this] { ChangeAlignment(alignmentButton_); });
    FillWith(alignmentButton_->Model(), kNameInspectorAlignments);
    titleForm->addRow("Alignment", alignmentButton_);
    sizeButton_ = MakePopUp(title, [this] { ChangeSize(sizeButton_); });
    FillWith(sizeButton_->Model(), NameInspectorSizeTitles());
    titleForm->addRow("Map size", sizeButton_);
    outlineSizeButton_ = MakePopUp(title, [this] { ChangeOutlineSize(); });
    FillWith(outlineSizeButton_->Model(), NameInspectorSizeTitles());
    titleForm->addRow("Outline size", outlineSizeButton_);
    boldButton_ = MakeCheckbox(title, "Bold", [this] { ChangeBold(); });
    strikeButton_ = MakeCheckbox(title, "Strike through", [this] { ChangeStrike(); });
    titleForm->addRow(boldButton_);
    titleForm->addRow(strikeButton_);
    displayExpressionEnabled_ =
        MakeCheckbox(title, "Display expression", [this] { ChangeEnableDisplayExpression(); });
    titleForm->addRow(displayExpressionEnabled_);
    displayField_ = MakeCodeField(title, [this] { ChangeDisplayExpression(); });
    titleForm->addRow(displayField_);

    QWidget* subtitle = TabAt(static_cast<int>(Tab::kSubtitle));
    auto* subtitleForm = new QFormLayout(subtitle);
    subtitleField_ = MakeField(subtitle, [this] { ChangeSubtitle(); });
    subtitleForm->addRow("Subtitle", subtitleField_);
    subtitleColor_ = new ColorControls(nullptr, subtitle);
    subtitleColor_->SetChanged([this](QObject* sender) {
        if (!IsWriting()) ChangeSubtitleColor(sender);
    });
    subtitleForm->addRow("Colour", subtitleColor_);
    subtitleOpacityButton_ =
        MakeSlider(subtitle, 0, 100, [this] { ChangeOpacity(subtitleOpacityButton_); });
    subtitleForm->addRow("Opacity", subtitleOpacityButton_);
    // The slider holds the stored percentage itself, so no map label size enters here, unlike the
    // size pop-ups of the title tab.
    subtitleSizeButton_ = MakeSlider(subtitle, 0, 400, [this] { ChangeSize(subtitleSizeButton_); });
    subtitleForm->addRow("Size", subtitleSizeButton_);

    QWidget* caption = TabAt(static_cast<int>(Tab::kCaption));
    auto* captionForm = new QFormLayout(caption);
    captionField_ = MakeField(caption, [this] { ChangeCaption(); });
    captionForm->addRow("Caption", captionField_);
    captionColor_ = new ColorControls(nullptr, caption);
    captionColor_->SetChanged([this](QObject* sender) {
        if (!IsWriting()) ChangeCaptionColor(sender);
    });
    captionForm->addRow("Colour", captionColor_);
    captionOpacityButton_ =
        MakeSlider(caption, 0, 100, [this] { ChangeOpacity(captionOpacityButton_); });
    captionForm->addRow("Opacity", captionOpacityButton_);
    captionSizeButton_ = MakeSlider(caption, 0, 400, [this] { ChangeSize(captionSizeButton_); });
    captionForm->addRow("Size", captionSizeButton_);
    captionAlignmentButton_ =
        MakePopUp(caption, [this] { ChangeAlignment(captionAlignmentButton_); });
    FillWith(captionAlignmentButton_->Model(), kNameInspectorAlignments);
    captionForm->addRow("Alignment", captionAlignmentButton_);

    QWidget* hover = TabAt(static_cast<int>(Tab::kHover));
    auto* hoverForm = new QFormLayout(hover);
    hoverField_ = MakeCodeField(hover, [this] { ChangeHover(); });
    hoverForm->addRow("Expression", hoverField_);
    // Steps from 0 to 100 stand for a stored fraction, so 50 is 0.5; the subtitle and caption
    // opacities are stored as the slider's whole number.
    hoverOpacityButton_ = MakeSlider(hover, 0, 100, [this] { ChangeHoverOpacity(); });
    hoverForm->addRow("Opacity", hoverOpacityButton_);

    QWidget* text = TabAt(static_cast<int>(Tab::kText));
    auto* textForm = new QFormLayout(text);
    textColor_ = new ColorControls(nullptr, text);
    textColor_->SetChanged([this](QObject* sender) {
        if (!IsWriting()) ChangeTextColor(sender);
    });
    textForm->addRow("Colour", textColor_);
    lineSpacingButton_ = MakePopUp(text, [this] { ChangeLineSpacing(); });
    FillWith(lineSpacingButton_->Model(), kNameInspectorLineSpacings);
    textForm->addRow("Line spacing", lineSpacingButton_);
    // Read by position, not by title: the order of the titles decides what is stored.
    paragraphSpacingButton_ = MakePopUp(text, [this] { ChangeParagraphSpacing(); });
    FillWith(paragraphSpacingButton_->Model(), kNameInspectorParagraphSpacings);
    textForm->addRow("Paragraph spacing", paragraphSpacingButton_);
    noSpellingButton_ = MakeCheckbox(text, "No spelling check", [this] { ChangeNoSpelling(); });
    smartQuotesButton_ = MakeCheckbox(text, "Smart quotes", [this] { SmartQuotes(); });
    textForm->addRow(noSpellingButton_);
    textForm->addRow(smartQuotesButton_);
}

NameInspectorController::~NameInspectorController() = default;

PlxCodeField* NameInspectorController::MakeCodeField(QWidget* parent,
                                                     std::function<void()> action) {
    auto* field = new PlxCodeField(parent);
    ActOnEdit(field, std::move(action));
    return field;
}

double NameInspectorController::MapLabelSize() const {
    return NodeSettings(GetHypertext()).GetMapLabelSize();
}

// --- Plain readings ---

std::optional<long> NameInspectorController::SizePercentage(std::string const& title,
                                                            double labelSize) {
    // Stays 0 when the title does not begin with a number, because std::from_chars leaves it
    // untouched on failure. The range test below therefore also rejects empty and unreadable
    // titles. Text after the digits is ignored.
    long size = 0;
    std::from_chars(title.data(), title.data() + title.size(), size);
    if (size < kNameInspectorSmallestSize || size > kNameInspectorLargestSize) return std::nullopt;
    if (labelSize == 0) return 100;
    // Title "18" with a label size of 12 gives 18 * 100 / 12 = 150.
    return NameInspectorRound(static_cast<double>(size) * 100.0 / labelSize);
}

// Undoes SizePercentage, even where the percentage was rounded: 13 at a label size of 14 is stored
// as 93, and 93 * 14 / 100 = 13.02 shows 13 again.
long NameInspectorController::SizeShown(long percentage, double labelSize) {
    double const p = percentage < 0 ? 100.0 : static_cast<double>(percentage);
    return NameInspectorRound(p * labelSize / 100.0);
}

std::string NameInspectorController::LineSpacingValue(std::string const& title) {
    // "normal" is emptied here and restored by the last line, so a title of nothing but "%" ends
    // as "normal" too. "150%" becomes "150".
    std::string value = title == kNormal ? std::string() : title;
    if (auto const percent = value.find('%'); percent != std::string::npos) value.resize(percent);
    return value.empty() ? kNormal : value;
}

std::string NameInspectorController::LineSpacingTitle(std::string const& value) {
    // Only the first character is tested: "150" becomes "150%", while "normal" and an empty value
    // pass unchanged.
    if (!value.empty() && ascii::IsDigit(value.front())) return value + "%";
    return value;
}

int NameInspectorController::ParagraphSpacingPosition(long spacing) {
    // Negative spacings show the first position. Odd ones round down: 5 lands on position 2,
    // "medium", whose own value is 4.
    return static_cast<int>(spacing < 0 ? 0 : spacing / 2);
}

std::string NameInspectorController::ParagraphSpacingValue(int position) {
    return std::to_string(2 * position);
}

// --- Refresh ---

void NameInspectorController::Initialize() {
    // The first Update does this even with no document; later calls return here. Update repeats
    // the calls after it refills the pop-ups.
    if (initialized_) return;
    initialized_ = true;
    nameColor_->Menus().CanBeAutomatic();
    subtitleColor_->Menus().CanBeAutomatic();
}

void NameInspectorController::Update() {
    Initialize();
    // The code fields offer the names of the document inspected now, never of one closed.
    displayField_->SetHypertext(GetHypertext());
    hoverField_->SetHypertext(GetHypertext());
    // With no document the other controls keep their last readings; only the code fields above
    // have been told of the change.
    if (!HasHypertext()) return;
    // Lives until the method returns, so all the controls set below count as written by the pane
    // and not by the user.
    Writing writing(*this);
    NodeVector const notes = SelectedCells();
    SelectTitle(alignmentButton_->Model(), notes.SharedValue("NameAlignment"));
    SelectTitle(captionAlignmentButton_->Model(), notes.SharedValue("CaptionAlignment"));
    double const label = MapLabelSize();
    // With a label size of 12, a shared 150 looks for "18". A negative reading, which stands for
    // notes that differ, counts as 100 percent and looks for "12".
    SelectTitle(sizeButton_->Model(),
                std::to_string(SizeShown(notes.SharedNumber("MapTextSize"), label)));
    SelectTitle(outlineSizeButton_->Model(),
                std::to_string(SizeShown(notes.SharedNumber("OutlineTextSize"), label)));
    SetCheckbox(boldButton_, notes.SharedBoolean("NameBold") != 0);
    SetCheckbox(strikeButton_, notes.SharedBoolean("NameStrike") != 0);
    // Refilling a colour pop-up paints a swatch per colour: only a new document needs it.
    if (colorsDocument_ != GetHypertext()) {
        // Set before the loop because the refill callback reads it.
        colorsDocument_ = GetHypertext();
        for (ColorControls* controls : {nameColor_, subtitleColor_, captionColor_, textColor_})
            Refill(&controls->ColorButton(),
                   [&](SMenu&) { controls->Menus().ReInitialize(colorsDocument_); });
        // Asked for again after the refill, now for the text colour as well; the caption colour is
        // left out.
        nameColor_->Menus().CanBeAutomatic();
        subtitleColor_->Menus().CanBeAutomatic();
        textColor_->Menus().CanBeAutomatic();
    }
    nameColor_->Menus().Set(notes.SharedValue("NameColor"));
    subtitleColor_->Menus().Set(notes.SharedValue("SubtitleColor"));
    captionColor_->Menus().Set(notes.SharedValue("CaptionColor"));
    subtitleField_->setText(QString::fromStdString(notes.SharedValue("Subtitle")));
    captionField_->setText(QString::fromStdString(notes.SharedValue("Caption")));
    displayField_->setText(QString::fromStdString(notes.SharedValue("DisplayExpression")));
    // The attribute says disabled and the box says enabled, so 0 ticks the box.
    // ChangeEnableDisplayExpression inverts in the same way when it writes.
    SetCheckbox(displayExpressionEnabled_, notes.SharedBoolean("DisplayExpressionDisabled") == 0);
    hoverField_->setText(QString::fromStdString(notes.SharedValue("HoverExpression")));
    // QSlider clamps to its range: a negative number shows as 0, and a subtitle size of 500 would
    // show as 400.
    subtitleOpacityButton_->setValue(notes.SharedNumber("SubtitleOpacity"));
    subtitleSizeButton_->setValue(notes.SharedNumber("SubtitleSize"));
    captionOpacityButton_->setValue(notes.SharedNumber("CaptionOpacity"));
    captionSizeButton_->setValue(notes.SharedNumber("CaptionSize"));
    hoverOpacityButton_->setValue(static_cast<int>(notes.SharedDouble("HoverOpacity") * 100.0));
    textColor_->Menus().Set(notes.SharedValue("TextColor"));
    paragraphSpacingButton_->Model().SetCurrentItem(
        ParagraphSpacingPosition(notes.SharedNumber("ParagraphSpacing")));
    SelectTitle(lineSpacingButton_->Model(), LineSpacingTitle(notes.SharedValue("LineSpacing")));
    SetCheckbox(noSpellingButton_, notes.SharedBoolean("NoSpelling") != 0);
    SetCheckbox(smartQuotesButton_, notes.SharedBoolean("SmartQuotes") != 0);
}

// --- Actions ---

void NameInspectorController::PostColor(ColorControls* controls, QObject const* sender,
                                        char const* attribute, char const* actionName) {
    // The pop-up's choice counts unless the well sent the change; then the well's colour, as text,
    // replaces it.
    std::string value = controls->Menus().Get();
    if (controls->IsWell(sender)) {
        value = controls->Menus().WellColor().AsString();
        // Turning the pop-up to its custom entry is the pane's own doing, so the colour callback
        // must ignore it. The scope ends before the post below, which is the user's one edit.
        Writing writing(*this);
        controls->Menus().ShowCustom();
    }
    PostAttributeAction(attribute, value, actionName);
}

void NameInspectorController::ChangeColor(QObject const* sender) {
    PostColor(nameColor_, sender, "NameColor", "Set Name Color");
}

void NameInspectorController::ChangeSubtitleColor(QObject const* sender) {
    PostColor(subtitleColor_, sender, "SubtitleColor", "Set Subtitle Color");
    Update();
}

void NameInspectorController::ChangeCaptionColor(QObject const* sender) {
    PostColor(captionColor_, sender, "CaptionColor", "Set Caption Color");
    Update();
}

void NameInspectorController::ChangeTextColor(QObject const* sender) {
    PostColor(textColor_, sender, "TextColor", "Set Text Color");
    Update();
}

void NameInspectorController::ChangeAlignment(QObject const* sender) {
    // A sender other than the caption button, null included, means the alignment of the name.
    bool const caption = sender == captionAlignmentButton_;
    platform::PopUpButton* button = caption ? captionAlignmentButton_ : alignmentButton_;
    PostAttributeAction(caption ? "CaptionAlignment" : "NameAlignment", button->Model().Current(),
                        "Set Alignment");
    Update();
}

// The two sliders post their value unchanged. Another sender is taken as the map size pop-up,
// whose point size is first turned into a percentage: "24" at a label size of 12 posts 200. A
// title that SizePercentage rejects posts nothing.
void NameInspectorController::ChangeSize(QObject const* sender) {
    if (sender == subtitleSizeButton_) {
        PostAttributeIntAction("SubtitleSize", subtitleSizeButton_->value(), "Set Subtitle Size");
        Update();
    } else if (sender == captionSizeButton_) {
        PostAttributeIntAction("CaptionSize", captionSizeButton_->value(), "Set Caption Size");
        Update();
    } else if (auto const percent =
                   SizePercentage(sizeButton_->Model().Current(), MapLabelSize())) {
        PostAttributeIntAction("MapTextSize", *percent, "Map Text Size");
    }
}

void NameInspectorController::ChangeOutlineSize() {
    // Outline sizes are percentages of the map label size too, so both size pop-ups share one
    // base.
    if (auto const percent = SizePercentage(outlineSizeButton_->Model().Current(), MapLabelSize()))
        PostAttributeIntAction("OutlineTextSize", *percent, "Outline Text Size");
}

void NameInspectorController::ChangeBold() {
    PostAttributeBooleanAction("NameBold", GetCheckbox(boldButton_), "Bold Name");
}

void NameInspectorController::ChangeStrike() {
    PostAttributeBooleanAction("NameStrike", GetCheckbox(strikeButton_), "Strike Through Name");
}

void NameInspectorController::ChangeEnableDisplayExpression() {
    PostAttributeBooleanAction("DisplayExpressionDisabled",
                               !GetCheckbox(displayExpressionEnabled_),
                               "Enable Display Expression");
    Update();
}

void NameInspectorController::ChangeDisplayExpression() {
    // An edit that arrives while the pane is closing is dropped, so it neither changes notes nor
    // refreshes the controls.
    if (IsClosing()) return;
    PostAttributeAction("DisplayExpression", GetText(displayField_), "Set Display Expression");
    Update();
}

void NameInspectorController::ChangeSubtitle() {
    PostAttributeAction("Subtitle", GetText(subtitleField_), "Set Subtitle");
    Update();
}

void NameInspectorController::ChangeCaption() {
    PostAttributeAction("Caption", GetText(captionField_), "Set Caption");
    Update();
}

void NameInspectorController::ChangeOpacity(QObject const* sender) {
    // A sender other than the subtitle slider writes the caption's opacity.
    if (sender == subtitleOpacityButton_)
        PostAttributeIntAction("SubtitleOpacity", subtitleOpacityButton_->value(),
                               "Set Subtitle Opacity");
    else
        PostAttributeIntAction("CaptionOpacity", captionOpacityButton_->value(),
                               "Set Caption Opacity");
    Update();
}

void NameInspectorController::ChangeHover() {
    if (IsClosing()) return;
    PostAttributeAction("HoverExpression", GetText(hoverField_), "Set Hover Expression");
    Update();
}

void NameInspectorController::ChangeHoverOpacity() {
    if (IsClosing()) return;
    // A slider at 75 posts 0.75; Update multiplies by 100 to show it.
    PostAttributeFloatAction("HoverOpacity", hoverOpacityButton_->value() / 100.0,
                             "Set Hover Opacity");
}

void NameInspectorController::ChangeLineSpacing() {
    // Picking "200%" posts "200"; picking "normal" posts that word, which removes the notes' own
    // value.
    PostAttributeAction("LineSpacing", LineSpacingValue(lineSpacingButton_->Model().Current()),
                        "Set Line Spacing");
}

void NameInspectorController::ChangeParagraphSpacing() {
    // Picking "large", position 3, posts "6", and the Update below maps 6 back to position 3.
    PostAttributeAction("ParagraphSpacing",
                        ParagraphSpacingValue(paragraphSpacingButton_->Model().GetCurrentItem()),
                        "Set Paragraph Spacing");
    Update();
}

void NameInspectorController::ChangeNoSpelling() {
    PostAttributeBooleanAction("NoSpelling", GetCheckbox(noSpellingButton_), "Set Spelling");
    Update();
}

void NameInspectorController::SmartQuotes() {
    PostAttributeBooleanAction("SmartQuotes", GetCheckbox(smartQuotesButton_), "Set Smart Quotes");
    Update();
}

}  // namespace plx
