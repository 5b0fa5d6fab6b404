/*
 * Turns a container's children into the grouped rows of a table. Pick fills nodes_ with the notes
 * that pass the query, Sort orders them and chooses a bundler by attribute type, and the bundler
 * rebuilds categories_ from nodes_. Except for sets and lists, bundlers make one pass and compare
 * each note only with the group being built, so they depend on the order Sort leaves. Row
 * questions go through Locate, which works out positions from the current group sizes; no row
 * numbers are stored, so there are none to keep up to date.
 */
#include "browser/PlxAttributeBrowserCategories.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <memory>

#include "action/AAValue.h"
#include "action/Action.h"
#include "action/LogicalResult.h"
#include "action/MatchList.h"
#include "attributes/AttributeInfo.h"
#include "attributes/AttributeType.h"
#include "browser/PlxAttributeBrowserModel.h"
#include "foundation/ArgList.h"
#include "foundation/STime.h"
#include "model/AttributeValueComparator.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/StChanges.h"
#include "platform/core/NumberText.h"

namespace plx {

long PlxAttributeBrowserCategories::NodeCount() const {
    long count = 0;
    for (Category const& category : categories_) count += category.NodeCount();
    return count;
}

// Walks the groups, with first as the current group's row. With groups of 2 and 3 notes the group
// rows are 0 and 3: row 4 fails 4 <= 0 + 2, first becomes 3, then 4 <= 3 + 3 holds and the index
// is 4 - 3 - 1 = 0. Row 3 gives index -1, and row 7 runs off the end. On false the outputs are
// left untouched.
bool PlxAttributeBrowserCategories::Locate(long row, size_t* group, long* index) const {
    if (row < 0) return false;
    long first = 0;  // the group row of the group at hand
    for (size_t i = 0; i < categories_.size(); ++i) {
        long const count = categories_[i].NodeCount();
        if (row <= first + count) {
            *group = i;
            *index = row - first - 1;
            return true;
        }
        first += count + 1;
    }
    return false;
}

Node* PlxAttributeBrowserCategories::NodeForRow(long row) const {
    size_t group = 0;
    long index = 0;
    // The index must be tested before GetNode, which would turn -1 into a huge size_t and throw
    // from at().
    if (!Locate(row, &group, &index) || index < 0) return nullptr;
    return categories_[group].GetNode(index);
}

// The inverse of Locate, with the same step of NodeCount() + 1 per group; the two must change
// together. For a note in several set groups it finds only the first row, so going from row to
// note and back may land on another row.
long PlxAttributeBrowserCategories::RowForNode(Node const* note) const {
    long first = 0;
    for (Category const& category : categories_) {
        long const index = category.IndexOf(note);
        if (index >= 0) return first + 1 + index;
        first += category.NodeCount() + 1;
    }
    return -1;
}

Category PlxAttributeBrowserCategories::CategoryForRow(long row) const {
    size_t group = 0;
    long index = 0;
    if (!Locate(row, &group, &index)) return Category();
    // A copy: changing it does not touch the table. Apply is the way to change the groups in
    // place.
    return categories_[group];
}

void PlxAttributeBrowserCategories::Reset() {
    nodes_.clear();
    categories_.clear();
}

void PlxAttributeBrowserCategories::Pick() {
    if (!model_) return;
    Node* const container = model_->ContainerNode();
    if (!container) return;
    std::string const query = model_->Query();
    // Stays null for an empty query, and the filter below then lets every note through.
    std::unique_ptr<AAValue> expression;
    if (!query.empty()) {
        try {
            expression = Action::ParseExpression(query, false);
        } catch (std::exception const&) {
            // A query that does not parse lets every note pass, as one that parses to nothing.
        }
    }
    MatchList matches;
    bool const underAgent = NodeFacade(container).IsAgent();
    NodeFacade(container).Enumerate([&](Node* note) {
        NodeFacade const facade(note);
        if (facade.IsAdornment()) return;
        // Aliases count only when the container is an agent; elsewhere they are left out.
        if (!underAgent && facade.IsAlias()) return;
        if (expression &&
            !LogicalResult(Action::Evaluate(note, expression.get(), query, matches)).IsTrue())
            return;
        nodes_.push_back(note);
    });
}

void PlxAttributeBrowserCategories::Sort() {
    if (!model_) return;
    bool const descending = model_->SortDirection();
    std::string const attribute = model_->Attribute();
    Hypertext* const document = model_->GetHypertext();
    // Without a document, or with an attribute the registry does not know, notes are grouped as
    // plain strings.
    AttributeType::Type const type =
        document && AttributeInfo(document).HasAttribute(attribute)
            ? AttributeInfo(document).GetAttributeType(attribute)
            : AttributeType::kString;
    switch (type) {
        case AttributeType::kSet:
        case AttributeType::kList:
            // No sort of nodes_ is needed here: the bundler collects items in a map, then orders
            // the groups and the notes within each group itself.
            BundleIntoSetCategories();
            return;
        case AttributeType::kDate:
            // Must precede the bundling, which starts a new group whenever the day changes;
            // unsorted notes would give the same day several groups.
            DoSort(model_, descending);
            BundleIntoDateCategories();
            return;
        case AttributeType::kNumber: {
            // Notes whose value is no finite number go last (into the last range): no order
            // holds them among the others.
            auto const finite = std::stable_partition(nodes_.begin(), nodes_.end(), [&](Node* n) {
                return std::isfinite(NodeFacade(n).GetDouble(attribute));
            });
            size_t const split = static_cast<size_t>(finite - nodes_.begin());
            // Ascending even when the browser sorts descending, because the numeric bundler only
            // moves its range upward.
            SortRange(model_, false, 0, split);
            SortRange(model_, false, split, nodes_.size());
            BundleIntoNumericCategories();
            // Reverses the ranges, not the notes inside them, which stay ascending. The range that
            // took the non-finite values was last and so comes first here.
            if (descending) std::reverse(categories_.begin(), categories_.end());
            return;
        }
        default:
            DoSort(model_, descending);
            BundleIntoCategories();
            return;
    }
}

void PlxAttributeBrowserCategories::DoSort(PlxAttributeBrowserModel* model, bool reverse) {
    SortRange(model, reverse, 0, nodes_.size());
}

void PlxAttributeBrowserCategories::SortRange(PlxAttributeBrowserModel* model, bool reverse,
                                              size_t from, size_t to) {
    // Fewer than two notes need no sorting; this also covers the empty tail when every value is
    // finite.
    if (!model || to <= from + 1) return;
    Hypertext* const document = model->GetHypertext();
    if (!document) return;
    AttributeInfo const registry(document);
    Attribute* const first = registry.GetAttribute(model->Attribute());
    std::string const second = model->SecondaryAttribute();
    // An unknown secondary attribute leaves the comparator with the first key alone.
    Attribute* const also = registry.HasAttribute(second) ? registry.GetAttribute(second) : nullptr;
    using Direction = AttributeValueComparator::Direction;
    // Only the first key follows reverse; ties are ordered forward by the second either way.
    AttributeValueComparator const comparator(first, also,
                                              reverse ? Direction::kBackward : Direction::kForward,
                                              Direction::kForward, "", "");
    StChanges const batch(document);
    // Stable: a comparator that holds NaN equal to every number is no strict order, and an
    // unstable sort may then step outside the vector.
    std::stable_sort(nodes_.begin() + static_cast<long>(from), nodes_.begin() + static_cast<long>(to),
                     [&](Node* a, Node* b) { return comparator(a, b); });
}

// Joins neighbours only: texts a, a, b give two groups, but a, b, a would give three, two of them
// labelled a.
void PlxAttributeBrowserCategories::BundleIntoCategories() {
    categories_.clear();
    if (!model_) return;
    std::string const attribute = model_->Attribute();
    Category current;
    // Tells "no group yet" from a group whose label is the empty text, which current.Value() alone
    // could not.
    bool seen = false;
    for (Node* note : nodes_) {
        std::string const text = NodeFacade(note).GetString(attribute);
        if (!seen) {
            current.SetValue(text);
            current.AddNode(note);
            seen = true;
        } else if (text == current.Value()) {
            current.AddNode(note);
        } else {
            categories_.push_back(current);
            current = Category(text, NodeVector{note});
        }
    }
    // The loop stores a group only when the next one starts, so the last is stored here. With no
    // notes, current is empty and nothing is added.
    if (!current.empty()) categories_.push_back(current);
}

// A note with the value "b;a" goes into both group a and group b, so NodeCount can exceed the size
// of nodes_.
void PlxAttributeBrowserCategories::BundleIntoSetCategories() {
    categories_.clear();
    if (!model_) return;
    std::string const attribute = model_->Attribute();
    std::map<std::string, Category> byItem;  // byte order of the items
    for (Node* note : nodes_) {
        std::string const text = NodeFacade(note).GetString(attribute);
        if (text.empty()) {
            // Notes without a value share one group with an empty label instead of vanishing from
            // the table.
            byItem[std::string()].AddNode(note);
            continue;
        }
        for (std::string const& item : ArgList(text, ';', false)) {
            // Creates an unnamed group at the item's first appearance, which SetValue then names.
            // Later calls pass the same label and log nothing, and AddNode ignores an item
            // repeated within one note's value.
            Category& category = byItem[item];
            category.SetValue(item);
            category.AddNode(note);
        }
    }
    for (auto& [item, category] : byItem) categories_.push_back(std::move(category));
    // The map already yields ascending labels; this pass applies the browser's direction.
    std::stable_sort(categories_.begin(), categories_.end(),
                     CategoryNameComparator(model_->SortDirection()));
    std::string const sortAttribute = model_->SecondaryAttribute();
    // Within a group the notes share the item, so the secondary attribute alone decides their
    // order.
    for (Category& category : categories_) category.Sort(sortAttribute);
}

void PlxAttributeBrowserCategories::BundleIntoDateCategories() {
    categories_.clear();
    if (!model_) return;
    std::string const attribute = model_->Attribute();
    Category current;
    bool seen = false;
    // Only a placeholder: seen keeps it from being compared before the first note's date replaces
    // it.
    STime day = STime::Never();
    for (Node* note : nodes_) {
        STime const date = NodeFacade(note).GetDate(attribute);
        if (!seen) {
            current.SetValue(date.AsExportString("l"));
            current.AddNode(note);
            day = date;
            seen = true;
        } else if (!date.SameDayAs(day)) {
            categories_.push_back(current);
            current = Category(date.AsExportString("l"), NodeVector{note});
            day = date;
        } else {
            current.AddNode(note);
        }
    }
    if (!current.empty()) categories_.push_back(current);
}

// Needs the finite values in ascending order, as Sort leaves them. For 0, 5 and 100 the step is
// 10: 0 and 5 go into 0 - 10, then 100 moves the range up until its upper bound is 100. The ranges
// passed on the way are stored even though they are empty.
void PlxAttributeBrowserCategories::BundleIntoNumericCategories() {
    categories_.clear();
    if (!model_ || nodes_.empty()) return;
    std::string const attribute = model_->Attribute();
    // The bounds come from the finite values; the others join the last range at the end.
    std::vector<double> values;
    values.reserve(nodes_.size());
    bool anyFinite = false;
    double lo = 0.0;
    double hi = 0.0;
    for (Node* note : nodes_) {
        double const v = NodeFacade(note).GetDouble(attribute);
        values.push_back(v);
        if (!std::isfinite(v)) continue;
        // The first finite value sets both bounds; comparing with the initial 0 would stretch the
        // range of 5 to 9 down to 0.
        lo = anyFinite ? std::min(lo, v) : v;
        hi = anyFinite ? std::max(hi, v) : v;
        anyFinite = true;
    }
    if (!anyFinite) {
        // One range holds them all, labelled by the values' extremes ("nan" when none is a number).
        double least = std::nan("");
        // NaN stands for "no extreme found yet", so infinities still yield a label.
        double most = std::nan("");
        for (double v : values) {
            if (std::isnan(v)) continue;
            least = std::isnan(least) ? v : std::min(least, v);
            most = std::isnan(most) ? v : std::max(most, v);
        }
        Category all;
        all.SetRange(least, most);
        all.SetValue(all.RangeString());
        for (Node* note : nodes_) all.AddNode(note);
        categories_.push_back(all);
        return;
    }
    // Equal values would give a step of 0. If all are 5, the span becomes 5 to 6, the step 0.1,
    // and every note lands in 5 - 5.1.
    if (hi == lo) hi = lo + 1.0;
    double const step = (hi - lo) / 10.0;
    Category current;
    current.SetRange(lo, lo + step);
    current.SetValue(current.RangeString());
    NodeVector others;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        double const v = values[i];
        if (!std::isfinite(v)) {
            others.push_back(nodes_[i]);
            continue;
        }
        // A value equal to the upper bound stays in the lower range: 10 goes into 0 - 10, although
        // InRange(10) is false for that range.
        while (v > current.High()) {
            double const low = current.High();
            double const high = low + step;
            // The step no longer moves the bound (it is below the bound's precision): the rest
            // stays in this range rather than adding ranges for ever.
            if (!(high > low)) break;
            categories_.push_back(current);
            current = Category();
            current.SetRange(low, high);
            current.SetValue(current.RangeString());
        }
        current.AddNode(nodes_[i]);
    }
    // These notes join whichever range is current at the end; its bounds and label do not change
    // for them.
    for (Node* note : others) current.AddNode(note);
    if (!current.empty()) categories_.push_back(current);
}

