/*
 * Turns a set of list rows into comma-separated text and back, and moves the stamps at such rows
 * as one block. Encode and Decode both put the rows in ascending order without duplicates, the
 * form MoveAsBlock needs.
 */
#include "inspectors/StampRows.h"

#include <algorithm>
#include <set>

#include "action/Stamp.h"

namespace plx::StampRows {

// Rows {3, 1, 3} give "1,3"; no rows give empty text, which Decode refuses.
std::string Encode(std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::string text;
    for (int row : rows) {
        if (!text.empty()) text += ',';
        text += std::to_string(row);
    }
    return text;
}

std::optional<std::vector<int>> Decode(std::string_view text, int count) {
    std::set<int> rows;
    std::size_t at = 0;
    // The end position is still tried, so "1," finds no digits after its comma and is refused.
    while (at <= text.size()) {
        long row = 0;
        std::size_t digits = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
            row = row * 10 + (text[at] - '0');
            // A number no list can reach: stop before it can overflow.
            if (row >= count) return std::nullopt;
        }
        if (digits == 0) return std::nullopt;
        rows.insert(int(row));
        if (at == text.size()) break;
        if (text[at] != ',') return std::nullopt;
        ++at;
    }
    if (rows.empty()) return std::nullopt;
    return std::vector<int>(rows.begin(), rows.end());
}

// The target is a gap in the list as it stood before the move. With A B C D E, rows {1, 3} and
// target 4, A and C are kept before the target, so the result is A C B D E.
bool MoveAsBlock(StampList& list, std::vector<int> const& rows, int target) {
    int const size = list.size();
    if (rows.empty() || target < 0 || target > size) return false;
    std::vector<Stamp> moved;
    std::vector<Stamp> kept;
    int before = 0;  // kept stamps that stand before the target
    std::size_t next = 0;
    for (int i = 0; i < size; ++i) {
        if (next < rows.size() && rows[next] == i) {
            moved.push_back(list.Get(i));
            ++next;
            continue;
        }
        kept.push_back(list.Get(i));
        if (i < target) ++before;
    }
    if (next != rows.size()) return false;  // a row outside the list, or not ascending
    kept.insert(kept.begin() + before, moved.begin(), moved.end());
    // The list is first changed here, so each false return leaves it as it was.
    list.clear();
    for (Stamp const& stamp : kept) list.Add(stamp);
    return true;
}

}  // namespace plx::StampRows
