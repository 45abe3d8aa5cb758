#pragma once
// The mouse cursor's position.
#include "platform/types.h"

namespace plat {

// Screen coordinates of the mouse cursor; false when there is no GUI application to ask.
bool getCursorPos(Point& p);

}  // namespace plat
