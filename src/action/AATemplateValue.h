#pragma once

// An export code written in an expression (a caret and the rest of the text): the code's value
// for the note as its export template would write it, trimmed.

#include <memory>
#include <string>

#include "action/AAValue.h"

namespace plx {

class ExportElement;

class AATemplateValue : public AAValue {
public:
    explicit AATemplateValue(ExpressionToken const& token);
    ~AATemplateValue() override;

    // The code's value without its outer quotation marks (inner backslashes stay).
    std::string Value(Node* note, MatchList& context) override;
    // The code's value trimmed, "false" read as empty, then quoted with inner quotes escaped.
    virtual std::string GetFor(Node* note);
    // Every double or single quotation mark preceded by a backslash.
    virtual std::string EscapeQuotes(std::string const& text) const;

    std::string const& Code() const { return code_; }

private:
    std::string code_;
    // The code parsed once, when the value is made; null when nothing parsed.
    std::unique_ptr<ExportElement> element_;
};

}  // namespace plx
