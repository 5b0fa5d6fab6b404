#pragma once

// The treemap's settings, shown from the settings widget of the tab: the size (weight)
// expression, the colour and border colour expressions, and the two ends of the fill gradient
// (buttons that open the colour dialog). Each change goes into the shown view state, which the
// tab keeps and the document saves; the map then takes fresh treemap policies with the new
// settings and lays out and paints again.
//
// One popover serves a map for the map's life (it is the map's child): opening the settings
// while they show fills the fields again and does not show them a second time. The popover
// shows against the top of the map's visible part, just below the tab bar. While it shows, the
// map ignores clicks.
//
// Main thread only.

#include <memory>
#include <string>

#include <QObject>

#include "graphics/PColor.h"

class QPushButton;

namespace plx {

class IViewState;
class PlxCodeField;
class PlxMap;

namespace platform {
class Popover;
}

class PlxTreemapPopover : public QObject {
public:
    // The map's popover, made on first use, filled from the map's view state and shown unless it
    // already is.
    static PlxTreemapPopover* For(PlxMap& map);
    // The map's popover; null while it has none.
    static PlxTreemapPopover* Of(PlxMap& map);

    explicit PlxTreemapPopover(PlxMap& map);
    ~PlxTreemapPopover() override;

    // Fills the fields from the view state and shows the popover unless it is shown.
    void Open();
    bool IsShown() const;
    void Close();
    // How many times it has been shown.
    int Showings() const { return showings_; }

    // The actions: each writes its field's value into the view state.
    void ChangeTreemapExpression();
    void ChangeColorExpression();
    void ChangeBorderColorExpression();
    void ChangeStartColor(PColor const& colour);
    void ChangeEndColor(PColor const& colour);

    PlxCodeField* TreemapExpressionField() const { return treemapExpression_; }
    PlxCodeField* ColorExpressionField() const { return colorExpression_; }
    PlxCodeField* BorderColorExpressionField() const { return borderColorExpression_; }
    QPushButton* StartColorField() const { return startColorField_; }
    QPushButton* EndColorField() const { return endColorField_; }
    PColor StartColor() const { return startColor_; }
    PColor EndColor() const { return endColor_; }

private:
    void Build();
    void Fill();
    // Writes one setting and shows the map with it.
    void Apply(void (IViewState::*set)(std::string const&), std::string const& value);
    void ChooseColor(bool start);
    void ShowColor(QPushButton* button, PColor const& colour);

    PlxMap& map_;
    std::unique_ptr<platform::Popover> popover_;
    // The popover's content owns them, and the popover lives as long as this.
    PlxCodeField* treemapExpression_ = nullptr;
    PlxCodeField* colorExpression_ = nullptr;
    PlxCodeField* borderColorExpression_ = nullptr;
    QPushButton* startColorField_ = nullptr;
    QPushButton* endColorField_ = nullptr;
    PColor startColor_;
    PColor endColor_;
    int showings_ = 0;
};

}  // namespace plx
