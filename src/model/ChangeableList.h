#pragma once

// The views registered with a document, in the order they registered. Holds the views without
// owning them; a view removes itself before it goes. Passed and copied by value: walk a copy when
// the views told may register or unregister meanwhile.

#include <vector>

#include "model/Changeable.h"

namespace plx {

class ChangeableList {
public:
    virtual ~ChangeableList() = default;

    // Erases the first occurrence; nothing for null or absent.
    virtual void Remove(Changeable* view);
    virtual bool Has(Changeable const* view) const;
    // Appends unless null or already present.
    virtual void Add(Changeable* view);
    // WillDelete on every non-null member of a copy of the list, in list order.
    virtual void WillDelete(Node const* note);

    std::vector<Changeable*> const& Views() const { return views_; }
    std::size_t size() const { return views_.size(); }
    bool empty() const { return views_.empty(); }

private:
    std::vector<Changeable*> views_;
};

}  // namespace plx
