#pragma once

// The one-argument mathematical functions: log, sqrt, abs, sin, cos, tan, atan, exp, radians,
// degrees, round, floor, ceil and rand. The argument is read as a number from the start of its
// text (0 when it does not begin with one; "true" is 0 here); the result is written with six
// significant digits. Not-a-number and the infinities pass through as "nan", "inf" and "-inf".
// Without an argument the result is the empty text.

#include <memory>
#include <string>

#include "action/AAUnaryOperator.h"

namespace plx {

class AANumFun : public AAUnaryOperator {
public:
    // code: the node code whose catalogue row gives the parser's priority.
    AANumFun(std::string name, int code, std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
    virtual double Compute(double x) = 0;
};

class AALog : public AANumFun {
public:
    explicit AALog(std::unique_ptr<AAValue> argument);
    double Compute(double x) override;
};

class AASqrt : public AANumFun {
public:
    explicit AASqrt(std::unique_ptr<AAValue> argument);
    double Compute(double x) override;
};

class AAAbs : public AANumFun {
public:
    explicit AAAbs(std::unique_ptr<AAValue> argument);
    double Compute(double x) override;
};

class AASin : public AANumFun {
public:
    explicit AASin(std::unique_ptr<AAValue> argument);
    double Compute(double x) override;
};

class AACos : public AANumFun {
public:
    explicit AACos(std::unique_ptr<AAValue> argument);
    double Compute(double x) override;
};

class AATan : public AANumFun {
public:
    explicit AATan(std::unique_ptr<AAValue> argument);
    double Compute(double x) override;
};

class AAArcTan : public AANumFun {
public:
    explicit AAArcTan(std::unique_ptr<AAValue> argument);
    double Compute(double x) override;
};

class AAExp : public AANumFun {
public:
    explicit AAExp(std::unique_ptr<AAValue> argument);
    double Compute(double x) override;
};

class AARadians : public AANumFun {
public:
    explicit AARadians(std::unique_ptr<AAValue> argument);
    double Compute(double x) override;
};

class AADegrees : public AANumFun {
public:
    explicit AADegrees(std::unique_ptr<AAValue> argument);
    double Compute(double x) override;
};

// Halves away from zero.
class AARound : public AANumFun {
public:
    explicit AARound(std::unique_ptr<AAValue> argument);
    double Compute(double x) override;
};

class AAFloor : public AANumFun {
public:
    explicit AAFloor(std::unique_ptr<AAValue> argument);
    double Compute(double x) override;
};

class AACeil : public AANumFun {
public:
    explicit AACeil(std::unique_ptr<AAValue> argument);
    double Compute(double x) override;
};

// A number from 0 to 1 whatever the argument, from one generator for the whole process, seeded
// once from the system's entropy and drawn under a lock, so any thread may ask.
class AARand : public AANumFun {
public:
    explicit AARand(std::unique_ptr<AAValue> argument);
    double Compute(double x) override;
    // The next draw: a whole number from 0 to 2147483647 divided by 2147483647.
    static double Draw();
};

}  // namespace plx
