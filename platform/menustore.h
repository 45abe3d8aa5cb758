#pragma once
// Inside of the menu table, shared by menu.cpp and the QMenu mirror.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/types.h"

namespace plat::detail {

struct MenuItem {
    std::uint32_t flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR
    std::uint32_t id = 0;
    Hmenu subMenu = 0;
    std::string caption;  // Windows-1252, with its '&' accelerator mark
};

struct MenuData {
    bool popup = false;
    std::vector<MenuItem> items;
};

struct MenuStore {
    std::unordered_map<Hmenu, std::unique_ptr<MenuData>> live;
    Hmenu next = 0x20000;
};

MenuStore& menus();
MenuData* menuData(Hmenu menu);

}  // namespace plat::detail
