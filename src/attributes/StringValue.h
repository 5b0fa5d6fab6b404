#pragma once

// A text value: the value of string, action, set, list, URL and font attributes. Its numbers are
// read from the start of the text; its truth is false only for "", "false" and "0".
//
// The text may be an action or an expression: AsAgentAction compiles it once and keeps the
// result, EvaluateFor parses it once and keeps the tree. A clone borrows the compiled action of
// the value it came from (shared ownership), so the action stays usable by the clone after the
// original is gone. A destroyed string value hands its compiled action to Value::TheActionPool,
// which frees actions in batches; the action itself lives while any clone still holds it.
//
// Most texts are never compiled: what compiling keeps (a lock, the action, the tree) is made on
// first use, so that a plain text costs its characters and one pointer.

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "attributes/Value.h"

namespace plx {

class AAValue;

class StringValue : public Value {
public:
    explicit StringValue(std::string text);

    // A new string value; the empty text answers the shared empty string.
    static ValueRef CreateFor(std::string const& text);

    ValueRef Clone() const override;
    std::string AsString() const override { return text_; }
    bool BorrowText(std::string_view& text) const override {
        text = text_;
        return true;
    }
    int32_t AsLong() const override;
    uint32_t AsUnsignedLong() const override;
    double AsDouble() const override;
    bool AsBoolean() const override;
    Action* AsAgentAction(Hypertext* document) const override;
    // The compiled action, shared: for a caller that keeps it beyond the value's life.
    std::shared_ptr<Action> SharedAgentAction() const;
    std::string EvaluateFor(Node const* note) const override;
    // Both AsXML texts through the transformer (none given: unchanged); equal gives 0; an empty
    // text sorts after every other; otherwise the user's locale's collation decides.
    int compare(Value const* other, Transformer* transformer) const override;
    using Value::compare;
    bool SameAs(Value const& other) const override;

    // The truth of a text: false only for "", "false" and "0".
    static bool TextIsTrue(std::string_view text) {
        return !(text.empty() || text == "false" || text == "0");
    }
    // The user's locale's collation order of two UTF-8 texts: -1, 0 or 1.
    static int LocalizedCompare(std::string const& a, std::string const& b);

protected:
    ~StringValue() override;

private:
    // The compiled action and the parsed expression, with the lock that guards them.
    struct Compiled;

    StringValue(std::string text, std::shared_ptr<Action> borrowed);
    // Made by the first caller that needs it; another thread racing it uses the one made first.
    Compiled& Compilations() const;

    std::string const text_;
    mutable std::atomic<Compiled*> compiled_{nullptr};
};

// The string value kind of the shared empty string: Clone answers the same object.
class CountedStringValue : public StringValue {
public:
    explicit CountedStringValue(std::string text) : StringValue(std::move(text)) {}
    ValueRef Clone() const override { return ValueRef::Share(this); }
};

}  // namespace plx
