#pragma once

// A piece of a text by byte position: substr(text, start, length) and text.substr(start, length).
// A negative start counts from the end; positions are clamped to the text, and a cut that would
// fall inside a character of several bytes moves back to that character's first byte, so the
// piece is never broken UTF-8.

#include <memory>
#include <string>

#include "action/AABinaryOperator.h"
#include "action/AAUnaryOperator.h"

namespace plx {

class AASubstring : public AAUnaryOperator {
public:
    explicit AASubstring(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;

    // The piece of text that the start node (0 without one) and the length node (to the end
    // without one) choose.
    static std::string Cut(std::string const& text, AAValue* start, AAValue* length, Node* note,
                           MatchList& context);
};

// The receiver is the left operand, the start the right one and the length follows the start.
class AADotSubstring : public AABinaryOperator {
public:
    AADotSubstring(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> start);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

}  // namespace plx
