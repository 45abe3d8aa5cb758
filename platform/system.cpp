/*
 * Reads the local clock, draws pseudo-random numbers and sounds the error beep. Both random
 * functions take their bits from one state, graine, which a seed replaces and each draw advances;
 * a forced draw hides that state without stopping it.
 */
#include "platform/system.h"

#include <QApplication>
#include <chrono>
#include <ctime>

#include "platform/timer.h"

namespace plat {

namespace {

std::uint32_t graine = 0;
std::optional<std::uint32_t> tirageForce;

// The next 32-bit draw; the generator moves on even when the draw is forced.
std::uint32_t tirage() {
    graine = graine * 134775813u + 1u;
    return tirageForce ? *tirageForce : graine;
}

std::function<void()> observateurBip;

}  // namespace

std::uint32_t millisecondsOfDay() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return static_cast<std::uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 + ms);
}

void randomize() { graine = millisecondsOfDay() ^ (tickCount() * 2654435761u); }

void setRandomSeed(std::uint32_t seed) { graine = seed; }

std::uint32_t randomSeed() { return graine; }

void setForcedRandomDraw(std::optional<std::uint32_t> draw) { tirageForce = draw; }

std::uint32_t randomInt(std::uint32_t range) {
    // The high half of the 64-bit product scales the draw: range 6 with draw 0x80000000 gives 3,
    // and with 0xFFFFFFFF gives 5.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(tirage()) * range) >> 32);
}

double randomReal() { return static_cast<double>(tirage()) / 4294967296.0; }

void errorBeep() {
    if (observateurBip) observateurBip();
    // Only a widgets application beeps; with another kind, or none, the cast gives null.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

void setBeepObserver(std::function<void()> observer) { observateurBip = std::move(observer); }

}  // namespace plat
