#pragma once
// System metrics and colours that dialog layouts read. The metrics are fixed, so that a dialog
// laid out from them has the same size on every desktop; the colours come from the desktop's
// palette.
#include <cstdint>
#include <string_view>

#include "platform/dc.h"

namespace plat {

enum : std::int32_t {
    SM_CYCAPTION = 4,
    SM_CYVTHUMB = 9,
};

enum : std::int32_t {
    COLOR_ACTIVECAPTION = 2,
    COLOR_WINDOW = 5,
    COLOR_BTNFACE = 15,
};

// 0 for a metric the layer does not know.
std::int32_t getSystemMetrics(std::int32_t index);
// The palette's colour; a fixed light gray or blue without a GUI application; black for an
// index the layer does not know.
Colorref getSysColor(std::int32_t index);

// Horizontal pixels per inch of the screen: 96 offscreen or without a GUI application.
std::int32_t screenPixelsPerInch();

// The width a window needs for its caption (Windows-1252) to show whole in its title bar, with
// the icon and the three boxes: the caption in the desktop's bold font, or 8 pixels a character
// without a GUI application.
std::int32_t captionWidth(std::string_view caption);

}  // namespace plat