std::string PlxAttributeBrowserCategories::TextForRow(long row) const {
    size_t group = 0;
    long index = 0;
    if (!Locate(row, &group, &index)) return {};
    if (index < 0) return categories_[group].Value();
    return NodeFacade(categories_[group].GetNode(index)).DisplayName();
}

std::string PlxAttributeBrowserCategories::TextForRow(long row, std::string const& attribute) const {
    // Checked before the row, so a group row also answers empty text when no attribute is given.
    if (attribute.empty()) return {};
    size_t group = 0;
    long index = 0;
    if (!Locate(row, &group, &index)) return {};
    if (index < 0) return categories_[group].Value();
    return NodeFacade(categories_[group].GetNode(index)).GetNSString(attribute);
}

bool PlxAttributeBrowserCategories::StrikeThroughForRow(long row) const {
    Node* const note = NodeForRow(row);
    // NodeForRow gives null for group rows, so they are never struck through.
    return note && NodeFacade(note).GetBoolean("NameStrike");
}

bool PlxAttributeBrowserCategories::BooleanForRow(long row, std::string const& attribute) const {
    Node* const note = NodeForRow(row);
    return note && !attribute.empty() && NodeFacade(note).GetBoolean(attribute);
}

PColor PlxAttributeBrowserCategories::ColorForRow(long row, std::string const& attribute) const {
    Node* const note = NodeForRow(row);
    if (!note || attribute.empty()) return PColor();
    return NodeFacade(note).GetColor(attribute);
}

