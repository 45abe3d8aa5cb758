#pragma once
// Basic types and message numbers of the platform layer.
#include <cstdint>

namespace plat {

using Hwnd = std::uintptr_t;
using Hmenu = std::uintptr_t;
using HGlobal = std::uintptr_t;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;
using Atom = std::uint16_t;

struct Point {
    std::int32_t x;
    std::int32_t y;
    bool operator==(const Point&) const = default;
};

struct Rect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

struct Msg {
    Hwnd hwnd;
    std::uint32_t message;
    WParam wParam;
    LParam lParam;
    std::uint32_t time;
};

// Window messages, with the numbers that hosts and stored data rely on.
enum : std::uint32_t {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_ERASEBKGND = 0x0014,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_SYSCHAR = 0x0106,
    WM_COMMAND = 0x0111,
    WM_TIMER = 0x0113,
    WM_MOUSEFIRST = 0x0200,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MBUTTONDBLCLK = 0x0209,
    WM_MOUSEWHEEL = 0x020A,
    WM_MOUSELAST = 0x020A,
    WM_CAPTURECHANGED = 0x0215,
    WM_KEYFIRST = 0x0100,
    WM_KEYLAST = 0x0109,
    WM_USER = 0x0400,
};

// wParam of WM_ACTIVATE and WM_SIZE.
enum : std::uint32_t {
    WA_INACTIVE = 0,
    WA_ACTIVE = 1,
    SIZE_RESTORED = 0,
};

// Modifier and button bits of mouse messages' wParam.
enum : std::uint32_t {
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010,
};

// Packs two 16-bit values as mouse messages carry coordinates.
constexpr LParam makeLParam(std::int32_t lo, std::int32_t hi) {
    return static_cast<LParam>(static_cast<std::int32_t>(
        (static_cast<std::uint32_t>(hi) << 16) | (static_cast<std::uint32_t>(lo) & 0xFFFFu)));
}
constexpr std::int16_t loWord(LParam l) { return static_cast<std::int16_t>(l & 0xFFFF); }
constexpr std::int16_t hiWord(LParam l) { return static_cast<std::int16_t>((l >> 16) & 0xFFFF); }

}  // namespace plat
