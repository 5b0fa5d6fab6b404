#pragma once

// The window toolbar's view-type control, the item "Views": one segment a view type, from the
// map (segment 0) to the treemap (5), in the order of the View menu. The segment of the type
// shown is checked; a type whose view is not built yet (no row in the policy table of the window's
// map) is shown disabled, asked afresh at every selection.
// Choosing a segment hands the control to the window, which sends "selectViewType:" with it.
//
// Main thread only.

#include <QWidget>

#include <functional>
#include <string>

#include "mapview/IMapViewController.h"
#include "mapview/IViewState.h"

class QAbstractButton;
class QButtonGroup;

namespace plx {

class ViewsControl : public QWidget, public IToolbarItem {
    Q_OBJECT
public:
    static constexpr char kIdentifier[] = "Views";
    static constexpr int kSegmentCount = 6;
    // The view-type command each segment stands for ("becomeMap:" ...); null past the last.
    static char const* SegmentCommand(int segment);

    using Chosen = std::function<void(ViewsControl& control)>;
    // Whether a view type's view is built (empty: none is).
    using Built = std::function<bool(ViewType type)>;
    ViewsControl(Chosen chosen, Built built, QWidget* parent = nullptr);

    std::string Identifier() const override { return kIdentifier; }
    // Checks the segment (none for an index past the last) and enables the built types.
    void SelectSegment(int index) override;
    // The checked segment; -1 for none.
    int SelectedSegment() const;
    QAbstractButton* Segment(int index) const;

private:
    QButtonGroup* group_;  // owned as a child
    Chosen chosen_;
    Built built_;
};

}  // namespace plx
