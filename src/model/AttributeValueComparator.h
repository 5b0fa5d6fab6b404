#pragma once

// Orders notes by up to two attributes, each with its direction and its transform; the second
// only breaks ties of the first. A missing note sorts first. With no valid attribute every note
// is equal, which keeps the order strict and weak.
//
// Comparisons of the process run one at a time on one comparison queue; the caller waits. Two
// cases run in place on the calling thread instead: a comparison reached from inside another
// (the queue is already held), and a caller that holds the notes' model lock (the queue's block
// would wait for that lock while the caller waits for the block).

#include <memory>
#include <string>

#include "model/Transformer.h"
#include "model/Tree.h"

namespace plx {

class Attribute;
namespace platform {
class DispatchQueue;
}
class Node;

class AttributeValueComparator : public TreeComparison {
public:
    // Which way one attribute sorts ("SortBackward", "SortBackwardAlso").
    enum class Direction { kForward, kBackward };

    AttributeValueComparator(Attribute* first, Attribute* second, Direction firstDirection,
                             Direction secondDirection, std::string const& firstTransform,
                             std::string const& secondTransform);
    AttributeValueComparator(AttributeValueComparator const& other);
    AttributeValueComparator& operator=(AttributeValueComparator const& other);
    ~AttributeValueComparator() override;

    bool operator()(Tree const* a, Tree const* b) const override;
    virtual bool operator()(Node const* a, Node const* b) const;
    std::shared_ptr<platform::DispatchQueue> Queue() const;

private:
    // Negative when a sorts first; both notes present.
    int Compare(Node const* a, Node const* b) const;
    int CompareBy(Attribute const* attribute, Transformer const& transformer, Direction direction,
                  Node const* a, Node const* b) const;

    Attribute* first_ = nullptr;
    Attribute* second_ = nullptr;
    Direction firstDirection_ = Direction::kForward;
    Direction secondDirection_ = Direction::kForward;
    std::string firstTransform_;
    std::string secondTransform_;
    std::unique_ptr<Transformer> firstTransformer_;
    std::unique_ptr<Transformer> secondTransformer_;
};

}  // namespace plx
