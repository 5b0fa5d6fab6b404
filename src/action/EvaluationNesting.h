#pragma once

// Counts the evaluations running inside one another on this thread: an expression whose value
// reads an attribute computed from another expression (a display expression that reads
// $DisplayName), or a path that is itself an expression. Texts come from documents, so the
// depth is bounded: an evaluation started deeper than kMax gives the empty text instead of
// exhausting the stack.

namespace plx {

class EvaluationNesting {
public:
    static constexpr int kMax = 64;

    EvaluationNesting();
    ~EvaluationNesting();
    EvaluationNesting(EvaluationNesting const&) = delete;
    EvaluationNesting& operator=(EvaluationNesting const&) = delete;

    // This evaluation lies deeper than the bound and must not run.
    bool TooDeep() const;
};

}  // namespace plx
