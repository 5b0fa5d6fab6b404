/*
 * Draws come from a generator that each thread creates, randomly seeded, on its first call to
 * Engine(), so no lock is needed.
 */
#include "foundation/ThreadRandom.h"

#include <random>

namespace plx::ThreadRandom {

namespace {

std::mt19937& Engine() {
    thread_local std::mt19937 engine{std::random_device{}()};
    return engine;
}

}  // namespace

void Seed(uint32_t seed) { Engine().seed(seed); }

double Fraction() { return std::uniform_real_distribution<double>(0.0, 1.0)(Engine()); }

int Below(int n) {
    if (n <= 0) return 0;
    // Both bounds are inclusive, hence n - 1.
    return std::uniform_int_distribution<int>(0, n - 1)(Engine());
}

}  // namespace plx::ThreadRandom
