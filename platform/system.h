#pragma once
// Clock, random generator, beep.
#include <cstdint>
#include <functional>
#include <optional>

namespace plat {

// Milliseconds elapsed since local midnight.
std::uint32_t millisecondsOfDay();

// The pseudo-random generator: a 32-bit linear congruence, seeded from the clock by randomize.
void randomize();
void setRandomSeed(std::uint32_t seed);
std::uint32_t randomSeed();
// 0 <= result < range (0 for a range of 0).
std::uint32_t randomInt(std::uint32_t range);
// 0 <= result < 1.
double randomReal();
// For tests: while set, each draw takes this 32-bit value in place of the generator's (0 gives
// the low end of every range, 0xFFFFFFFF its high end), so that a test can see both ends.
void setForcedRandomDraw(std::optional<std::uint32_t> draw);

// The error beep (the sound of a stop-sign message). Tests may watch it.
void errorBeep();
void setBeepObserver(std::function<void()> observer);

}  // namespace plat
