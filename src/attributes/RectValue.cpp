/*
 * Reads a rectangle from its tagged text and orders two rectangles.
 */
#include "attributes/RectValue.h"

#include "attributes/ValueNumbers.h"

namespace plx {
namespace {

SRect ReadTagged(std::string const& tagged) {
    std::string_view rest = tagged;
    double edges[4] = {0, 0, 0, 0};
    // Each pass drops one word, then reads the number now in front: "Rect[ 1 2 3 4]" loses "Rect["
    // and gives 1, loses "1" and gives 2.
    for (double& edge : edges) {
        rest = value_numbers::AfterFirstWord(rest);
        edge = value_numbers::ReadDouble(rest);
    }
    return SRect(edges[0], edges[1], edges[2], edges[3]);
}

}  // namespace

RectValue::RectValue(std::string const& tagged) : rect_(ReadTagged(tagged)) {}

int RectValue::compare(Value const* other) const {
    if (!other) return 1;
    SRect const theirs = other->AsRect();
    // A later edge counts only on a tie: top 1, left 9 against top 2, left 0 is settled by the
    // tops.
    if (int order = Order(rect_.Top(), theirs.Top())) return order;
    if (int order = Order(rect_.Left(), theirs.Left())) return order;
    if (int order = Order(rect_.Right(), theirs.Right())) return order;
    return Order(rect_.Bottom(), theirs.Bottom());
}

}  // namespace plx
