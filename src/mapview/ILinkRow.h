#pragma once

// One row of a list of links that a popover of the map shows (the roadmap's lists): the note at
// the link's other end with its badge and icon, the anchor text and the type. The folders above
// the map draw the rows; the map services carry the maker (MapServices::linkRow), which is handed
// the services' icon policy as it makes each row. A list made without one shows its rows as plain
// text.
//
// Main thread only.

#include <functional>
#include <memory>

#include "drawing/layout/IconPolicy.h"

class QWidget;

namespace plx {

class Link;

class ILinkRow {
public:
    // A row whose icon draws with `icons` (empty: no icon).
    using Maker = std::function<std::unique_ptr<ILinkRow>(IconPolicyMaker const& icons)>;

    virtual ~ILinkRow() = default;
    // The row's widget, which is the row itself: the list's table takes it over, and deleting
    // the widget deletes the row.
    virtual QWidget& Widget() = 0;
    // Shows the link as seen from its destination (`inbound`: the row names its source) or from
    // its source; null empties the row.
    virtual void ShowLink(Link* link, bool inbound) = 0;
    // Selected rows draw their texts light on the selection.
    virtual void SetSelectedStyle(bool selected) = 0;
};

}  // namespace plx
