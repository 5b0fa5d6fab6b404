#pragma once

// Where a note stands among the children of another: first(path[, n]) and last(path[, n]) ask
// whether the note (or the note an alias stands for) is among the first or last n children of
// the note the path names; similarTo(path[, n]) whether it is among the n notes whose words are
// most like that note's. n is 1 unless given; below 1 nothing qualifies.

#include <memory>

#include "action/AAUnaryWithTarget.h"

namespace plx {

class AAFirst : public AAUnaryWithTarget {
public:
    static constexpr int kCode = 49;
    explicit AAFirst(std::unique_ptr<AAValue> argument);

    std::string Value(Node* note, MatchList& context) override;
    virtual bool Test(Node const* note, Node const* target, int count) const;

protected:
    AAFirst(int code, std::unique_ptr<AAValue> argument);

private:
    int count_ = 1;
};

class AALast : public AAFirst {
public:
    static constexpr int kCode = 50;
    explicit AALast(std::unique_ptr<AAValue> argument);
    bool Test(Node const* note, Node const* target, int count) const override;
};

class AASimilar : public AAFirst {
public:
    static constexpr int kCode = 51;
    explicit AASimilar(std::unique_ptr<AAValue> argument);
    bool Test(Node const* note, Node const* target, int count) const override;
};

}  // namespace plx
