#pragma once

// format(value, ...): the value written in a form chosen by its kind, which comes from the
// value's result type or, for text, from the shape of the text. Numbers take a count of decimals
// (and a width) or a locale style ("l", "$", "$0") in the user's locale; dates a pattern of letter
// codes; lists a separator, or an opening text, a text before and after each item and a closing
// text; intervals and colours their standard forms. Text of no kind gives the false text.

#include <memory>
#include <string>

#include "action/AAUnaryOperator.h"

namespace plx {

class AAFormat : public AAUnaryOperator {
public:
    explicit AAFormat(std::unique_ptr<AAValue> argument);

    std::string Value(Node* note, MatchList& context) override;

    virtual std::string FormatSet(Node* note, MatchList& context);
    virtual std::string FormatNumber(Node* note, MatchList& context);
    virtual std::string FormatDate(Node* note, MatchList& context);
    virtual std::string FormatColor(Node* note, MatchList& context);
    virtual std::string FormatInterval(Node* note, MatchList& context);
    // The type code a text's shape suggests: list (it holds ";"), colour (a literal colour; names
    // are not looked up), number, date (it holds letters), or no type (2016-05-01, 1.2.3).
    virtual int WhatKind(Node* note, std::string const& text, MatchList& context);

private:
    // The value's argument and the format arguments after it; null when missing.
    AAValue* ArgumentGiven(int index) const;
};

}  // namespace plx
