/*
 * Answers which of two notes sorts first. The Tree overload casts and passes on to the Node
 * overload, which picks the thread to run on. Compare then holds the model lock and tries the
 * attributes in turn, and CompareBy turns one attribute's two values into a signed result. Each
 * comparator has its own transformers, while the comparison queue is shared by them all.
 */
#include "model/AttributeValueComparator.h"

#include <mutex>

#include "attributes/Attribute.h"
#include "attributes/StValue.h"
#include "model/Node.h"
#include "platform/core/DispatchQueue.h"

namespace plx {

namespace {

// Built on first use and kept for the rest of the process. Being static, it also puts comparisons
// by different comparators in one line.
std::shared_ptr<platform::DispatchQueue> const& ComparisonQueue() {
    static std::shared_ptr<platform::DispatchQueue> const queue =
        platform::DispatchQueue::CreateSerial("com.morlenby.plenthorn.AttributeValueComparator");
    return queue;
}

}  // namespace

AttributeValueComparator::AttributeValueComparator(Attribute* first, Attribute* second,
                                                   Direction firstDirection,
                                                   Direction secondDirection,
                                                   std::string const& firstTransform,
                                                   std::string const& secondTransform)
    : first_(first),
      second_(second),
      firstDirection_(firstDirection),
      secondDirection_(secondDirection),
      firstTransform_(firstTransform),
      secondTransform_(secondTransform),
      firstTransformer_(Transformer::Create(firstTransform)),
      secondTransformer_(Transformer::Create(secondTransform)) {}

// The transformers are uniquely owned and cannot be shared, so the copy makes new ones from the
// same names. The attribute pointers are simply copied.
AttributeValueComparator::AttributeValueComparator(AttributeValueComparator const& other)
    : AttributeValueComparator(other.first_, other.second_, other.firstDirection_,
                               other.secondDirection_, other.firstTransform_,
                               other.secondTransform_) {}

AttributeValueComparator& AttributeValueComparator::operator=(
    AttributeValueComparator const& other) {
    if (this == &other) return *this;
    first_ = other.first_;
    second_ = other.second_;
    firstDirection_ = other.firstDirection_;
    secondDirection_ = other.secondDirection_;
    firstTransform_ = other.firstTransform_;
    secondTransform_ = other.secondTransform_;
    // The names must be assigned before this point, since the new transformers are made from this
    // object's own strings.
    firstTransformer_ = Transformer::Create(firstTransform_);
    secondTransformer_ = Transformer::Create(secondTransform_);
    return *this;
}

AttributeValueComparator::~AttributeValueComparator() = default;

std::shared_ptr<platform::DispatchQueue> AttributeValueComparator::Queue() const {
    return ComparisonQueue();
}

// A tree that is not a Node casts to null and is then ordered as a missing note.
bool AttributeValueComparator::operator()(Tree const* a, Tree const* b) const {
    return (*this)(dynamic_cast<Node const*>(a), dynamic_cast<Node const*>(b));
}

bool AttributeValueComparator::operator()(Node const* a, Node const* b) const {
    if (!a) return true;
    if (!b) return false;
    if (a->Lock().HeldByCurrentThread()) return Compare(a, b) < 0;
    int result = 0;
    // Sync returns only when the block has run, so the block may write to the local result by
    // reference. Equal notes give 0 and so false in both directions, as a sort requires.
    ComparisonQueue()->Sync([&] { result = Compare(a, b); });
    return result < 0;
}

int AttributeValueComparator::Compare(Node const* a, Node const* b) const {
    // Held across both attributes, so that a tie and its tie-break are judged on the same state. A
    // caller that already holds the lock comes through here too and takes it a second time.
    ModelHold hold(a->Lock());
    // A null or invalid attribute is passed over, which lets the second one decide alone.
    if (first_ && first_->IsValid()) {
        int const result = CompareBy(first_, *firstTransformer_, firstDirection_, a, b);
        if (result != 0) return result;
    }
    if (second_ && second_->IsValid())
        return CompareBy(second_, *secondTransformer_, secondDirection_, a, b);
    return 0;
}

int AttributeValueComparator::CompareBy(Attribute const* attribute, Transformer const& transformer,
                                        Direction direction, Node const* a, Node const* b) const {
    Node const* x = transformer.Do(a);
    Node const* y = transformer.Do(b);
    // When the transform gives no note for either side, this attribute counts as a tie and the
    // next one decides.
    if (!x || !y) return 0;
    StValue const mine(x->Get(attribute), x);
    StValue const theirs(y->Get(attribute), y);
    int const result = mine.compare(theirs.Get(), const_cast<Transformer*>(&transformer));
    // Backward only flips the sign: -1 becomes 1, while a tie stays 0 and still falls through to
    // the second attribute.
    return direction == Direction::kBackward ? -result : result;
}

}  // namespace plx
