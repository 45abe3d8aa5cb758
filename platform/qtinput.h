#pragma once
// Qt key and mouse events as the layer's messages: virtual keys and characters as the platform's
// keyboard translation makes them, mouse messages with their MK_ flags and signed 16-bit client
// coordinates. Widget windows post what these give through the layer's queue.
#include <QKeyEvent>
#include <QMouseEvent>
#include <optional>
#include <vector>

#include "platform/keys.h"
#include "platform/types.h"

namespace plat {

struct InputMessage {
    std::uint32_t message;
    WParam wParam;
    LParam lParam;
    bool operator==(const InputMessage&) const = default;
};

// The virtual key of a Qt key (keypad keys have their own); 0 for a key that has none.
std::uint32_t virtualKey(int qtKey, Qt::KeyboardModifiers modifiers);
// The same, where the event's native codes are XKB's keycode and key symbol (0 for none): the
// digit row gives '0' to '9' by its place, whatever the layout types there.
std::uint32_t virtualKey(int qtKey, Qt::KeyboardModifiers modifiers, std::uint32_t xkbKeycode, std::uint32_t keysym);
// The virtual key of a key event, with its native codes on the platforms that give XKB's.
std::uint32_t virtualKey(const QKeyEvent& event);
// The character a key press types (Windows-1252), if it types one: Ctrl+A to Ctrl+Z give 1 to 26,
// Enter 13, Escape 27, Tab 9, Backspace 8; arrows, function and modifier keys give none.
std::optional<std::uint8_t> typedCharacter(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

// WM_KEYDOWN and WM_CHAR, or with Alt and no Ctrl WM_SYSKEYDOWN and WM_SYSCHAR.
std::vector<InputMessage> keyPressMessages(const QKeyEvent& event);
// WM_KEYUP, or WM_SYSKEYUP.
std::vector<InputMessage> keyReleaseMessages(const QKeyEvent& event);

// Shift, Ctrl and Alt as an input event reports them, in the asynchronous key state: a release
// the window did not see (the keyboard was elsewhere) does not leave a modifier held. The event's
// messages carry it to the key state (postInput).
void noteEventModifiers(Qt::KeyboardModifiers modifiers);
// Shift, Ctrl and Alt as the keyboard holds them now, asked when a window gains the focus: in
// both key states.
void noteModifiers(Qt::KeyboardModifiers modifiers);

WParam mouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// The message of a press, release, double click or move at a client position; none for the
// buttons that have no message.
std::optional<InputMessage> mouseMessage(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
                                         Qt::KeyboardModifiers modifiers, Point client);

}  // namespace plat
