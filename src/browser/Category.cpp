/*
 * Holds one group's notes in display order and computes sums, extremes and range tests over them.
 * AddNode reaches IndexOf's linear search through Has, so filling a group note by note takes
 * quadratic time. Attribute values are read through NodeFacade for each question and not kept
 * here. Label and bounds are separate: SetRange leaves the label alone, and a caller that wants
 * them to agree passes RangeString to SetValue.
 */
#include "browser/Category.h"

#include <algorithm>

#include "attributes/AttributeInfo.h"
#include "model/AttributeValueComparator.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"

namespace plx {

Category::Category(std::string value, NodeVector nodes)
    : value_(std::move(value)), nodes_(std::move(nodes)) {}

void Category::AddNode(Node* note) {
    if (!Has(note)) nodes_.push_back(note);
}

void Category::SetValue(std::string const& value) {
    if (value_.empty()) value_ = value;
    if (value_ != value)
        platform::Log::Write("Renaming category " + value_ + " to " + value);
}

long Category::IndexOf(Node const* note) const {
    auto const found = std::find(nodes_.begin(), nodes_.end(), note);
    return found == nodes_.end() ? -1 : static_cast<long>(found - nodes_.begin());
}

void Category::Sort(std::string const& attribute) {
    // The first note is needed below to reach the attribute registry, and front() on an empty
    // vector is undefined.
    if (nodes_.empty()) return;
    Attribute* const key = AttributeInfo(nodes_.front()).GetAttribute(attribute);
    AttributeValueComparator const comparator(key, nullptr,
                                              AttributeValueComparator::Direction::kForward,
                                              AttributeValueComparator::Direction::kForward, "", "");
    // Stable: a comparator that holds NaN equal to every number is no strict order, and an
    // unstable sort may then step outside the vector.
    std::stable_sort(nodes_.begin(), nodes_.end(),
                     [&](Node* a, Node* b) { return comparator(a, b); });
}

double Category::Sum(std::string const& attribute) const {
    double sum = 0.0;
    for (Node* note : nodes_) sum += NodeFacade(note).GetDouble(attribute);
    return sum;
}

double Category::Minimum(std::string const& attribute) const {
    if (nodes_.empty()) return 0.0;
    // Starting from a real value rather than 0 keeps a group of 3 and 5 from answering 0.
    double least = NodeFacade(nodes_.front()).GetDouble(attribute);
    for (Node* note : nodes_) least = std::min(least, NodeFacade(note).GetDouble(attribute));
    return least;
}

double Category::Maximum(std::string const& attribute) const {
    if (nodes_.empty()) return 0.0;
    double most = NodeFacade(nodes_.front()).GetDouble(attribute);
    for (Node* note : nodes_) most = std::max(most, NodeFacade(note).GetDouble(attribute));
    return most;
}

std::string Category::RangeString() const {
    return number_text::FormatGeneral(low_, 4) + " - " + number_text::FormatGeneral(high_, 4);
}

bool Category::InRange(double x) const {
    // The bounds may come in either order: 10 and 0 accept 0 but not 10. Equal bounds accept
    // nothing.
    return x >= std::min(low_, high_) && x < std::max(low_, high_);
}

bool CategoryNameComparator::operator()(Category const& a, Category const& b) const {
    // std::string compares as unsigned bytes (char_traits<char>::compare), a prefix first.
    return descending_ ? b.Value() < a.Value() : a.Value() < b.Value();
}

}  // namespace plx
