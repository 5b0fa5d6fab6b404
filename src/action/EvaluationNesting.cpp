/*
 * Keeps one count per thread; the 65th evaluation inside the others is the first refused.
 */
#include "action/EvaluationNesting.h"

namespace plx {
namespace {

thread_local int depth = 0;

}  // namespace

EvaluationNesting::EvaluationNesting() { ++depth; }

EvaluationNesting::~EvaluationNesting() { --depth; }

bool EvaluationNesting::TooDeep() const { return depth > kMax; }

}  // namespace plx
