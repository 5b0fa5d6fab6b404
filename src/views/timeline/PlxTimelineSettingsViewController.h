#pragma once

// The popover in which the user edits the settings of the container a timeline shows: the
// timeline's width, its scale, band and band-label colours, the band labels and their opacity, a
// fixed start and end, whether aliases and deeper descendants appear, and which date attributes
// give a note's start and end. Every change goes straight into the container's attribute (the
// width into the view's timeline record instead, so it is no attribute and no undo step), with no
// undo step, and the view is laid out and redrawn at once.
//
// Open makes one for the map view's shown container and hands it to the map view to keep
// (PlxMap::KeepSettingsEditor): it closes when the view closes, when the next one opens, or when
// its container (or a note it lies in) is deleted; and it writes nothing once its container has
// gone, whatever its controls still send.
//
// Main thread only.

#include <memory>
#include <string>

#include "mapview/IContainerSettingsEditor.h"
#include "platform/qt/Responder.h"

class QCheckBox;
class QLineEdit;
class QSlider;
class QWidget;

namespace plx {

namespace platform {
class PopUpButton;
class Popover;
}  // namespace platform

class ColorControls;
class Hypertext;
class Node;
class PlxMap;
class PlxMapView;

class PlxTimelineSettingsViewController : public IContainerSettingsEditor {
public:
    // The width slider's range: at least kLeastWidth, at most kMostWidth.
    static constexpr int kLeastWidth = 100;
    static constexpr int kMostWidth = 5000;
    // The popover's anchor: the map view's bounds inset by this much.
    static constexpr double kAnchorInset = 32;

    // Opens the settings of the view's shown container, kept by the view; `spanStart` is where
    // the timeline's dated span begins (its x start plus margin), which the width slider leaves
    // out of the visible width. Nothing without a map view showing a container.
    static PlxTimelineSettingsViewController* Open(PlxMapView* view, double spanStart);

    PlxTimelineSettingsViewController();
    ~PlxTimelineSettingsViewController() override;
    PlxTimelineSettingsViewController(PlxTimelineSettingsViewController const&) = delete;
    PlxTimelineSettingsViewController& operator=(PlxTimelineSettingsViewController const&) = delete;

    // Fills the controls for the container and shows the popover in the map view (when the view
    // is in a shown window, and only once).
    void For(Node* container, PlxMap& map, double spanStart);

    // The controls' actions.
    void SetWidth();
    void SetScaleColor(void const* sender);
    void SetBandColor(void const* sender);
    void SetLabelColor(void const* sender);
    void SetLabelOpacity();
    void SetLabels();
    void SetStart();
    void SetEnd();
    void SetAliases();
    void SetDescendants();
    void SetStartAttribute();
    void SetEndAttribute();

    void WillDelete(Node const* note) override;
    void Close();
    // Whether the popover is up (headless: whether the controller still edits its container).
    bool IsOpen() const;

    Node* GetNode() const { return node_; }
    QWidget* View() const { return view_; }
    platform::Popover* GetPopover() const { return popover_.get(); }
    QSlider* WidthSlider() const { return widthSlider_; }
    ColorControls* ScaleColor() const { return scaleColor_; }
    ColorControls* BandColor() const { return bandColor_; }
    ColorControls* LabelColor() const { return labelColor_; }
    QSlider* LabelOpacitySlider() const { return labelOpacitySlider_; }
    QLineEdit* LabelField() const { return labelField_; }
    QLineEdit* StartField() const { return startField_; }
    QLineEdit* EndField() const { return endField_; }
    QCheckBox* AliasButton() const { return aliasButton_; }
    QCheckBox* DescendantButton() const { return descendantButton_; }
    platform::PopUpButton* StartAttributeButton() const { return startAttributeButton_; }
    platform::PopUpButton* EndAttributeButton() const { return endAttributeButton_; }

private:
    // The container, while the view and its document still hold it and it is not deleted.
    Node* LiveNode() const;
    Hypertext* Document() const;
    void Fill();
    void ChangeColor(ColorControls* controls, void const* sender, char const* attribute);
    // Writes through the container's facade under the model lock, then lays out and redraws.
    template <class Write>
    void Change(Write&& write);
    void LayoutAndRedraw();

    Node* node_ = nullptr;
    platform::Responder::Weak<PlxMap> map_;
    double spanStart_ = 0;
    bool closed_ = false;
    bool updating_ = false;
    std::unique_ptr<platform::Popover> popover_;
    QWidget* view_ = nullptr;  // owned by the popover once shown, else by the controller
    std::unique_ptr<QWidget> ownedView_;
    QSlider* widthSlider_ = nullptr;
    ColorControls* scaleColor_ = nullptr;
    ColorControls* bandColor_ = nullptr;
    ColorControls* labelColor_ = nullptr;
    QSlider* labelOpacitySlider_ = nullptr;
    QLineEdit* labelField_ = nullptr;
    QLineEdit* startField_ = nullptr;
    QLineEdit* endField_ = nullptr;
    QCheckBox* aliasButton_ = nullptr;
    QCheckBox* descendantButton_ = nullptr;
    platform::PopUpButton* startAttributeButton_ = nullptr;
    platform::PopUpButton* endAttributeButton_ = nullptr;
};

}  // namespace plx
