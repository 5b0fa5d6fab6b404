#pragma once

// The outline's list of attribute columns, as the drawing framework sees it: the outline view
// fills it in; a drawing policy that takes one owns it.

namespace plx {

class ColumnLayout {
public:
    virtual ~ColumnLayout() = default;
};

}  // namespace plx
