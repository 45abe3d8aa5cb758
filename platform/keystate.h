#pragma once
// The key state, kept twice as the system keeps it. The asynchronous state follows the keyboard as
// the translated input tells it. The key state a handler reads (getKeyState, keyIsDown) is the
// keyboard as it was when the input message it handles came: each key or mouse message carries
// it through the queue and sets it as it leaves, so keys typed behind it do not change it.
// Tests set both directly.
#include <bitset>
#include <cstdint>

namespace plat {

// 0x8000 while the key is down (the state is then above 255); 0 for a key up or unknown.
std::uint16_t getAsyncKeyState(std::uint32_t vk);
std::uint16_t getKeyState(std::uint32_t vk);
// By getKeyState.
bool keyIsDown(std::uint32_t vk);
// The keyboard as it is now, asked of the system or set by a test: both states, over the states
// the input still waiting carries.
void setAsyncKeyState(std::uint32_t vk, bool down);
// Every key up, so: a window that loses the keyboard does not see the releases.
void releaseAllKeys();

// The asynchronous state only, from an input event: the key state follows once its message
// leaves the queue.
void noteAsyncKeyState(std::uint32_t vk, bool down);
// Follows a key message the layer posts: down for WM_KEYDOWN and WM_SYSKEYDOWN, up for
// WM_KEYUP and WM_SYSKEYUP; any other message changes nothing.
void noteKeyMessage(std::uint32_t message, std::uintptr_t vk);

// What an input message carries: the asynchronous state when it was posted, numbered so that a
// message taken out of order never brings back an older state.
struct KeyboardState {
    std::bitset<256> down;
    std::uint64_t order = 0;
};
KeyboardState asyncKeyboardState();
// Its message leaves the queue: the key state becomes the one it carries, unless a later one
// has left already.
void keyboardStateReached(const KeyboardState& state);

}  // namespace plat