// A note row answers for its whole group. For the values 1, 2 and 4, Total gives 7.00 and Mean 7 /
// 3 = 2.33. A row outside the table gets an empty group: a count and total of zero, and "n/a" for
// the others. An unknown method gives empty text.
std::string PlxAttributeBrowserCategories::GroupInfoForRow(long row) const {
    if (!model_) return {};
    Category const category = CategoryForRow(row);
    std::string const method = model_->SummaryMethod();
    std::string const attribute = model_->SummaryAttribute();
    long const count = category.NodeCount();
    if (method == "Count") return number_text::FormatInt(count);
    if (method == "Total") return number_text::FormatFixed(category.Sum(attribute), 2);
    if (method == "Mean")
        return count ? number_text::FormatFixed(category.Sum(attribute) / static_cast<double>(count), 2)
                     : "n/a";
    if (method == "Minimum")
        return count ? number_text::FormatFixed(category.Minimum(attribute), 2) : "n/a";
    if (method == "Maximum")
        return count ? number_text::FormatFixed(category.Maximum(attribute), 2) : "n/a";
    return {};
}

// Passes the stored groups themselves. A change that adds notes to a group moves all rows below
// it, because Locate counts afresh at each call.
void PlxAttributeBrowserCategories::Apply(std::function<void(Category&)> const& change) {
    for (Category& category : categories_) change(category);
}

void PlxAttributeBrowserCategories::Apply(std::function<void(Category const&)> const& read) const {
    for (Category const& category : categories_) read(category);
}

}  // namespace plx
