#pragma once
// Device contexts by 32-bit handle, for callers outside the process's C++ objects (a control's
// host draws on a DC it names by number). A handle the layer did not give out names nothing.
#include <cstdint>

#include "platform/dc.h"

namespace plat {

using HDc = std::uint32_t;

// The DC's handle, the same one for as long as it stays registered; 0 for a null DC.
HDc dcHandle(Dc* dc);
// The registered DC, null for 0 or a handle that names none (released, or never given).
Dc* dcFromHandle(HDc handle);
// The handle stops naming its DC; false when it named none. A DC is released before it goes.
bool releaseDcHandle(HDc handle);

}  // namespace plat
