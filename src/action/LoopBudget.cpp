/*
 * Keeps one step count per thread: the outermost object resets and closes it, inner ones only add.
 */
#include "action/LoopBudget.h"

namespace plx {
namespace {

thread_local bool open = false;
thread_local long steps = 0;

}  // namespace

LoopBudget::LoopBudget() : owner_(!open) {
    if (!owner_) return;
    open = true;
    steps = 0;
}

LoopBudget::~LoopBudget() {
    if (owner_) open = false;
}

bool LoopBudget::Step() { return ++steps <= kMaxSteps; }

}  // namespace plx
