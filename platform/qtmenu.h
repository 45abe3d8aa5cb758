#pragma once
// Mirrors a menu of the layer into a QMenu when it is shown.
#include <QMenu>
#include <functional>

#include "platform/menu.h"

namespace plat {

// A fresh QMenu (owned by parent) holding the menu's items as they stand now; choosing an
// item calls onCommand with its id. Null for a handle that is not a menu.
QMenu* buildQMenu(Hmenu menu, QWidget* parent, std::function<void(std::uint32_t)> onCommand);

}  // namespace plat
