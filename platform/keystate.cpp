// The key state: one pair of tables for the process, as the system keeps it.
#include "platform/keystate.h"

#include "platform/types.h"

namespace plat {

namespace {

struct Tables {
    std::bitset<256> async;
    std::bitset<256> sync;  // as the input being handled found it
    std::uint64_t issued = 0;    // of the last state handed to a message
    std::uint64_t reached = 0;   // of the last one that left the queue
};

Tables& tables() {
    static Tables t;
    return t;
}

std::uint16_t stateIn(const std::bitset<256>& t, std::uint32_t vk) {
    return vk < 256 && t[vk] ? std::uint16_t{0x8000} : std::uint16_t{0};
}

}  // namespace

std::uint16_t getAsyncKeyState(std::uint32_t vk) { return stateIn(tables().async, vk); }

std::uint16_t getKeyState(std::uint32_t vk) { return stateIn(tables().sync, vk); }

bool keyIsDown(std::uint32_t vk) { return getKeyState(vk) != 0; }

void setAsyncKeyState(std::uint32_t vk, bool down) {
    if (vk >= 256) return;
    Tables& t = tables();
    t.async[vk] = t.sync[vk] = down;
    t.reached = t.issued;
}

void releaseAllKeys() {
    Tables& t = tables();
    t.async.reset();
    t.sync.reset();
    t.reached = t.issued;
}

void noteAsyncKeyState(std::uint32_t vk, bool down) {
    if (vk < 256) tables().async[vk] = down;
}

void noteKeyMessage(std::uint32_t message, std::uintptr_t vk) {
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) noteAsyncKeyState(static_cast<std::uint32_t>(vk), true);
    else if (message == WM_KEYUP || message == WM_SYSKEYUP) noteAsyncKeyState(static_cast<std::uint32_t>(vk), false);
}

KeyboardState asyncKeyboardState() { return {tables().async, ++tables().issued}; }

void keyboardStateReached(const KeyboardState& state) {
    Tables& t = tables();
    if (state.order <= t.reached) return;
    t.reached = state.order;
    t.sync = state.down;
}

}  // namespace plat
