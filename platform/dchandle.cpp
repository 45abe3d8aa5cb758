/*
 * Gives numbers to Dc pointers through two maps, one for each direction, that are filled and
 * emptied together; the pointers are borrowed, and nothing here deletes a Dc.
 */
#include "platform/dchandle.h"

#include <map>

namespace plat {

namespace {

struct TableDc {
    std::map<HDc, Dc*> parHandle;
    std::map<Dc*, HDc> parDc;
    HDc suivant = 0x0DC0001;
};

// Never destroyed, as the rest of the layer.
TableDc& tableDc() {
    static TableDc* t = new TableDc;
    return *t;
}

}  // namespace

HDc dcHandle(Dc* dc) {
    if (!dc) return 0;
    TableDc& t = tableDc();
    if (const auto it = t.parDc.find(dc); it != t.parDc.end()) return it->second;
    // The counter only rises, so a released number does not come back short of wrapping round.
    const HDc h = t.suivant++;
    t.parHandle[h] = dc;
    t.parDc[dc] = h;
    return h;
}

Dc* dcFromHandle(HDc handle) {
    const TableDc& t = tableDc();
    const auto it = t.parHandle.find(handle);
    return it == t.parHandle.end() ? nullptr : it->second;
}

bool releaseDcHandle(HDc handle) {
    TableDc& t = tableDc();
    const auto it = t.parHandle.find(handle);
    if (it == t.parHandle.end()) return false;
    t.parDc.erase(it->second);
    t.parHandle.erase(it);
    return true;
}

}  // namespace plat
