/*
 * Keeps a table of menus keyed by handle and edits their item lists. A call turns its handle into
 * the stored data through menuData; calls that name an item go through trouve, which also gives
 * the menu that holds it, possibly a nested one. Sub-menus are entries of the same table, linked
 * from their parent item by handle alone, so destroying a parent has to walk down to them. Nothing
 * here locks the shared table.
 */
#include "platform/menu.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/menustore.h"

namespace plat {

namespace detail {

// Allocated on first use and never destroyed, so menu calls made during static destruction still
// find the table.
MenuStore& menus() {
    static MenuStore* m = new MenuStore;
    return *m;
}

// The pointer stays valid while other menus come and go, because the table holds each MenuData
// through a unique_ptr; it dies with its own menu.
MenuData* menuData(Hmenu menu) {
    auto& l = menus().live;
    auto it = l.find(menu);
    return it == l.end() ? nullptr : it->second.get();
}

}  // namespace detail

using detail::MenuData;
using detail::MenuItem;
using detail::menuData;
using detail::menus;

namespace {

// Handles start at 0x20000 and step by 0x10, so the second menu gets 0x20010. The counter is not
// moved back on destruction, so a stale handle does not come to name a newer menu.
Hmenu nouveau(bool popup) {
    auto& s = menus();
    const Hmenu h = s.next;
    s.next += 0x10;
    auto d = std::make_unique<MenuData>();
    d->popup = popup;
    s.live.emplace(h, std::move(d));
    return h;
}

// The menu and position of an item, by command (depth first) or by position.
bool trouve(Hmenu menu, std::uint32_t item, std::uint32_t flags, MenuData*& owner, std::size_t& pos) {
    MenuData* d = menuData(menu);
    if (!d) return false;
    // A position counts in the given menu only; sub-menus are not entered. The outputs are written
    // only when the result is true.
    if (flags & MF_BYPOSITION) {
        if (item >= d->items.size()) return false;
        owner = d;
        pos = item;
        return true;
    }
    // This menu's own items are all tried before any sub-menu, so a direct item wins over a nested
    // one with the same id. Sub-menu items and separators are skipped, which leaves them reachable
    // by position only.
    for (std::size_t i = 0; i < d->items.size(); ++i) {
        const MenuItem& it = d->items[i];
        if (it.subMenu == 0 && !(it.flags & MF_SEPARATOR) && it.id == item) {
            owner = d;
            pos = i;
            return true;
        }
    }
    for (std::size_t i = 0; i < d->items.size(); ++i)
        if (d->items[i].subMenu && trouve(d->items[i].subMenu, item, flags, owner, pos)) return true;
    return false;
}

MenuItem faitItem(std::uint32_t flags, std::uintptr_t idOrSubMenu, std::string_view caption) {
    MenuItem it;
    // MF_POPUP is not stored: a non-zero subMenu stands for it, and getMenuState adds the bit
    // back.
    it.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR);
    it.caption = (flags & MF_SEPARATOR) ? std::string() : std::string(caption);
    if (flags & MF_POPUP)
        it.subMenu = idOrSubMenu;
    else
        it.id = static_cast<std::uint32_t>(idOrSubMenu);
    return it;
}

bool retire(Hmenu menu, std::uint32_t item, std::uint32_t flags, bool detruireSous) {
    MenuData* owner = nullptr;
    std::size_t pos = 0;
    if (!trouve(menu, item, flags, owner, pos)) return false;
    // Read before the erase, which destroys the item holding the handle.
    const Hmenu sous = owner->items[pos].subMenu;
    owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(pos));
    if (detruireSous && sous) destroyMenu(sous);
    return true;
}

}  // namespace

Hmenu createMenu() { return nouveau(false); }
Hmenu createPopupMenu() { return nouveau(true); }
bool isMenu(Hmenu menu) { return menuData(menu) != nullptr; }

bool destroyMenu(Hmenu menu) {
    auto& l = menus().live;
    auto it = l.find(menu);
    if (it == l.end()) return false;
    // The entry leaves the table before the recursion: the nested calls erase from the same map,
    // and a handle met again further down is no longer found, which ends the descent there.
    std::unique_ptr<MenuData> d = std::move(it->second);
    l.erase(it);
    for (const MenuItem& item : d->items)
        if (item.subMenu) destroyMenu(item.subMenu);
    return true;
}

