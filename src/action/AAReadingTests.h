#pragma once

// The reading mode's tests: guard(field) asks whether a guard field of the note's text lets the
// reader's chosen word through; visited(path) and unvisited(path) ask whether the reader has
// been to a note ("destination" of the link being followed, else "this" note, when the path is
// empty or 0).

#include <memory>

#include "action/AAUnaryOperator.h"

namespace plx {

class AAGuardField : public AAUnaryOperator {
public:
    static constexpr int kCode = 151;
    explicit AAGuardField(std::unique_ptr<AAValue> argument);
    // Reads the argument's source text, not its value: the field is written as it stands.
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

class AAVisited : public AAUnaryOperator {
public:
    static constexpr int kCode = 152;
    explicit AAVisited(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;

protected:
    AAVisited(int code, std::unique_ptr<AAValue> argument);
};

class AAUnvisited : public AAVisited {
public:
    static constexpr int kCode = 153;
    explicit AAUnvisited(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
};

}  // namespace plx
