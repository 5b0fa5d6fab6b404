#pragma once

// The grid popover of an adornment: opened by a press on the adornment's grid widget, beside its
// item view, it edits the adornment's grid (rows, columns, colour, opacity, labels, their font
// and size). Each change goes straight into the note; the whole visit is one "Set Grid" undo
// step, whose snapshot, taken as the popover opens, holds all seven grid attributes.
//
// A controller lives from its press until its popover closes, and no longer than the item view
// it was opened beside. It keeps the note only while the map's document still holds it and it
// is not hidden: once the note has gone its controls write nothing.
//
// Main thread only.

#include <QFont>
#include <QObject>
#include <QPointer>

#include <memory>
#include <string>

#include "platform/qt/Responder.h"

class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;

namespace plx {

namespace platform {
class Popover;
class UndoManager;
}  // namespace platform

class ColorControls;
class MapItemView;
struct MapServices;
class Node;
class PlxMap;

class GridController : public QObject {
public:
    // The grid attributes the "Set Grid" snapshot keeps, in this order.
    static constexpr char const* kAttributes[] = {"GridRows",      "GridColumns",
                                                  "GridColor",     "GridOpacity",
                                                  "GridLabelFont", "GridLabelSize",
                                                  "GridLabels"};
    static constexpr int kMostOpacity = 100;

    // Gives the map's grid widgets this popover.
    static void Provide(MapServices& services);
    // Opens a new controller for the note beside the item view; it lives as long as its popover
    // (headless, where no popover can show: as long as the item view). Null without a map.
    static GridController* Open(Node* note, MapItemView* item);

    explicit GridController(QObject* parent = nullptr);
    ~GridController() override;

    // Files the "Set Grid" snapshot with the map's undo manager, keeps the note and shows the
    // popover against the view's bounds on its right (once, and only in a shown window).
    void For(Node* note, PlxMap& map, QWidget* view);
    // Fills the controls from the note.
    void Update();

    // The controls' actions.
    void ChangeRows();
    void ChangeColumns();
    void ChangeColor(void const* sender);
    void ChangeOpacity();
    void ChangeLabels();
    void ChangeLabelSize();
    // The font button: the label font becomes the font panel's selected font and the panel
    // comes up; a font chosen there is stored by ChangeFont.
    void SetFont();
    void ChangeFont();

    Node* GetNode() const { return node_; }
    platform::Popover* GetPopover() const { return popover_.get(); }
    QWidget* View() const { return view_; }
    QLineEdit* RowField() const { return rowField_; }
    QLineEdit* ColumnField() const { return columnField_; }
    ColorControls* Color() const { return color_; }
    QSlider* OpacitySlider() const { return opacitySlider_; }
    QPushButton* FontButton() const { return fontButton_; }
    QLineEdit* LabelField() const { return labelField_; }
    QLineEdit* LabelSizeField() const { return labelSizeField_; }

private:
    Node* LiveNode() const;
    template <class Write>
    void Change(Write&& write);
    void StoreWhole(QLineEdit* field, char const* attribute);
    // The note's label font at its label size.
    static QFont LabelFont(Node* node);

    Node* node_ = nullptr;  // not owned
    platform::Responder::Weak<PlxMap> map_;
    bool updating_ = false;
    bool colorsBound_ = false;
    std::unique_ptr<platform::Popover> popover_;
    std::unique_ptr<QWidget> ownedView_;  // until the popover takes it
    QWidget* view_ = nullptr;
    QLineEdit* rowField_ = nullptr;
    QLineEdit* columnField_ = nullptr;
    ColorControls* color_ = nullptr;
    QSlider* opacitySlider_ = nullptr;
    QPushButton* fontButton_ = nullptr;
    QLineEdit* labelField_ = nullptr;
    QLineEdit* labelSizeField_ = nullptr;
};

}  // namespace plx
