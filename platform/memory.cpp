/*
 * Keeps memory blocks in one process-wide table, keyed by handle numbers it makes up itself.
 * Allocation adds an entry, which the other calls look up, so a freed or unknown handle is simply
 * not found. No lock count is kept.
 */
#include "platform/memory.h"

#include <cstring>
#include <memory>
#include <unordered_map>

namespace plat {

namespace {

struct Block {
    std::unique_ptr<unsigned char[]> data;
    std::size_t size;
};

struct Blocks {
    std::unordered_map<HGlobal, Block> live;
    HGlobal next = 0x10000;
};

Blocks& blocks() {
    // Never deleted, so the table outlives static destructors that still free blocks at exit.
    static Blocks* b = new Blocks;
    return *b;
}

}  // namespace

HGlobal globalAlloc(std::uint32_t flags, std::size_t bytes) {
    Blocks& b = blocks();
    // A block of 0 bytes still gets storage, so that locking it gives a pointer.
    std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[bytes ? bytes : 1]);
    if (!data) return 0;
    if (flags & GMEM_ZEROINIT) std::memset(data.get(), 0, bytes ? bytes : 1);
    const HGlobal h = b.next;
    // Freed numbers are not handed out again: after 0x10000 comes 0x10010, even if the first block
    // is gone.
    b.next += 0x10;
    b.live.emplace(h, Block{std::move(data), bytes});
    return h;
}

void* globalLock(HGlobal block) {
    auto& l = blocks().live;
    auto it = l.find(block);
    return it == l.end() ? nullptr : it->second.data.get();
}

bool globalUnlock(HGlobal block) { return blocks().live.count(block) != 0; }

std::size_t globalSize(HGlobal block) {
    auto& l = blocks().live;
    auto it = l.find(block);
    return it == l.end() ? 0 : it->second.size;
}

// Zero means success; a second free of the same handle gives it back.
HGlobal globalFree(HGlobal block) { return blocks().live.erase(block) ? 0 : block; }

std::size_t globalBlockCount() { return blocks().live.size(); }

}  // namespace plat
