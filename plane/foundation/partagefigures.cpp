/*
 * Lets figures share their free reals by name through the table common to the libraries. A
 * figure's list is built through the hooks, held by the figure and entered in a slot of the table.
 * Each entry or withdrawal rebuilds the shared names from the lists in slot order; when that
 * leaves more names than before, values are collected from the open figures, asked of the space
 * library and propagated if one changed.
 */
#include "plane/foundation/partagefigures.h"

#include <algorithm>
#include <memory>

#include "base/erreurs.h"
#include "base/messagesprives.h"
#include "base/partage.h"
#include "plane/foundation/crochets.h"
#include "plane/foundation/variablespartagees.h"
#include "platform/window.h"

namespace vr {

CrochetsFigures crochetsFigures;

bool verifieCategorieFormule = true;
bool categoriesRestreintes = false;
std::int16_t typeObjetAnalyse = 0;

// Repeats the initial values given above; a default changed in one place must change in the other.
void initialisePartageFigures() {
    verifieCategorieFormule = true;
    categoriesRestreintes = false;
    typeObjetAnalyse = 0;
}

namespace {

const CrochetsFigures& c() { return crochetsFigures; }

bool figureOuverte(int figure) { return c().figureOuverte && c().figureOuverte(figure); }

// Null when the figure is not open or the hook is empty, so callers test one pointer only.
TlisteVariablesDetenue* emplacementListe(int figure) {
    return figureOuverte(figure) && c().listeVariables ? c().listeVariables(figure) : nullptr;
}

}  // namespace

// Withdrawal comes before the delete because the table holds a bare pointer to the list, and the
// merge that follows walks every slot. Number 0 means the list holds no slot.
void LibereListeVariables::operator()(TlisteVariablesPartagees* liste) const noexcept {
    if (liste->numeroInscription != 0) desinscription(liste->numeroInscription);
    delete liste;
}

void libereVariablesPartagees(int figure) {
    if (TlisteVariablesDetenue* place = emplacementListe(figure)) place->reset();
}

void inscritVariablesPartagees(int figure) {
    TlisteVariablesDetenue* place = emplacementListe(figure);
    if (!place) return;
    // The former list leaves the table first, so names that only this figure gave drop out and
    // count as new again below. With 2 names, one of them its own, the count goes 2, 1, 2, and the
    // last step publishes.
    place->reset();

    auto liste = std::make_unique<TlisteVariablesPartagees>();
    liste->fenetreFigure = c().fenetreDessinFigure ? c().fenetreDessinFigure(figure) : 0;
    const int nombre = c().nombreObjets ? c().nombreObjets(figure) : 0;
    // Object numbers are stored in one byte, hence the stop at 255.
    for (int k = 9; k <= nombre && k <= 255; ++k) {
        if (!c().variableReelleLibre || !c().variableReelleLibre(figure, k)) continue;
        // The record holds 50 variables: further free reals take no part in the sharing.
        if (liste->nombreVariables >= nombreMaxVariablesFigure) break;
        const int j = liste->nombreVariables++;
        liste->nomsVariables[j].affecte(c().nomObjet ? c().nomObjet(figure, k) : std::string());
        liste->objetsVariables[j] = static_cast<std::uint8_t>(k);
        liste->valeursVariables[j] = c().reelObjet1 ? c().reelObjet1(figure, k) : 0.0;
        liste->invalidesVariables[j] = 0;
        // Index 0 means not shared; the merge run by inscription gives the real one.
        liste->indicesPartages[j] = 0;
    }
    if (liste->nombreVariables == 0) return;
    *place = TlisteVariablesDetenue(liste.release());
    // The list is put in its place before it is registered: the merge may start a collection,
    // which finds the list through that place to recognise the figure just entered.
    inscription(place->get());
}

// Rebuilds the names from nothing. The first list in slot order that holds a name sets its value,
// and later lists take that value: with a = 2 in slot 1 and a = 5 in slot 3, a is shared as 2 and
// the list in slot 3 now holds 2. Indices count from 1.
void fusionneNomsPartages() {
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!t) return;
    const int ancien = t->nombreDeNomsPartages;
    t->nombreDeNomsPartages = 0;
    for (TlisteVariablesPartagees* l : t->listesInscrites) {
        if (!l) continue;
        const int n = std::min<int>(l->nombreVariables, nombreMaxVariablesFigure);
        for (int j = 0; j < n; ++j) {
            const std::string_view nom = l->nomsVariables[j].vue();
            int k = 0;
            for (int i = 1; i <= t->nombreDeNomsPartages; ++i)
                if (t->nomsPartages[i - 1].vue() == nom) {
                    k = i;
                    break;
                }
            if (k != 0) {
                l->indicesPartages[j] = static_cast<std::uint8_t>(k);
                l->valeursVariables[j] = t->valeursPartagees[k - 1];
                continue;
            }
            // The table holds 250 names: a further name is not shared.
            if (t->nombreDeNomsPartages >= nombreMaxNomsPartages) {
                l->indicesPartages[j] = 0;
                continue;
            }
            const int nouveau = ++t->nombreDeNomsPartages;
            t->nomsPartages[nouveau - 1].affecte(nom);
            t->valeursPartagees[nouveau - 1] = l->valeursVariables[j];
            t->invalidesPartages[nouveau - 1] = l->invalidesVariables[j];
            l->indicesPartages[j] = static_cast<std::uint8_t>(nouveau);
        }
    }
    if (t->nombreDeNomsPartages > ancien) publieValeursPartagees();
}

