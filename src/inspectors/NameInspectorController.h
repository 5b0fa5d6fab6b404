#pragma once

// The text pane of the inspector: how the selected notes' names and texts look. Tabs "title"
// (name colour, alignment, map and outline sizes, bold, strike-through, display expression),
// "subtitle", "caption", "hover" (the hover expression and its opacity) and "text" (colour, line
// and paragraph spacing, spelling, smart quotes). Every change covers all selected notes and is
// one undo step.
//
// Sizes are stored as percentages of the document's map label size and shown as point sizes.
//
// Main thread only.

#include <optional>
#include <string>

#include "inspectors/InspectorPaneController.h"

class QCheckBox;
class QLineEdit;
class QObject;
class QSlider;

namespace plx {

class ColorControls;
class PlxCodeField;

class NameInspectorController : public InspectorPaneController {
public:
    enum class Tab : int { kTitle = 0, kSubtitle = 1, kCaption = 2, kHover = 3, kText = 4 };

    NameInspectorController();
    ~NameInspectorController() override;

    void Update() override;
    // The document's map label size in points.
    double MapLabelSize() const;

    // The percentage a size title writes with a map label size: 100 when the size is 0; nothing
    // for a title that reads as no whole number from 6 to 72.
    static std::optional<long> SizePercentage(std::string const& title, double labelSize);
    // The point size shown for a stored percentage (100 when negative: the notes differ).
    static long SizeShown(long percentage, double labelSize);
    // The LineSpacing a title writes: "normal" (remove the own value) for "normal" or nothing,
    // else the title up to its first "%".
    static std::string LineSpacingValue(std::string const& title);
    // The title shown for a LineSpacing value: "%" follows a value that begins with a digit.
    static std::string LineSpacingTitle(std::string const& value);
    // The paragraph spacing pop-up's position for a value, and the value of a position.
    static int ParagraphSpacingPosition(long spacing);
    static std::string ParagraphSpacingValue(int position);

    // Actions.
    void ChangeColor(QObject const* sender);
    void ChangeSubtitleColor(QObject const* sender);
    void ChangeCaptionColor(QObject const* sender);
    void ChangeTextColor(QObject const* sender);
    void ChangeAlignment(QObject const* sender);
    void ChangeSize(QObject const* sender);
    void ChangeOutlineSize();
    void ChangeBold();
    void ChangeStrike();
    void ChangeEnableDisplayExpression();
    void ChangeDisplayExpression();
    void ChangeSubtitle();
    void ChangeCaption();
    void ChangeOpacity(QObject const* sender);
    void ChangeHover();
    void ChangeHoverOpacity();
    void ChangeLineSpacing();
    void ChangeParagraphSpacing();
    void ChangeNoSpelling();
    void SmartQuotes();

    ColorControls* NameColor() const { return nameColor_; }
    ColorControls* SubtitleColor() const { return subtitleColor_; }
    ColorControls* CaptionColor() const { return captionColor_; }
    ColorControls* TextColor() const { return textColor_; }
    platform::PopUpButton* AlignmentButton() const { return alignmentButton_; }
    platform::PopUpButton* CaptionAlignmentButton() const { return captionAlignmentButton_; }
    platform::PopUpButton* SizeButton() const { return sizeButton_; }
    platform::PopUpButton* OutlineSizeButton() const { return outlineSizeButton_; }
    QCheckBox* BoldButton() const { return boldButton_; }
    QCheckBox* StrikeButton() const { return strikeButton_; }
    PlxCodeField* DisplayField() const { return displayField_; }
    QCheckBox* DisplayExpressionEnabled() const { return displayExpressionEnabled_; }
    QLineEdit* SubtitleField() const { return subtitleField_; }
    QSlider* SubtitleOpacityButton() const { return subtitleOpacityButton_; }
    QSlider* SubtitleSizeButton() const { return subtitleSizeButton_; }
    QLineEdit* CaptionField() const { return captionField_; }
    QSlider* CaptionOpacityButton() const { return captionOpacityButton_; }
    QSlider* CaptionSizeButton() const { return captionSizeButton_; }
    PlxCodeField* HoverField() const { return hoverField_; }
    QSlider* HoverOpacityButton() const { return hoverOpacityButton_; }
    platform::PopUpButton* LineSpacingButton() const { return lineSpacingButton_; }
    platform::PopUpButton* ParagraphSpacingButton() const { return paragraphSpacingButton_; }
    QCheckBox* NoSpellingButton() const { return noSpellingButton_; }
    QCheckBox* SmartQuotesButton() const { return smartQuotesButton_; }

private:
    void Initialize();
    void PostColor(ColorControls* controls, QObject const* sender, char const* attribute,
                   char const* actionName);
    PlxCodeField* MakeCodeField(QWidget* parent, std::function<void()> action);

    bool initialized_ = false;
    // The document the colour pop-ups were filled for.
    Hypertext* colorsDocument_ = nullptr;
    ColorControls* nameColor_ = nullptr;
    ColorControls* subtitleColor_ = nullptr;
    ColorControls* captionColor_ = nullptr;
    ColorControls* textColor_ = nullptr;
    platform::PopUpButton* alignmentButton_ = nullptr;
    platform::PopUpButton* captionAlignmentButton_ = nullptr;
    platform::PopUpButton* sizeButton_ = nullptr;
    platform::PopUpButton* outlineSizeButton_ = nullptr;
    QCheckBox* boldButton_ = nullptr;
    QCheckBox* strikeButton_ = nullptr;
    PlxCodeField* displayField_ = nullptr;
    QCheckBox* displayExpressionEnabled_ = nullptr;
    QLineEdit* subtitleField_ = nullptr;
    QSlider* subtitleOpacityButton_ = nullptr;
    QSlider* subtitleSizeButton_ = nullptr;
    QLineEdit* captionField_ = nullptr;
    QSlider* captionOpacityButton_ = nullptr;
    QSlider* captionSizeButton_ = nullptr;
    PlxCodeField* hoverField_ = nullptr;
    QSlider* hoverOpacityButton_ = nullptr;
    platform::PopUpButton* lineSpacingButton_ = nullptr;
    platform::PopUpButton* paragraphSpacingButton_ = nullptr;
    QCheckBox* noSpellingButton_ = nullptr;
    QCheckBox* smartQuotesButton_ = nullptr;
};

}  // namespace plx
