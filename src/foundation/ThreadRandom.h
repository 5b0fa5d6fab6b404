#pragma once

// Pseudo-random draws, one generator per thread, so exports on different threads never share
// state (as the C library's rand does). Each generator starts from a random seed; tests seed the
// generator of the thread they run on.

#include <cstdint>

namespace plx::ThreadRandom {

// Restarts the calling thread's generator from seed.
void Seed(uint32_t seed);
// A uniform draw in [0, 1).
double Fraction();
// A uniform whole number in [0, n); 0 when n is 0 or less.
int Below(int n);

}  // namespace plx::ThreadRandom
