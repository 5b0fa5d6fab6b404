#pragma once

// Bounds the work of loops nested inside one another on this thread: each loops and the walks of
// aggregates over their groups. Texts come from documents, and loops nested in loops multiply
// (an each over two items nested a hundred deep would run for ever): the outermost loop opens a
// budget, the loops inside it share it, and once kMaxSteps steps have been taken every loop of
// the nest stops early. Loops that follow one another each get a budget of their own.

namespace plx {

class LoopBudget {
public:
    static constexpr long kMaxSteps = 5'000'000;

    LoopBudget();
    ~LoopBudget();
    LoopBudget(LoopBudget const&) = delete;
    LoopBudget& operator=(LoopBudget const&) = delete;

    // Counts one step; false once the nest has used up its budget.
    bool Step();

private:
    bool owner_;
};

}  // namespace plx