// Asks every open figure for each shared name, whether or not the figure has a list. Figures are
// read in ascending order, so where several hold a name the last one read leaves its value.
void collecteValeursPartagees() {
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || !base::existeInscription(t) || t->nombreDeNomsPartages == 0) return;
    for (int f = 1; f <= nombreMaxFigures; ++f) {
        if (!figureOuverte(f)) continue;
        const TlisteVariablesDetenue* place = c().listeVariables ? c().listeVariables(f) : nullptr;
        // The figure registered last is passed over, so that its own values do not replace those
        // of the other figures.
        if (place && *place && (*place)->numeroInscription != 0 &&
            (*place)->numeroInscription == t->derniereInscription)
            continue;
        if (!c().numeroObjetDesigne) continue;
        for (int i = 1; i <= t->nombreDeNomsPartages; ++i) {
            const int objet = c().numeroObjetDesigne(f, t->nomsPartages[i - 1].vue());
            if (objet == 0) continue;
            const std::uint8_t invalide = c().invalideObjet ? c().invalideObjet(f, objet) : 0;
            const double valeur = c().reelObjet1 ? c().reelObjet1(f, objet) : 0.0;
            if (valeur == t->valeursPartagees[i - 1] && invalide == t->invalidesPartages[i - 1]) continue;
            t->invalidesPartages[i - 1] = invalide;
            // An invalid object changes the flag only: a name last valid at 3.5 keeps 3.5 while
            // marked invalid.
            if (invalide == 0) t->valeursPartagees[i - 1] = valeur;
            t->valeursModifiees = true;
        }
    }
}

void publieValeursPartagees() {
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!t) return;
    // Cleared before both the collection and the message, and read after them; clearing it later
    // would lose a change already noted.
    t->valeursModifiees = false;
    collecteValeursPartagees();
    if (t->fenetreMereKR != 0) plat::send(t->fenetreMereKR, base::WM_DEMANDE_DE_VALEURS, 0, 0);
    if (t->valeursModifiees) base::propageVariablesPartagees(t, 0);
}

}  // namespace vr

VK_EXPORT void inscription(TlisteVariablesPartagees* liste) {
    base::gardeEntree([&] {
        TtableDesVariablesPartagees* t = vr::tablePartagee();
        if (!t || !liste || liste->nombreVariables == 0) return;
        for (int n = 1; n <= nombreMaxInscriptions; ++n) {
            if (t->listesInscrites[n - 1]) continue;
            t->listesInscrites[n - 1] = liste;
            liste->numeroInscription = static_cast<std::uint8_t>(n);
            // Set before the merge, because the collection it may start compares against this
            // number.
            t->derniereInscription = n;
            vr::fusionneNomsPartages();
            return;
        }
        // All 100 slots are taken: the figure takes no part in the sharing.
        liste->numeroInscription = 0;
    });
}

VK_EXPORT void desinscription(std::int32_t numero) {
    base::gardeEntree([&] {
        TtableDesVariablesPartagees* t = vr::tablePartagee();
        if (!t || numero < 1 || numero > nombreMaxInscriptions || !t->listesInscrites[numero - 1]) return;
        // Emptying a slot can only keep or lower the number of names, so this merge does not
        // publish.
        t->listesInscrites[numero - 1] = nullptr;
        vr::fusionneNomsPartages();
    });
}
