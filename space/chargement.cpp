// Load and unload of the space library's units, in the order they depend on each other: each
// unit loads after the units it uses and unloads before them. A unit takes one line of the
// table. The unload routine runs after the library's static destructors: what it frees or
// touches is plain load-time state (base/etatcharge.h) or never destroyed.
#include <iterator>

#include "base/etat.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"

namespace {

struct UniteEspace {
    void (*charge)();
    void (*decharge)();
};

constexpr UniteEspace unites[] = {
    {base::initialiseUnitesBase, nullptr},
    // The phrase tables follow base: they give its copy of the base units their phrase lookup.
    {kr::videTableFigures, nullptr},
    // The families of constructions register their computations after the catalogue.
    {nullptr, kr::oublieCalculs},
};

__attribute__((constructor)) void chargeKorimble() {
    for (const UniteEspace& u : unites)
        if (u.charge) u.charge();
}

__attribute__((destructor)) void dechargeKorimble() {
    for (auto u = std::rbegin(unites); u != std::rend(unites); ++u)
        if (u->decharge) u->decharge();
}

}  // namespace
