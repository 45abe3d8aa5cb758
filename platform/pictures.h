#pragma once
// Picture files read into bitmaps: JPEG, PNG, BMP and ICO, recognised by their content.
#include <string>
#include <string_view>

#include "platform/dc.h"

namespace plat {

// A new bitmap of the picture's size holding the picture (transparent parts on white); 0 when
// the file cannot be read or decoded, or is of another kind, with the reason in `error` when
// given. A damaged file is never fatal. The name is Windows-1252.
HBitmap loadPictureFile(std::string_view path, std::string* error = nullptr);

}  // namespace plat
