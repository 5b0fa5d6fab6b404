#pragma once

// The base of every node of a parsed expression. Value() is the one essential answer, as text;
// numbers, dates, result types and assignment into a note's attribute have defaults here that work
// from that text. Nodes of a function's argument list form a chain through next, which each node
// owns. A tree caches while it is evaluated (dates, parsed numbers, messages): one tree is
// evaluated by one thread at a time.

#include <memory>
#include <string>
#include <string_view>

#include "action/Actable.h"
#include "foundation/STime.h"

namespace plx {

class AttributeToken;
class ExpressionToken;

class AAValue : public Actable {
public:
    // The language's truth texts.
    static constexpr char const* kTrue = "true";
    static constexpr char const* kFalse = "";

    // Result types: the attribute type codes, and this for a node of no particular type.
    static constexpr int kNoType = -1;
    static constexpr int kDefaultPriority = 9999;

    // A date remembered for five minutes, so that words such as "today" follow the clock while a
    // literal evaluated again and again is read once.
    class DateCache {
    public:
        DateCache();
        explicit DateCache(STime const& date);
        void Set(STime const& date);
        // False once the present moment is past the expiry (the cache then forgets the date).
        bool IsCached();
        STime Get() const { return date_; }

    private:
        bool valid_ = false;
        STime expires_;
        STime date_;
    };

    explicit AAValue(std::string token);
    explicit AAValue(ExpressionToken const& token);
    AAValue(AAValue const&) = delete;
    AAValue& operator=(AAValue const&) = delete;
    // Frees the argument chain and, through the subclasses, the operands without a stack frame
    // per node, so that long chains cannot exhaust the stack.
    ~AAValue() override;

    std::string Value(Node* note, MatchList& context) override;
    // The value read as a number: empty is 0, "true" is 1, else the leading decimal number.
    double GetDouble(Node* note, MatchList& context) override;
    // The value read as the infix operators read an operand's number
    // (AABinaryOperator::OperandNumber) and as a truth value (LogicalResult). A node that knows
    // the answer without writing its value out first overrides them, with the same answers.
    virtual double AsOperandNumber(Node* note, MatchList& context);
    virtual bool AsTruth(Node* note, MatchList& context);
    // Value's text: borrowed where the node has it ready (its own text, or a value a note holds
    // while the calling thread holds that note's model lock), else written into `scratch`. Valid
    // until the node or the note's values change, or the caller's hold ends.
    virtual std::string_view TextFor(Node* note, MatchList& context, std::string& scratch);
    // Evaluating the node changes no value of any note and runs nothing outside the evaluation
    // (a literal, an attribute read): a text borrowed from another operand stays valid across it.
    virtual bool ReadsOnly() const { return false; }
    bool IsValid(Node const* note) const override;
    std::string Error() const override;
    // Writes the value, computed for source, into the target's attribute named by the token (or
    // one component of it, or the variable of that name); answers the text now in effect.
    virtual std::string DoAssign(Node* target, Node* source, AttributeToken const& token,
                                 MatchList& context);
    // The value read as a whole number: "#" and hexadecimal digits, else the leading decimal
    // integer; "true" is 0 here.
    virtual int GetNum(Node* note, MatchList& context);
    virtual STime GetDate(Node* note, MatchList& context);
    virtual int ResultType(Node* note, MatchList& context) const;
    // The node's precedence for the expression parser.
    virtual int Priority() const;

    // Operand slots, as the parser re-points them. A node without slots answers itself for Left
    // and Right; SetLeft hangs the node on its argument chain instead; SetRight and TakeRight do
    // nothing (SetRight frees what it is given).
    virtual AAValue* Left() const;
    virtual AAValue* Right() const;
    virtual void SetLeft(std::unique_ptr<AAValue> node);
    virtual void SetRight(std::unique_ptr<AAValue> node);
    // Gives up the right operand (the argument of a one-operand node) to the caller.
    virtual std::unique_ptr<AAValue> TakeRight();
    // Replaces the successor on the argument chain (the old one is freed).
    virtual void SetNext(std::unique_ptr<AAValue> node);

    virtual std::string Token() const;
    // The first argument of a function; null for other nodes.
    virtual AAValue* GetArgument() const;
    virtual AAValue* GetNextArgument() const;
    // Empty, or digits with at most one "." and a "-" only in front.
    virtual bool IsNumeric(std::string const& text) const;
    // Changes one component ("year", "red", "hue", ...) of a date or colour attribute.
    virtual std::string SetFacet(Node* target, AttributeToken const& token,
                                 std::string const& value);
    // Empty is 0; "#" and hexadecimal digits; else the leading decimal integer.
    virtual int NumberFor(std::string const& text) const;
    // The function has one argument and nothing after it.
    virtual bool SingleArgument() const;

    // Text to number as stream extraction reads it: leading blanks skipped, a sign, digits, a point
    // and an exponent; 0 when the text does not begin with a number. Never depends on the locale.
    static double ReadDouble(std::string_view text);
    // The leading decimal integer (blanks skipped, a sign); clamped to int; 0 when none.
    static int ReadInt(std::string_view text);
    // Hexadecimal digits up to the first other character, as an unsigned number kept in an int.
    static int ReadHex(std::string_view text);

    // Empty, or digits with at most one "." and a "-" only in front.
    static bool TextIsNumeric(std::string_view text);

    // Frees a node whose operands may nest deeply, one node at a time.
    static void Dispose(std::unique_ptr<AAValue> node);

protected:
    void SetError(std::string message) const { error_ = std::move(message); }
    DateCache& Cache() { return dateCache_; }

private:
    DateCache dateCache_;
    std::string token_;
    std::unique_ptr<AAValue> next_;
    mutable std::string error_;
};

}  // namespace plx
