#pragma once
// Bitmaps written as JPEG files.
#include <string>
#include <string_view>

#include "platform/dc.h"

namespace plat {

// Writes the bitmap as a baseline JPEG of that quality (1..100) under the name (Windows-1252).
// False, with the reason in `error` when given, when the bitmap is not one or the file cannot
// be written; no error of the encoder ever ends the process. A file begun is removed on failure.
bool saveBitmapJpeg(HBitmap bitmap, std::string_view path, int quality, std::string* error = nullptr);

}  // namespace plat
