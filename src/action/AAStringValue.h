#pragma once

// The leaves that read a word: a bare word (the value of the variable or attribute of that name,
// else the word itself), a number literal, a boolean literal, and a quoted text (always itself).

#include <string>

#include "action/AAValue.h"
#include "action/AttributeBinding.h"

namespace plx {

class AAStringValue : public AAValue {
public:
    explicit AAStringValue(std::string text);
    explicit AAStringValue(ExpressionToken const& token);

    // The variable of that name, else the note's attribute of that name, else the word.
    std::string Value(Node* note, MatchList& context) override;
    // The attribute's type, else the variable's type, else string.
    int ResultType(Node* note, MatchList& context) const override;
    // The attribute's date, else the value read as a date (kept for five minutes).
    STime GetDate(Node* note, MatchList& context) override;
    // The quotation mark the text was written with; 0 for a bare word.
    virtual char GetQuote() const { return 0; }

    std::string const& Text() const { return text_; }

protected:
    // Whether the word names an attribute of the note's document.
    bool NamesAttribute(Node const* note) const;
    // The declaration the word names in the note's document (the null attribute when none).
    Attribute const* AttributeFor(Node const* note) const { return attribute_.For(note); }

    std::string text_;

private:
    AttributeBinding attribute_;
};

// A number literal: "#" with hexadecimal digits, or digits with at most one point.
class AANumber : public AAStringValue {
public:
    using AAStringValue::AAStringValue;
    int ResultType(Node* note, MatchList& context) const override;
    // Read once from the text and kept.
    int GetNum(Node* note, MatchList& context) override;
    // The literal's own number is read once, unless reading it would ask the date reader; a
    // variable or attribute of its name is read as any value is.
    double AsOperandNumber(Node* note, MatchList& context) override;

private:
    bool parsed_ = false;
    int number_ = 0;
    bool operandRead_ = false;
    bool operandKept_ = false;
    double operand_ = 0;
};

// "true" or "false" as written.
class AABoolean : public AAStringValue {
public:
    using AAStringValue::AAStringValue;
    int ResultType(Node* note, MatchList& context) const override;
};

// A text between double or single quotation marks: its value is the text, whatever names it.
class AAQuotedStringValue : public AAStringValue {
public:
    AAQuotedStringValue(ExpressionToken const& token, char quote);
    std::string Value(Node* note, MatchList& context) override;
    std::string_view TextFor(Node*, MatchList&, std::string&) override { return text_; }
    bool ReadsOnly() const override { return true; }
    int ResultType(Node* note, MatchList& context) const override;
    STime GetDate(Node* note, MatchList& context) override;
    char GetQuote() const override { return quote_; }

private:
    char quote_;
};

}  // namespace plx
