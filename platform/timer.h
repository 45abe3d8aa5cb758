#pragma once
// Timers by (window, id), any 32-bit id. A tick posts one WM_TIMER (wParam = id) unless one
// for the same timer is already waiting; killing a timer drops its waiting tick.
#include <cstdint>

#include "platform/types.h"

namespace plat {

// Sets or resets the timer; false for a handle that is not a window.
bool setTimer(Hwnd hwnd, std::uint32_t id, std::uint32_t intervalMs);
bool killTimer(Hwnd hwnd, std::uint32_t id);
bool timerExists(Hwnd hwnd, std::uint32_t id);

// Milliseconds since an arbitrary start, as the platform's tick count.
std::uint32_t tickCount();

// Tests run a manual clock: time moves only by advanceClock, which posts the ticks that fell
// due; nothing ever waits for real time.
void useManualClock(bool manual);
void advanceClock(std::uint32_t ms);

// Blocks the calling thread for ms milliseconds, handling nothing meanwhile. Under the manual
// clock it advances the clock by ms instead (posting the ticks that fall due) and returns at once.
void pauseMs(std::uint32_t ms);

}  // namespace plat
