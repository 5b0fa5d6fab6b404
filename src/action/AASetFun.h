#pragma once

// Counting a list and finding its largest or smallest item: count(list), max(list), min(list)
// and the dot forms list.count, list.max, list.min. The items of max and min are compared as
// numbers when every item is numeric, else as dates when every item is a date, else as bytes;
// among equal items the first wins, and the answer is the item as it stood in the list.

#include <memory>
#include <string>

#include "action/AAUnaryOperator.h"
#include "foundation/ArgList.h"

namespace plx {

class AASetFun : public AAUnaryOperator {
public:
    // code: the node code whose catalogue row gives the parser's priority. second: what a dot
    // form read after its name; kept with the node, never evaluated.
    AASetFun(std::string name, int code, std::unique_ptr<AAValue> list,
             std::unique_ptr<AAValue> second);
    ~AASetFun() override;

    int ResultType(Node* note, MatchList& context) const override;
    // Trimmed of surrounding blanks: empty, or digits with at most one "." and a leading "-".
    bool IsNumeric(std::string const& text) const override;

    // The items this node answers with; the items unchanged here.
    virtual ArgList Compute(ArgList const& items, int type);
    // Every item is numeric (true for no items).
    virtual bool IsNumeric(ArgList const& items) const;
    // Every item is a date (true for no items).
    virtual bool IsDate(ArgList const& items) const;
    // "never" or "0", or a text with a ":" that reads as a moment other than the start of 1970.
    virtual bool IsDate(std::string const& item) const;

    AAValue* Second() const { return second_.get(); }

protected:
    // Number for all-numeric items, date for all dates, else none.
    int KindOf(ArgList const& items) const;

private:
    std::unique_ptr<AAValue> second_;
};

class AACount : public AASetFun {
public:
    explicit AACount(std::unique_ptr<AAValue> list);
    // The number of items; 0 without a list.
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;

protected:
    AACount(std::string name, int code, std::unique_ptr<AAValue> list,
            std::unique_ptr<AAValue> second);
};

class AADotCount : public AACount {
public:
    AADotCount(std::unique_ptr<AAValue> list, std::unique_ptr<AAValue> second);
};

class AAMax : public AASetFun {
public:
    explicit AAMax(std::unique_ptr<AAValue> list);
    // The largest (smallest) item; "0" for no items; the empty text without a list.
    std::string Value(Node* note, MatchList& context) override;
    // Decided from the items, read afresh with a context of its own.
    int ResultType(Node* note, MatchList& context) const override;
    // The one extreme item, or "0" for no items.
    ArgList Compute(ArgList const& items, int type) override;

protected:
    enum class Extreme { kLargest, kSmallest };
    AAMax(std::string name, int code, std::unique_ptr<AAValue> list,
          std::unique_ptr<AAValue> second, Extreme extreme);

private:
    Extreme extreme_;
};

class AAMin : public AAMax {
public:
    explicit AAMin(std::unique_ptr<AAValue> list);
};

class AADotMax : public AAMax {
public:
    AADotMax(std::unique_ptr<AAValue> list, std::unique_ptr<AAValue> second);
};

class AADotMin : public AAMax {
public:
    AADotMin(std::unique_ptr<AAValue> list, std::unique_ptr<AAValue> second);
};

}  // namespace plx