bool appendMenu(Hmenu menu, std::uint32_t flags, std::uintptr_t idOrSubMenu, std::string_view caption) {
    return insertMenu(menu, -1, flags, idOrSubMenu, caption);
}

bool insertMenu(Hmenu menu, int position, std::uint32_t flags, std::uintptr_t idOrSubMenu,
                std::string_view caption) {
    MenuData* d = menuData(menu);
    if (!d) return false;
    // A popup item needs a live sub-menu handle other than the menu's own; the menu is left
    // unchanged on refusal.
    if ((flags & MF_POPUP) && (!isMenu(idOrSubMenu) || idOrSubMenu == menu)) return false;
    MenuItem it = faitItem(flags, idOrSubMenu, caption);
    // With three items, position 2 inserts before the last one, while 3 or -1 appends.
    if (position < 0 || static_cast<std::size_t>(position) >= d->items.size())
        d->items.push_back(std::move(it));
    else
        d->items.insert(d->items.begin() + position, std::move(it));
    return true;
}

bool deleteMenu(Hmenu menu, std::uint32_t item, std::uint32_t flags) { return retire(menu, item, flags, true); }
bool removeMenu(Hmenu menu, std::uint32_t item, std::uint32_t flags) { return retire(menu, item, flags, false); }

bool modifyMenuCaption(Hmenu menu, std::uint32_t item, std::uint32_t flags, std::string_view caption) {
    MenuData* owner = nullptr;
    std::size_t pos = 0;
    if (!trouve(menu, item, flags, owner, pos)) return false;
    owner->items[pos].caption = std::string(caption);
    return true;
}

int getMenuItemCount(Hmenu menu) {
    MenuData* d = menuData(menu);
    return d ? static_cast<int>(d->items.size()) : -1;
}

std::uint32_t getMenuItemID(Hmenu menu, int position) {
    MenuData* d = menuData(menu);
    if (!d || position < 0 || static_cast<std::size_t>(position) >= d->items.size()) return kMenuError;
    const MenuItem& it = d->items[static_cast<std::size_t>(position)];
    return it.subMenu ? kMenuError : it.id;
}

Hmenu getSubMenu(Hmenu menu, int position) {
    MenuData* d = menuData(menu);
    if (!d || position < 0 || static_cast<std::size_t>(position) >= d->items.size()) return 0;
    return d->items[static_cast<std::size_t>(position)].subMenu;
}

std::string getMenuString(Hmenu menu, std::uint32_t item, std::uint32_t flags) {
    MenuData* owner = nullptr;
    std::size_t pos = 0;
    return trouve(menu, item, flags, owner, pos) ? owner->items[pos].caption : std::string();
}

std::uint32_t getMenuState(Hmenu menu, std::uint32_t item, std::uint32_t flags) {
    MenuData* owner = nullptr;
    std::size_t pos = 0;
    if (!trouve(menu, item, flags, owner, pos)) return kMenuError;
    const MenuItem& it = owner->items[pos];
    // A checked sub-menu item gives 0x0008 | 0x0010 = 0x0018. 0 is a valid state, enabled and
    // unchecked, so failure needs kMenuError.
    return it.flags | (it.subMenu ? MF_POPUP : 0u);
}

int enableMenuItem(Hmenu menu, std::uint32_t item, std::uint32_t flags) {
    MenuData* owner = nullptr;
    std::size_t pos = 0;
    if (!trouve(menu, item, flags, owner, pos)) return -1;
    MenuItem& it = owner->items[pos];
    const int former = static_cast<int>(it.flags & (MF_GRAYED | MF_DISABLED));
    // Both bits are replaced together and the others kept: MF_GRAYED on an item holding 0x000A
    // (checked, disabled) returns 2 and leaves 0x0009. MF_ENABLED is 0, so it clears both.
    it.flags = (it.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return former;
}

int checkMenuItem(Hmenu menu, std::uint32_t item, std::uint32_t flags) {
    MenuData* owner = nullptr;
    std::size_t pos = 0;
    if (!trouve(menu, item, flags, owner, pos)) return -1;
    MenuItem& it = owner->items[pos];
    const int former = static_cast<int>(it.flags & MF_CHECKED);
    // Only the check bit of flags counts; MF_UNCHECKED is 0 and clears it. The result is 8 or 0,
    // so -1 stays distinct.
    it.flags = (it.flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return former;
}

}  // namespace plat
