/*
 * The base class evaluates the argument, reads it as a double, passes it to the subclass's Compute
 * and writes the result. A subclass therefore supplies just a name, a catalogue code and a
 * formula, and leaves special values such as not-a-number to the writing step. The functions keep
 * no state except rand, whose generator is shared by the whole process.
 */
#include "action/AANumFun.h"

#include <cmath>
#include <random>

#include "action/ActionCatalogue.h"
#include "action/NumberWriting.h"
#include "attributes/AttributeType.h"
#include "platform/core/Mutex.h"

namespace plx {
namespace {

constexpr double kPi = 3.141592653589793;
// Both the largest draw and the divisor, so 0 and 1 themselves can come out.
constexpr int kRandMax = 2147483647;

}  // namespace

AANumFun::AANumFun(std::string name, int code, std::unique_ptr<AAValue> argument)
    : AAUnaryOperator(std::move(name), std::move(argument), catalogue::PriorityOf(code)) {}

std::string AANumFun::Value(Node* note, MatchList& context) {
    if (!GetArgument()) return kFalse;
    // Goes through the text rather than the argument's GetDouble, so every type of argument is
    // read by the same rule. Further arguments in the chain are not evaluated.
    double const x = ReadDouble(GetArgument()->Value(note, context));
    return FunctionNumberText(Compute(x));
}

int AANumFun::ResultType(Node*, MatchList&) const { return AttributeType::kNumber; }

AALog::AALog(std::unique_ptr<AAValue> argument) : AANumFun("log", 71, std::move(argument)) {}
// The natural logarithm: 100 gives about 4.60517, 0 gives minus infinity and a negative number
// gives not-a-number.
double AALog::Compute(double x) { return std::log(x); }

AASqrt::AASqrt(std::unique_ptr<AAValue> argument) : AANumFun("sqrt", 72, std::move(argument)) {}
// A negative argument gives not-a-number.
double AASqrt::Compute(double x) { return std::sqrt(x); }

AAAbs::AAAbs(std::unique_ptr<AAValue> argument) : AANumFun("abs", 73, std::move(argument)) {}
double AAAbs::Compute(double x) { return std::fabs(x); }

AASin::AASin(std::unique_ptr<AAValue> argument) : AANumFun("sin", 74, std::move(argument)) {}
// The angle is in radians, as for cos and tan; degrees must pass through radians() first.
double AASin::Compute(double x) { return std::sin(x); }

AACos::AACos(std::unique_ptr<AAValue> argument) : AANumFun("cos", 75, std::move(argument)) {}
double AACos::Compute(double x) { return std::cos(x); }

AATan::AATan(std::unique_ptr<AAValue> argument) : AANumFun("tan", 76, std::move(argument)) {}
double AATan::Compute(double x) { return std::tan(x); }

AAArcTan::AAArcTan(std::unique_ptr<AAValue> argument) : AANumFun("atan", 77, std::move(argument)) {}
// Answers in radians, between -pi/2 and pi/2: 1 gives about 0.785398.
double AAArcTan::Compute(double x) { return std::atan(x); }

AAExp::AAExp(std::unique_ptr<AAValue> argument) : AANumFun("exp", 80, std::move(argument)) {}
// Arguments above about 709.78 overflow a double and give infinity.
double AAExp::Compute(double x) { return std::exp(x); }

AARadians::AARadians(std::unique_ptr<AAValue> argument)
    : AANumFun("radians", 78, std::move(argument)) {}
double AARadians::Compute(double x) { return x * kPi / 180.0; }

AADegrees::AADegrees(std::unique_ptr<AAValue> argument)
    : AANumFun("degrees", 79, std::move(argument)) {}
double AADegrees::Compute(double x) { return x * 180.0 / kPi; }

AARound::AARound(std::unique_ptr<AAValue> argument) : AANumFun("round", 81, std::move(argument)) {}
// 2.5 gives 3 and -2.5 gives -3.
double AARound::Compute(double x) { return std::round(x); }

AAFloor::AAFloor(std::unique_ptr<AAValue> argument) : AANumFun("floor", 82, std::move(argument)) {}
// Rounds toward minus infinity, so -1.5 gives -2, where ceil gives -1.
double AAFloor::Compute(double x) { return std::floor(x); }

AACeil::AACeil(std::unique_ptr<AAValue> argument) : AANumFun("ceil", 83, std::move(argument)) {}
double AACeil::Compute(double x) { return std::ceil(x); }

AARand::AARand(std::unique_ptr<AAValue> argument) : AANumFun("rand", 84, std::move(argument)) {}
// Value has already evaluated the argument by now, so it must be present although its number is
// unused.
double AARand::Compute(double) { return Draw(); }

namespace {

// One generator for every thread that evaluates rand().
struct RandomSource {
    platform::Mutex mutex{platform::LockRank::kLeaf, "rand generator"};
    // Each draw changes the generator's state, so it may be touched only with the mutex held.
    std::mt19937 generator PLX_GUARDED_BY(mutex){std::random_device{}()};
};

}  // namespace

double AARand::Draw() {
    // Built at the first call; C++ makes this initialisation happen once even when several threads
    // arrive together.
    static RandomSource source;
    // Local to the call, which leaves the generator as the one thing the lock must cover.
    std::uniform_int_distribution<int> draw(0, kRandMax);
    platform::MutexLock lock(source.mutex);
    return static_cast<double>(draw(source.generator)) / kRandMax;
}

}  // namespace plx
