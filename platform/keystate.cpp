// The asynchronous key state: one table for the process, as the system keeps it.
#include "platform/keystate.h"

#include <array>

#include "platform/types.h"

namespace plat {

namespace {

std::array<bool, 256>& etats() {
    static std::array<bool, 256> t{};
    return t;
}

}  // namespace

std::uint16_t getAsyncKeyState(std::uint32_t vk) {
    return keyIsDown(vk) ? std::uint16_t{0x8000} : std::uint16_t{0};
}

bool keyIsDown(std::uint32_t vk) { return vk < 256 && etats()[vk]; }

void setAsyncKeyState(std::uint32_t vk, bool down) {
    if (vk < 256) etats()[vk] = down;
}

void releaseAllKeys() { etats().fill(false); }

void noteKeyMessage(std::uint32_t message, std::uintptr_t vk) {
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) setAsyncKeyState(static_cast<std::uint32_t>(vk), true);
    else if (message == WM_KEYUP || message == WM_SYSKEYUP) setAsyncKeyState(static_cast<std::uint32_t>(vk), false);
}

}  // namespace plat
