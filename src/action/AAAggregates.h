#pragma once

// Aggregates over the notes a designator names (children, descendants, a path, find(...) and the
// others paths know): collect their values into a list, sum or average them, test whether every
// or any of them meets a condition, gather the distinct values of an attribute, and list an
// attribute of the notes at the far end of links. Values and conditions are evaluated for each
// note of the group, with the aggregate's context, so variables and match groups are shared.
// Numbers are written with six significant digits.
//
// Arguments: the designator first, then (for the conditional forms) the condition, then the
// value expression.

#include <memory>
#include <string>

#include "action/AAUnaryOperator.h"
#include "model/LinkBundle.h"
#include "model/NodeVector.h"

namespace plx {

// collect(designator, value): the values of the group's notes, as a list.
class AACollect : public AAUnaryOperator {
public:
    static constexpr int kCode = 9;
    explicit AACollect(std::unique_ptr<AAValue> argument);

    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
    // Whether a note of the group counts; every note does here.
    virtual bool Included(Node* groupNote, MatchList& context) const;

    // The notes the designator names from the note, in the designator's order.
    static NodeVector Choose(Node* note, std::string const& designatorText, MatchList& context);

protected:
    AACollect(int code, std::unique_ptr<AAValue> argument);
    AAValue* Designator() const { return Argument(0); }
    // The value expression; the argument after the condition in the conditional forms.
    virtual AAValue* ValueExpression() const { return Argument(1); }
    // The designator's value for the note, remembered for the last evaluation.
    std::string DesignatorFor(Node* note, MatchList& context);

    std::string designatorText_;
};

// collect_if(designator, condition, value): only notes whose condition is true; never
// adornments.
class AACollectIf : public AACollect {
public:
    static constexpr int kCode = 16;
    explicit AACollectIf(std::unique_ptr<AAValue> argument);
    bool Included(Node* groupNote, MatchList& context) const override;

protected:
    AAValue* ValueExpression() const override { return Argument(2); }
};

// sum(designator, value): the values read as numbers and added; intervals add as durations.
class AASum : public AACollect {
public:
    static constexpr int kCode = 10;
    explicit AASum(std::unique_ptr<AAValue> argument);

    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
    // The value expression is an interval for the note.
    virtual bool IsInterval(Node* note, MatchList& context) const;

protected:
    AASum(int code, std::unique_ptr<AAValue> argument);
    // The total over the group's admitted notes, in seconds for intervals; how many notes the
    // group holds and how many were admitted. False when an argument is missing.
    bool Total(Node* note, MatchList& context, double& total, size_t& groupSize, size_t& admitted);
    // A total written as a number or, in interval mode, a duration.
    std::string Written(double total, Node* note, MatchList& context) const;
};

// avg(designator, value): the total divided by the number of notes in the group.
class AAAvg : public AASum {
public:
    static constexpr int kCode = 11;
    explicit AAAvg(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

// sum_if(designator, condition, value): only notes whose condition is true, adornments too.
class AASumIf : public AASum {
public:
    static constexpr int kCode = 14;
    explicit AASumIf(std::unique_ptr<AAValue> argument);
    bool Included(Node* groupNote, MatchList& context) const override;

protected:
    AASumIf(int code, std::unique_ptr<AAValue> argument);
    AAValue* ValueExpression() const override { return Argument(2); }
};

// avg_if(designator, condition, value): the average over the admitted notes; no intervals.
class AAAvgIf : public AASumIf {
public:
    static constexpr int kCode = 15;
    explicit AAAvgIf(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
};

// every(designator, condition): true when no note of the group fails the condition.
class AAEvery : public AACollect {
public:
    static constexpr int kCode = 12;
    explicit AAEvery(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    virtual bool Test(Node* groupNote, MatchList& context) const;

protected:
    AAEvery(int code, std::unique_ptr<AAValue> argument);
    // The group, or false (with the message in failure) when an argument is missing.
    bool Group(Node* note, MatchList& context, NodeVector& group);
};

// any(designator, condition): true when some note of the group meets the condition.
class AAAny : public AAEvery {
public:
    static constexpr int kCode = 13;
    explicit AAAny(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
};

// values([designator,] attribute): the distinct values of the attribute over the group, in byte
// order, each followed by ";".
class AAValues : public AAUnaryOperator {
public:
    static constexpr int kCode = 19;
    explicit AAValues(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

// links(path).kind.type.attribute: the attribute of the notes at the far end of the path
// notes' links of that kind ("inbound", "outbound" or "web") and type ("*" for any).
class AALinks : public AAUnaryOperator {
public:
    static constexpr int kCode = 17;
    explicit AALinks(std::unique_ptr<AAValue> argument);
    AALinks(std::string const& pathText, std::string const& spec);

    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
    virtual LinkBundle ChooseLinks(Node const* note, Node const* pathNote, std::string const& kind,
                                   std::string const& type) const;

private:
    std::string pathText_;
    std::string spec_;
};

}  // namespace plx
