/*
 * Both nodes answer priority, class name and code from their catalogue row on each call. They hold
 * the row by reference, so it must outlive them; only the display name is copied, into the base
 * class. Operands are kept but Value returns without evaluating them, so nothing an operand would
 * do when evaluated happens here.
 */
#include "action/AAPlaceholder.h"

#include "action/ActionCatalogue.h"

namespace plx {

AAPlaceholderUnary::AAPlaceholderUnary(catalogue::NodeRow const& row,
                                       std::unique_ptr<AAValue> argument,
                                       std::unique_ptr<AAValue> second)
    : AAUnaryOperator(std::string(row.displayName), std::move(argument)),
      row_(row),
      second_(std::move(second)) {}

// The second operand is not part of the argument chain the base class holds, so it has to be
// handed to Dispose here.
AAPlaceholderUnary::~AAPlaceholderUnary() { Dispose(std::move(second_)); }

std::string AAPlaceholderUnary::Value(Node*, MatchList&) { return {}; }

bool AAPlaceholderUnary::IsValid(Node const*) const { return false; }

int AAPlaceholderUnary::Priority() const { return row_.priority; }

std::string_view AAPlaceholderUnary::ClassName() const { return row_.className; }

int AAPlaceholderUnary::Code() const { return row_.code; }

AAPlaceholderBinary::AAPlaceholderBinary(catalogue::NodeRow const& row,
                                         std::unique_ptr<AAValue> left,
                                         std::unique_ptr<AAValue> right, bool caseSensitive)
    : AABinaryOperator(std::string(row.displayName), std::move(left), std::move(right)),
      row_(row),
      caseSensitive_(caseSensitive) {}

std::string AAPlaceholderBinary::Value(Node*, MatchList&) { return {}; }

bool AAPlaceholderBinary::IsValid(Node const*) const { return false; }

int AAPlaceholderBinary::Priority() const { return row_.priority; }

std::string_view AAPlaceholderBinary::ClassName() const { return row_.className; }

int AAPlaceholderBinary::Code() const { return row_.code; }

}  // namespace plx
