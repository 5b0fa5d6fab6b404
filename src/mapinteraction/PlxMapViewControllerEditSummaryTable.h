#pragma once

// "editSummaryTable:": the selected note's summary table is edited in its popover. The note's
// TableHeading and TableExpression are filed first as one "Edit Table" step, which covers every
// edit made while the popover is open; clicks on the map are ignored until it closes. Nothing
// without a selected note that has a layout record, or one that cannot have a summary table.
//
// Main thread only.

#include <string_view>

#include "mapinteraction/PlxMapViewControllerAction.h"

namespace plx {

class PlxMapViewControllerEditSummaryTable : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "editSummaryTable:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;

    std::string_view SelectorString() const override { return kSelector; }
    void Do(QObject* sender) override;
};

}  // namespace plx
