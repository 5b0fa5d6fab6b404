/*
 * A visit made without a time takes the clock's, floored to whole seconds: 12.9 becomes 12.
 */
#include "model/HistoryItem.h"

#include <cmath>

#include "foundation/STime.h"

namespace plx {

HistoryItem::HistoryItem(Node* note)
    : note_(note), time_(static_cast<int64_t>(std::floor(STime::Now().SecondsSince1970()))) {}

HistoryItem::HistoryItem(Node* note, long time) : note_(note), time_(time) {}

}  // namespace plx
