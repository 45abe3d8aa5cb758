/*
 * Makes and frees a figure's list of prototypes, held by a shared pointer whose deleter frees the
 * filled slots before the list itself.
 */
#include "plane/model/prototypes.h"

#include <utility>

#include "plane/model/figures.h"

namespace vr {

namespace {

// The slots are raw pointers, so deleting the list alone would leak its prototypes.
void detruitListe(TlistePrototypes* liste) {
    for (int k = 1; k <= capacitePrototypes; ++k) liberePrototype(*liste, k);
    delete liste;
}

}  // namespace

void nouvelleListePrototypes(TfigureVarenda& figure) {
    liberePrototypes(figure);
    figure.listePrototypes = TlistePrototypesPartagee(new TlistePrototypes{}, detruitListe);
}

void liberePrototypes(TfigureVarenda& figure) { figure.listePrototypes.reset(); }

void liberePrototype(TlistePrototypes& liste, int numero) {
    if (numero < 1 || numero > capacitePrototypes) return;
    Tprototype*& p = liste.prototypes[static_cast<std::size_t>(numero - 1)];
    if (!p) return;
    // The slot is emptied before the deletion, so a second call stops at the null test above.
    delete std::exchange(p, nullptr);
}

Tprototype* prototypeNumero(const TlistePrototypes* liste, int numero) {
    if (!liste || numero < 1 || numero > capacitePrototypes) return nullptr;
    return liste->prototypes[static_cast<std::size_t>(numero - 1)];
}

}  // namespace vr
