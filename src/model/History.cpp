/*
 * Visits sit in a vector whose back is the current one, so going back means dropping the last
 * item. The vector owns the items: pointers handed out by Pop, Current and GetHistoryList dangle
 * once their visit is dropped. Remembering, removing and rewinding end in UpdateClients.
 */
#include "model/History.h"

#include <algorithm>

#include "model/Node.h"

namespace plx {

void History::Remember(Node* note) {
    if (!note) return;
    // Only the last visit is compared: A, A leaves one item, but A, B, A leaves three.
    if (!items_.empty() && items_.back()->GetNode() == note) return;
    items_.push_back(std::make_unique<HistoryItem>(note));
    UpdateClients();
}

void History::Remove(Node* note) {
    std::erase_if(items_, [note](auto const& item) { return item->GetNode() == note; });
    UpdateClients();
}

bool History::Pop(HistoryItem*& item) {
    if (items_.empty()) return false;
    if (items_.size() == 1) {
        item = items_.back().get();
        return false;
    }
    items_.pop_back();
    UpdateClients();
    item = items_.back().get();
    return true;
}

bool History::Pop(Node*& note) {
    // Must start null, because the other Pop leaves it untouched when there are no visits.
    HistoryItem* item = nullptr;
    bool popped = Pop(item);
    note = item ? item->GetNode() : nullptr;
    return popped;
}

bool History::Current(HistoryItem*& item) const {
    if (items_.empty()) return false;
    item = items_.back().get();
    return true;
}

void History::RewindTo(int n) {
    // With visits A, B, C, n = 1 leaves only A; n = 3 erases nothing, yet UpdateClients still
    // runs.
    if (n >= 0 && static_cast<std::size_t>(n) < items_.size())
        items_.erase(items_.begin() + n, items_.end());
    UpdateClients();
}

bool History::HasRead(std::string const& name) const {
    return std::any_of(items_.begin(), items_.end(), [&name](auto const& item) {
        return item->GetNode() && item->GetNode()->Name() == name;
    });
}

bool History::HasRead(Node const* note) const {
    return std::any_of(items_.begin(), items_.end(),
                       [note](auto const& item) { return item->GetNode() == note; });
}

bool History::RecentlyRead(Node* note, int) const {
    return std::any_of(items_.rbegin(), items_.rend(),
                       [note](auto const& item) { return item->GetNode() == note; });
}

std::vector<HistoryItem*> History::GetHistoryList() const {
    std::vector<HistoryItem*> list;
    list.reserve(items_.size());
    for (auto const& item : items_) list.push_back(item.get());
    return list;
}

}  // namespace plx
