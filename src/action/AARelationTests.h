#pragma once

// Where a note stands relative to another: below it in the outline (descendedFrom), holding it
// as a child (contains), inside it or on it as an adornment (inside), how deep it is indented,
// and whether its text holds a word. Aliases count as the notes they stand for. The answers are
// the truth texts; a missing note, argument or word index gives false.

#include <memory>

#include "action/AAUnaryWithTarget.h"

namespace plx {

class AADescendedFrom : public AAUnaryWithTarget {
public:
    static constexpr int kCode = 62;
    explicit AADescendedFrom(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
    // Whether the note (or an alias of it) lies anywhere inside the ancestor. Walks the subtree
    // without recursion, so that deep outlines cannot exhaust the stack.
    virtual bool CheckDescent(Node const* note, Node const* ancestor) const;
};

class AAContains : public AAUnaryWithTarget {
public:
    static constexpr int kCode = 63;
    explicit AAContains(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

class AAInside : public AAUnaryWithTarget {
public:
    static constexpr int kCode = 64;
    explicit AAInside(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
    // Both on the same map, the note no adornment, and their map rectangles overlap.
    virtual bool OnAdornment(Node const* note, Node const* adornment) const;
};

// indented(n[, path]): the note lies n levels below the named note (its children are 1), or,
// without one, n levels below the top of the outline (top-level notes are 0).
class AAIndented : public AAUnaryOperator {
public:
    static constexpr int kCode = 60;
    explicit AAIndented(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
};

class AAWord : public AAUnaryOperator {
public:
    static constexpr int kCode = 65;
    explicit AAWord(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

}  // namespace plx
