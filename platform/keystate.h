#pragma once
// The asynchronous state of every virtual key, kept from the translated input: what a handler
// reads to know whether Ctrl, Shift, Alt or any key is held as it runs. Tests set it directly.
#include <cstdint>

namespace plat {

// 0x8000 while the key is down (the state is then above 255); 0 for a key up or unknown.
std::uint16_t getAsyncKeyState(std::uint32_t vk);
bool keyIsDown(std::uint32_t vk);
void setAsyncKeyState(std::uint32_t vk, bool down);
// Every key up: a window that loses the keyboard does not see the releases.
void releaseAllKeys();
// Follows a key message the layer posts: down for WM_KEYDOWN and WM_SYSKEYDOWN, up for
// WM_KEYUP and WM_SYSKEYUP; any other message changes nothing.
void noteKeyMessage(std::uint32_t message, std::uintptr_t vk);

}  // namespace plat
