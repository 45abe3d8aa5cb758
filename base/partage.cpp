/*
 * Copies shared values from the common table into the registered lists of the other windows, and
 * tells whether a list is registered at all. A pass only updates each list's copy, notes the
 * objects concerned and posts a message; the objects themselves change later, when the waiting set
 * is taken in and emptied.
 */
#include "base/partage.h"

#include <algorithm>

#include "base/messagesprives.h"
#include "platform/window.h"

namespace base {

void propageVariablesPartagees(TtableDesVariablesPartagees* table, plat::Hwnd expediteur) {
    if (!table) return;
    for (TlisteVariablesPartagees* l : table->listesInscrites) {
        if (!l || l->fenetreFigure == expediteur) continue;
        const int n = std::min<int>(l->nombreVariables, nombreMaxVariablesFigure);
        for (int j = 0; j < n; ++j) {
            const int k = l->indicesPartages[j];
            // An entry whose name did not fit among the shared names has no index.
            if (k < 1 || k > table->nombreDeNomsPartages) continue;
            // Shared indices start at 1, hence the shift.
            const double valeur = table->valeursPartagees[k - 1];
            const std::uint8_t invalide = table->invalidesPartages[k - 1];
            if (valeur == l->valeursVariables[j] && invalide == l->invalidesVariables[j]) continue;
            l->invalidesVariables[j] = invalide;
            // An undefined value sets only the flag, and the list keeps the last valid number.
            if (invalide == 0) l->valeursVariables[j] = valeur;
            l->objetsModifies.ajoute(l->objetsVariables[j]);
        }
        // Objects still waiting from an earlier pass also cause a post, since the set is emptied
        // only when they are taken in.
        if (!l->objetsModifies.estVide()) plat::post(l->fenetreFigure, WM_IMPORTATION_A_INTEGRER, 0, 0);
    }
}

bool existeInscription(const TtableDesVariablesPartagees* table) {
    if (!table) return false;
    for (const TlisteVariablesPartagees* l : table->listesInscrites)
        if (l) return true;
    return false;
}

}  // namespace base
