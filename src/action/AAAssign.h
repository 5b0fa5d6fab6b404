#pragma once

// Assignment statements: target = value, target |= value and target &= value. The target names
// an attribute (or a variable), optionally with a designator in parentheses naming the notes to
// write to and a facet after a dot ($Color(parent).red). The value is always computed for the
// note the action runs on, once per target note. Read-only attributes are never written (a
// variable of the same name is). "|=" assigns only when the target attribute is not already
// true; "&=" only when the target note holds a value of its own for it. Replacing the action an
// attribute holds ends a run of that action after the assignment. While the thread expands note
// data (DocumentTrust::StNoteData), an attribute that holds code or a command
// (Attribute::HoldsCode) is never written, and the refusal is an error of the target note.

#include <memory>
#include <string>

#include "action/AAToken.h"

namespace plx {

class AAValue;
class AttributeToken;

class AAAssign : public AAToken {
public:
    AAAssign(std::string target, std::string expressionText);
    ~AAAssign() override;

    void Apply(Node* note, MatchList& context) override;
    // The value parsed and is valid for the note.
    bool IsValid(Node const* note) const override;
    virtual std::string Error() const;
    // Parses the value text (case-insensitively); a text that does not parse leaves no value.
    virtual void ExtractArguments();
    // The value text is an export template (it begins with "^").
    virtual bool IsTemplateExpression() const;
    // Writes the value, computed for source, into one target note.
    virtual void ApplyTo(Node* target, Node* source, AttributeToken const& token,
                         MatchList& context);

    std::string const& Target() const { return target_; }
    std::string const& ExpressionText() const { return expressionText_; }
    AAValue* Expression() const { return expression_.get(); }

private:
    std::string target_;
    std::string expressionText_;
    std::unique_ptr<AAValue> expression_;
};

class AAOrAssign : public AAAssign {
public:
    using AAAssign::AAAssign;
    void ApplyTo(Node* target, Node* source, AttributeToken const& token,
                 MatchList& context) override;
};

class AAAndAssign : public AAAssign {
public:
    using AAAssign::AAAssign;
    void ApplyTo(Node* target, Node* source, AttributeToken const& token,
                 MatchList& context) override;
};

}  // namespace plx
