#pragma once
// The mouse cursor: its position, and the shape shown, by handle.
#include <cstdint>
#include <string_view>

#include "platform/types.h"

namespace plat {

// Screen coordinates of the mouse cursor; false when there is no GUI application to ask.
bool getCursorPos(Point& p);
// False where the position getCursorPos gives is not the pointer's: no GUI application, an
// offscreen or minimal platform, or a Wayland desktop, which tells clients nothing of it.
bool cursorPositionKnown();
// Puts the pointer at a screen point; nothing where its position is not known (above).
void setCursorPos(Point p);

// A cursor shape; 0 is none (the arrow is shown).
using HCursor = std::uintptr_t;

enum class SystemCursor { Arrow, Wait, AppStarting, No, SizeNS, SizeWE };

// The system's shapes, and the suite's own by resource name: "main" (open hand), "mainPincee"
// (closed hand), "mainTournante" and "mainPlateTournante" (turning the view, about the screen
// or in its plane), "VR" (a cross), "KR" (a cross about a small cube), "QUILLMARK" and
// "QUILLMARK0" (pens); 0 for a name the suite does not have. Names are compared exactly.
HCursor loadCursor(SystemCursor cursor);
HCursor loadCursor(std::string_view name);
// Shows the cursor (0: the arrow); gives back the one shown before, 0 when none was set.
HCursor setCursor(HCursor cursor);
HCursor getCursor();

}  // namespace plat
