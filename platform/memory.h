#pragma once
// Global memory blocks: handed to hosts, which own and free them.
#include <cstddef>
#include <cstdint>

#include "platform/types.h"

namespace plat {

enum : std::uint32_t {
    GMEM_FIXED = 0x0000,
    GMEM_MOVEABLE = 0x0002,
    GMEM_ZEROINIT = 0x0040,
    GHND = GMEM_MOVEABLE | GMEM_ZEROINIT,
};

// 0 when the block cannot be had.
HGlobal globalAlloc(std::uint32_t flags, std::size_t bytes);
// Null for a handle that is not a live block.
void* globalLock(HGlobal block);
bool globalUnlock(HGlobal block);
// 0 for a handle that is not a live block.
std::size_t globalSize(HGlobal block);
// 0 on success, the handle itself when it is not a live block.
HGlobal globalFree(HGlobal block);
std::size_t globalBlockCount();

}  // namespace plat
