#pragma once
// The checks of a code's argument row, run while its items are read: the same in both libraries
// over their own rows and requests, which they reach through the calls they pass.
#include <cstddef>

#include "base/itemsarguments.h"

namespace base {

// The item (1 to nombre) after which a check runs: the one that reads its expression slot, or
// the one that fills the later of its two antecedents; 0 for none. entrees(item, vu) calls vu
// with each antecedent position the item fills.
template <class Items, class EstExpression, class Entrees>
int itemDuControle(const Items& items, int nombre, const TcontroleArgument& c, EstExpression&& estExpression,
                   Entrees&& entrees) {
    int trouve = 0;
    for (int k = 0; k < nombre; ++k) {
        const TitemArgument& i = items[static_cast<std::size_t>(k)];
        if (c.genre != controleDistincts) {
            if (estExpression(i.genre) && i.p1 == c.i) return k + 1;
            continue;
        }
        entrees(i, [&](int e) {
            if (e == c.i || e == c.j) trouve = k + 1;
        });
    }
    return trouve;
}

// Whether the request passes a check: two different antecedents, or a single constant within its
// bounds; a formula is accepted whatever its value (it is judged when the object is computed).
template <class Antecedent, class Constante, class Reel>
bool controleRespecte(const TcontroleArgument& c, Antecedent&& antecedent, Constante&& constante, Reel&& reel) {
    if (c.genre == controleDistincts) return antecedent(c.i) != antecedent(c.j);
    if (!constante(c.i)) return true;
    return valeurAdmise(c, reel(c.j));
}

}  // namespace base
