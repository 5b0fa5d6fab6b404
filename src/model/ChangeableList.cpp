/*
 * Keeps views in registration order by linear search; since Add refuses duplicates, erasing one
 * occurrence removes a view entirely.
 */
#include "model/ChangeableList.h"

#include <algorithm>

namespace plx {

void ChangeableList::Remove(Changeable* view) {
    if (!view) return;
    auto it = std::find(views_.begin(), views_.end(), view);
    if (it != views_.end()) views_.erase(it);
}

bool ChangeableList::Has(Changeable const* view) const {
    return view && std::find(views_.begin(), views_.end(), view) != views_.end();
}

void ChangeableList::Add(Changeable* view) {
    if (view && !Has(view)) views_.push_back(view);
}

void ChangeableList::WillDelete(Node const* note) {
    // A view may register or unregister while being told, which would invalidate iterators into
    // views_.
    std::vector<Changeable*> const copy = views_;
    for (Changeable* view : copy)
        if (view) view->WillDelete(note);
}

}  // namespace plx
