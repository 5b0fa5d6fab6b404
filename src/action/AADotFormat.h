#pragma once

// value.format(...) and value.precision(n): typed values written as display text. format chooses
// by the value's result type: numbers take a count of decimals (and a width) or a locale style
// ("l" in the user's locale; "$" and "$0" in the locale that dates are written in), dates a
// pattern of letter codes, lists a separator or four wrapping texts, intervals and colours their
// standard forms; any other value stays as it is. precision writes a number with n decimals (2
// without an argument) and gives "0" for anything that is not a number.

#include <memory>
#include <string>

#include "action/AABinaryOperator.h"

namespace plx {

class AADotFormat : public AABinaryOperator {
public:
    AADotFormat(std::unique_ptr<AAValue> value, std::unique_ptr<AAValue> format);

    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
    // The text read as a number, not the operators' computed number.
    int GetNum(Node* note, MatchList& context) override;

    virtual std::string FormatSet(Node* note, MatchList& context);
    virtual std::string FormatNumber(Node* note, MatchList& context);
    virtual std::string FormatDate(Node* note, MatchList& context);
    virtual std::string FormatColor(Node* note, MatchList& context);
    virtual std::string FormatInterval(Node* note, MatchList& context);

private:
    // The format arguments in order; null when missing.
    AAValue* FormatArgument(int index) const;
};

class AAPrecision : public AABinaryOperator {
public:
    AAPrecision(std::unique_ptr<AAValue> value, std::unique_ptr<AAValue> decimals);

    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
    // The text read as a number, not the operators' computed number.
    int GetNum(Node* note, MatchList& context) override;
};

}  // namespace plx
