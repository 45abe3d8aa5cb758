#pragma once
// A pop-up menu tracked at a screen point for an owner window. The choice is posted to the
// owner as WM_COMMAND (wParam the item's id), so that the caller takes it from the queue once
// the menu has closed. A responder that tests replace answers in place of the user.
#include <cstdint>
#include <functional>

#include "platform/menu.h"
#include "platform/types.h"

namespace plat {

enum : std::uint32_t {
    TPM_LEFTALIGN = 0x0000,
    TPM_RIGHTALIGN = 0x0008,
    TPM_TOPALIGN = 0x0000,
    TPM_BOTTOMALIGN = 0x0020,
};

struct PopupMenuRequest {
    Hmenu menu;
    Hwnd owner;
    Point point;  // screen coordinates
    std::uint32_t flags;
};
// The id of the item chosen, 0 when the menu is dismissed.
using PopupMenuResponder = std::function<std::uint32_t(const PopupMenuRequest&)>;

// Installs a responder (empty: none) and gives back the former one.
PopupMenuResponder setPopupMenuResponder(PopupMenuResponder responder);

// Runs the menu (mirrored into a QMenu) with its corner given by the flags at the point, kept
// on the screen; returns the id chosen, 0 when dismissed, when the handle is not a menu or when
// there is no application to show it. A chosen id is posted to the owner as WM_COMMAND.
std::uint32_t trackPopupMenu(Hmenu menu, std::uint32_t flags, Point point, Hwnd owner);

// The cursor's screen position where the screen is a real one; false without a GUI
// application or on the offscreen platform, where the position means nothing.
bool cursorPosOnScreen(Point& p);

}  // namespace plat
