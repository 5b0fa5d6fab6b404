#pragma once

// The appearance pane: how the selected notes look. Tabs "interior" (colour, accent colour,
// pattern, texture, translucency, badge, shape), "border" (colour, style, width, dashes), "shadow"
// (shadow, colour, distance, blur), "bkgnd" (the map background's colours, pattern, texture and
// its opacity) and "plot" (the plot a note draws in itself, kept in the same Pattern attribute as
// the interior pattern: its kind, its arguments one field each, the whole text, a preview and its
// colours).
//
// Every control shows what all selected notes share and writes the chosen value to all of them,
// as a rule as one undo step. Three writes are not undoable: the border style "inherited"
// (removes the notes' own BorderBevel) and the plot tab's composed texts. The pane keeps no copy
// of the selection; each refresh and each action reads it afresh.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "inspectors/AppearanceTables.h"
#include "inspectors/InspectorPaneController.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QObject;
class QSlider;

namespace plx {

class BadgeMenu;
class ColorControls;
class PlxPlot;
class SamplePlot;

class AppearanceController : public InspectorPaneController {
public:
    enum class Tab : int { kInterior = 0, kBorder = 1, kShadow = 2, kBackground = 3, kPlot = 4 };

    AppearanceController();
    ~AppearanceController() override;

    void Update() override;

    // The colour groups, one per coloured attribute.
    enum class ColorGroup : int {
        kColor,
        kColor2,
        kBorderColor,
        kShadowColor,
        kBColor,
        kBColor2,
        kPlotColor,
        kPlotBackgroundColor,
    };
    ColorControls* ColorControlsOf(ColorGroup group) const;

    // Actions.
    void ChangeColor(ColorGroup group, QObject const* sender);
    void ChangePattern();
    void ChangeBPattern();
    void ChangeFill();
    void ChangeBFill();
    void ChangeBFillOpacity();
    void ChangeOpacity();
    void ChangeBadge();
    void ChangeShape();
    void ChangeBorderStyle();
    void ChangeBorderWidth();
    void ChangeBorderDash();
    void ChangeShadow();
    void ChangeShadowDistance();
    void ChangeShadowBlur();
    // The plot tab.
    void UpdatePlot();
    void ChangePlot();
    void UpdatePlotArguments();
    void ChangePlotBackgroundOpacity();

    platform::PopUpButton* PatternButton() const { return patternButton_; }
    platform::PopUpButton* TextureButton() const { return textureButton_; }
    QCheckBox* TranslucentButton() const { return translucentButton_; }
    platform::PopUpButton* BadgeButton() const { return badgeButton_; }
    platform::PopUpButton* ShapeButton() const { return shapeButton_; }
    platform::PopUpButton* BorderStyleButton() const { return borderStyleButton_; }
    platform::PopUpButton* BorderWidthButton() const { return borderWidthButton_; }
    QCheckBox* BorderDashedButton() const { return borderDashedButton_; }
    QCheckBox* ShadowButton() const { return shadowButton_; }
    QSlider* ShadowDistanceButton() const { return shadowDistanceButton_; }
    QSlider* ShadowBlurButton() const { return shadowBlurButton_; }
    platform::PopUpButton* BPatternButton() const { return bpatternButton_; }
    platform::PopUpButton* BTextureButton() const { return btextureButton_; }
    QSlider* BTextureOpacitySlider() const { return btextureOpacitySlider_; }
    platform::PopUpButton* PlotTypeButton() const { return plotTypeButton_; }
    QLineEdit* PlotText() const { return plotText_; }
    QLineEdit* PlotExpression() const { return plotExpression_; }
    QLineEdit* PlotXExpression() const { return plotXExpression_; }
    QLineEdit* PlotMin() const { return plotMin_; }
    QLineEdit* PlotMax() const { return plotMax_; }
    QLineEdit* PlotTarget() const { return plotTarget_; }
    SamplePlot* PlotSample() const { return plotSample_; }
    QSlider* PlotBackgroundOpacity() const { return plotBackgroundOpacity_; }
    // Which plot controls show now.
    appearance::PlotControls ShownPlotControls() const;

    // The shape pop-up's titles and the border style pop-up's.
    static std::vector<std::string> const& ShapeTitles();
    static std::vector<std::string> const& BorderStyleTitles();

private:
    void BuildInterior();
    void BuildBorder();
    void BuildShadow();
    void BuildBackground();
    void BuildPlot();
    ColorControls* MakeColorControls(QWidget* parent, ColorGroup group);
    void ShowPlotControls(appearance::PlotControls controls);
    void UsePlotControls(PlxPlot const& plot);
    appearance::PlotFields Fields() const;
    void StorePlot(std::string const& text);

    std::vector<ColorControls*> colors_;
    platform::PopUpButton* patternButton_ = nullptr;
    platform::PopUpButton* textureButton_ = nullptr;
    QCheckBox* translucentButton_ = nullptr;
    platform::PopUpButton* badgeButton_ = nullptr;
    platform::PopUpButton* shapeButton_ = nullptr;
    platform::PopUpButton* borderStyleButton_ = nullptr;
    platform::PopUpButton* borderWidthButton_ = nullptr;
    QCheckBox* borderDashedButton_ = nullptr;
    QCheckBox* shadowButton_ = nullptr;
    QSlider* shadowDistanceButton_ = nullptr;
    QSlider* shadowBlurButton_ = nullptr;
    platform::PopUpButton* bpatternButton_ = nullptr;
    platform::PopUpButton* btextureButton_ = nullptr;
    QSlider* btextureOpacitySlider_ = nullptr;
    platform::PopUpButton* plotTypeButton_ = nullptr;
    QLineEdit* plotText_ = nullptr;
    QLineEdit* plotExpression_ = nullptr;
    QLabel* plotExpressionLabel_ = nullptr;
    QLineEdit* plotXExpression_ = nullptr;
    QLabel* plotXLabel_ = nullptr;
    QLineEdit* plotMin_ = nullptr;
    QLabel* plotMinLabel_ = nullptr;
    QLineEdit* plotMax_ = nullptr;
    QLabel* plotMaxLabel_ = nullptr;
    QLineEdit* plotTarget_ = nullptr;
    QLabel* plotTargetLabel_ = nullptr;
    SamplePlot* plotSample_ = nullptr;
    QSlider* plotBackgroundOpacity_ = nullptr;
    std::unique_ptr<BadgeMenu> badgeMenu_;
    // The document the colour pop-ups were filled for.
    Hypertext* colorsDocument_ = nullptr;
};

}  // namespace plx
