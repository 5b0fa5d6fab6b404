#pragma once

// The group codes: a group of notes chosen by a path expression from the note ("children",
// "descendants", a path, a find expression ...) and an attribute looked at in each member.
// "every" and "any" test a boolean attribute, or compare its text with a value; "count", "sum",
// "min", "max" and "mean" write a number in fixed notation with a number of places (2 unless an
// argument, which may hold codes, says otherwise). Arguments are used as written, quotes kept.
//
// An aggregate keeps its last result and its places between uses: one tree is evaluated by one
// export at a time (see ExportElement).

#include <cstdint>
#include <string>

#include "export/MarkupExportElement.h"
#include "model/NodeVector.h"

namespace plx {

class MarkupGroup : public MarkupExportElement {
public:
    // Argument 0 is the group, argument 1 the attribute.
    MarkupGroup(std::string name, std::string argumentText);

    // The notes the group designates from the note, in the path's order; empty without a note.
    virtual NodeVector Choose(Node const* note) const;
    virtual NodeVector ChooseChildren(Node const* note) const;
    // Preorder: each child, then its descendants.
    virtual NodeVector ChooseDescendants(Node const* note) const;
    // Nearest first, stopping before the root.
    virtual NodeVector ChooseAncestors(Node const* note) const;
    // The parent's children, the note included.
    virtual NodeVector ChooseSiblings(Node const* note) const;
    // Every note of the document in preorder.
    virtual NodeVector ChooseAll(Node const* note) const;

    std::string const& Group() const { return group_; }
    std::string const& Attribute() const { return attribute_; }

private:
    std::string group_;
    std::string attribute_;
};

// "every(group, attribute[, value])": every member has the boolean attribute set, or the
// attribute's text equal to the value. An empty group of a note answers the note's own boolean.
class MarkupEvery : public MarkupGroup {
public:
    MarkupEvery(std::string name, std::string argumentText);
    ~MarkupEvery() override;
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
    // " true " or " false ".
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;

protected:
    // Whether the member passes the boolean test or the comparison with the value.
    bool Matches(Node const* member) const;

private:
    std::string value_;
    bool booleanTest_ = true;
};

// "any(group, attribute[, value])": some member matches.
class MarkupAny : public MarkupEvery {
public:
    using MarkupEvery::MarkupEvery;
    ~MarkupAny() override;
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// An aggregate over the members' number values of the attribute, with optional places
// (argument 2).
class MarkupGroupNumeric : public MarkupGroup {
public:
    static constexpr int32_t kDefaultPrecision = 2;

    MarkupGroupNumeric(std::string name, std::string argumentText);

    // True when the aggregate is not 0.
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
    // The aggregate with the places in force; a negative number of places writes none.
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
    // Sets and answers the result, starting from 0.
    virtual double Compute(Node const* note, ExportTemplate const* exportTemplate) const = 0;

    double Result() const { return result_; }
    int32_t Precision() const { return precision_; }

protected:
    double SetResult(double result) const { return result_ = result; }
    // Without members, a note's own value counts.
    double OwnValue(Node const* note) const;

private:
    mutable double result_ = 0;
    std::string places_;
    mutable int32_t precision_ = kDefaultPrecision;
};

// "count(group, attribute, places)": the number of members.
class MarkupCount : public MarkupGroupNumeric {
public:
    using MarkupGroupNumeric::MarkupGroupNumeric;
    ~MarkupCount() override;
    double Compute(Node const* note, ExportTemplate const* exportTemplate) const override;
};

class MarkupSum : public MarkupGroupNumeric {
public:
    using MarkupGroupNumeric::MarkupGroupNumeric;
    ~MarkupSum() override;
    double Compute(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// Over a date attribute, members without a date are passed over.
class MarkupMin : public MarkupGroupNumeric {
public:
    using MarkupGroupNumeric::MarkupGroupNumeric;
    ~MarkupMin() override;
    double Compute(Node const* note, ExportTemplate const* exportTemplate) const override;
};

class MarkupMax : public MarkupGroupNumeric {
public:
    using MarkupGroupNumeric::MarkupGroupNumeric;
    ~MarkupMax() override;
    double Compute(Node const* note, ExportTemplate const* exportTemplate) const override;
};

class MarkupMean : public MarkupGroupNumeric {
public:
    using MarkupGroupNumeric::MarkupGroupNumeric;
    ~MarkupMean() override;
    double Compute(Node const* note, ExportTemplate const* exportTemplate) const override;
};

}  // namespace plx
