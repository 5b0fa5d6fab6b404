#pragma once

// The predicate codes, tests mostly met inside "if". "not(test)" negates a test parsed from its
// argument; "equal", "isinside", "isdescendedfrom", "contains", "beginswith" and "endswith"
// compare the values of their argument fragments; "exists" asks for children, basic links, a
// designated note or a boolean attribute. Written into a page they answer " true " or " false ",
// except "exists", which writes "true" or nothing.

#include <string>

#include "export/MarkupNodeRelative.h"
#include "export/MarkupWithArgumentList.h"

namespace plx {

// A code whose argument text is one test, parsed as literal runs and codes.
class MarkupPredicate : public MarkupExportElement {
public:
    MarkupPredicate(std::string name, std::string argumentText);
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "not(test)": false without a test.
class MarkupNot : public MarkupPredicate {
public:
    using MarkupPredicate::MarkupPredicate;
    ~MarkupNot() override;
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "equal(a, b)": the two values, one pair of quotes trimmed from each, are the same bytes.
class MarkupEqual : public MarkupWithArgumentList {
public:
    using MarkupWithArgumentList::MarkupWithArgumentList;
    ~MarkupEqual() override;
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "isinside(container)": some direct child of the container stands for the note.
class MarkupIsInside : public MarkupWithArgumentList {
public:
    using MarkupWithArgumentList::MarkupWithArgumentList;
    ~MarkupIsInside() override;
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "isdescendedfrom(ancestor)": the note, or what it stands for, lies at or below the ancestor or
// what the ancestor stands for.
class MarkupIsDescendedFrom : public MarkupWithArgumentList {
public:
    using MarkupWithArgumentList::MarkupWithArgumentList;
    ~MarkupIsDescendedFrom() override;
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "contains(text, pattern)": the regular expression matches somewhere in the text. A pattern that
// does not compile, or a search past the library's limits, is false; the export goes on.
class MarkupContains : public MarkupWithArgumentList {
public:
    using MarkupWithArgumentList::MarkupWithArgumentList;
    ~MarkupContains() override;
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "beginswith(text, prefix)", bytes compared exactly, quotes included.
class MarkupBeginsWith : public MarkupWithArgumentList {
public:
    using MarkupWithArgumentList::MarkupWithArgumentList;
    ~MarkupBeginsWith() override;
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "endswith(text, suffix)", bytes compared exactly, quotes included.
class MarkupEndsWith : public MarkupWithArgumentList {
public:
    using MarkupWithArgumentList::MarkupWithArgumentList;
    ~MarkupEndsWith() override;
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
};

// "exists(childlinks | basiclinks | inboundlinks | designator | attribute)".
class MarkupExists : public MarkupNodeRelative {
public:
    using MarkupNodeRelative::MarkupNodeRelative;
    ~MarkupExists() override;
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
    // "true" when there is a note and the test holds; otherwise nothing.
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
};

}  // namespace plx
