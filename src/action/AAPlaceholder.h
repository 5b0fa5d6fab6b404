#pragma once

// STAND-IN: replaced by the node classes the catalogue names.
// A node of a catalogue row whose class this program does not have: it keeps the row's operands,
// priority and display name, so the parser composes it like the real node, but it evaluates to the
// empty text and is never valid ("not built yet").

#include <memory>
#include <string>
#include <string_view>

#include "action/AABinaryOperator.h"
#include "action/AAUnaryOperator.h"

namespace plx {

namespace catalogue {
struct NodeRow;
}

class AAPlaceholderUnary : public AAUnaryOperator {
public:
    static constexpr char const* kMessage = "not built yet";

    // second: the operand kept beside the argument chain by the two-operand forms of
    // one-operand classes (runCommand's input, the voice of .speak, the list of .max).
    AAPlaceholderUnary(catalogue::NodeRow const& row, std::unique_ptr<AAValue> argument,
                       std::unique_ptr<AAValue> second = nullptr);
    ~AAPlaceholderUnary() override;

    std::string Value(Node* note, MatchList& context) override;
    bool IsValid(Node const* note) const override;
    std::string Error() const override { return kMessage; }
    int Priority() const override;

    std::string_view ClassName() const;
    int Code() const;
    AAValue* Second() const { return second_.get(); }

private:
    catalogue::NodeRow const& row_;
    std::unique_ptr<AAValue> second_;
};

class AAPlaceholderBinary : public AABinaryOperator {
public:
    AAPlaceholderBinary(catalogue::NodeRow const& row, std::unique_ptr<AAValue> left,
                        std::unique_ptr<AAValue> right, bool caseSensitive = false);

    std::string Value(Node* note, MatchList& context) override;
    bool IsValid(Node const* note) const override;
    std::string Error() const override { return AAPlaceholderUnary::kMessage; }
    int Priority() const override;

    std::string_view ClassName() const;
    int Code() const;
    bool CaseSensitive() const { return caseSensitive_; }

private:
    catalogue::NodeRow const& row_;
    bool caseSensitive_;
};

}  // namespace plx
