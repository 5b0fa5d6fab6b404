#pragma once

// list.sort(expression), list.isort(expression), list.nsort(expression): the items of a list in
// order. Without an expression the items themselves are compared: sort by bytes, isort ignoring
// case, nsort as numbers. With one, each item names a note (a path or a name) and the expression's
// value for that note is compared: sort picks numbers, dates or bytes by the expression's result
// type, isort ignores case, nsort compares numbers. Items that name no note follow the others, in
// the order of their own text. Equal items keep their order.
//
// The expression is evaluated once for each item, not at every comparison, so an expression
// whose value changes from call to call (rand, an assignment) cannot upset the sort.

#include <memory>
#include <string>

#include "action/AABinaryOperator.h"

namespace plx {

class AASort : public AABinaryOperator {
public:
    // How two sort keys compare.
    enum class Order { kBytes, kCaseInsensitive, kNumber, kDate };

    AASort(std::unique_ptr<AAValue> list, std::unique_ptr<AAValue> expression);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;

protected:
    AASort(std::string name, int code, std::unique_ptr<AAValue> list,
           std::unique_ptr<AAValue> expression);
    // The order of the items themselves, without an expression.
    virtual Order ItemOrder() const;
    // The order of the expression's values, given the expression's result type.
    virtual Order ValueOrder(int expressionType) const;
};

class AASortCaseInsensitive : public AASort {
public:
    AASortCaseInsensitive(std::unique_ptr<AAValue> list, std::unique_ptr<AAValue> expression);

protected:
    Order ItemOrder() const override;
    Order ValueOrder(int expressionType) const override;
};

class AASortNumeric : public AASort {
public:
    AASortNumeric(std::unique_ptr<AAValue> list, std::unique_ptr<AAValue> expression);

protected:
    Order ItemOrder() const override;
    Order ValueOrder(int expressionType) const override;
};

}  // namespace plx
