#pragma once
// Menus by handle: items by position and by caption, grey and check, sub-menus. A menu is
// mirrored into a QMenu when it is shown (qtmenu.h). Captions are Windows-1252.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace plat {

enum : std::uint32_t {
    MF_BYCOMMAND = 0x0000,
    MF_STRING = 0x0000,
    MF_ENABLED = 0x0000,
    MF_UNCHECKED = 0x0000,
    MF_GRAYED = 0x0001,
    MF_DISABLED = 0x0002,
    MF_CHECKED = 0x0008,
    MF_POPUP = 0x0010,
    MF_BYPOSITION = 0x0400,
    MF_SEPARATOR = 0x0800,
};

constexpr std::uint32_t kMenuError = 0xFFFFFFFFu;

Hmenu createMenu();
Hmenu createPopupMenu();
bool isMenu(Hmenu menu);
// Destroys the menu and its sub-menus.
bool destroyMenu(Hmenu menu);

// With MF_POPUP, idOrSubMenu is the handle of the sub-menu, which then belongs to this menu.
bool appendMenu(Hmenu menu, std::uint32_t flags, std::uintptr_t idOrSubMenu, std::string_view caption);
// Inserts before the item at that position (position -1 or past the end: appends).
bool insertMenu(Hmenu menu, int position, std::uint32_t flags, std::uintptr_t idOrSubMenu,
                std::string_view caption);
// Item by command (searched in sub-menus too) or, with MF_BYPOSITION, by position.
// deleteMenu destroys a sub-menu it removes; removeMenu leaves it alive.
bool deleteMenu(Hmenu menu, std::uint32_t item, std::uint32_t flags);
bool removeMenu(Hmenu menu, std::uint32_t item, std::uint32_t flags);
bool modifyMenuCaption(Hmenu menu, std::uint32_t item, std::uint32_t flags, std::string_view caption);

// -1 for a handle that is not a menu.
int getMenuItemCount(Hmenu menu);
// kMenuError for a sub-menu item or a bad position.
std::uint32_t getMenuItemID(Hmenu menu, int position);
Hmenu getSubMenu(Hmenu menu, int position);
// Empty when the item does not exist.
std::string getMenuString(Hmenu menu, std::uint32_t item, std::uint32_t flags);
// MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR bits, or kMenuError.
std::uint32_t getMenuState(Hmenu menu, std::uint32_t item, std::uint32_t flags);
// Both return the former state bits (MF_GRAYED|MF_DISABLED, resp. MF_CHECKED), or -1.
int enableMenuItem(Hmenu menu, std::uint32_t item, std::uint32_t flags);
int checkMenuItem(Hmenu menu, std::uint32_t item, std::uint32_t flags);

}  // namespace plat
