/*
 * Creates, finds and frees a figure's list of prototypes, each freed prototype taking its
 * sub-figure with it through libereFigure.
 */
#include "space/model/listeprototypes.h"

#include "space/model/nouvellefigure.h"

namespace kr {

void nouvelleListePrototypes(TfigureKorimble& f) {
    // A figure without a figureProprietaire counts as its own owner; for one owned elsewhere, the
    // old pointer is replaced, not freed.
    if (f.figureProprietaire == &f || !f.figureProprietaire) liberePrototypes(f.listePrototypes);
    f.listePrototypes = new TlistePrototypes{};
}

void liberePrototype(TlistePrototypes& liste, int place) {
    if (place < 1 || place > capacitePrototypes) return;
    Tprototype*& p = liste.prototypes[static_cast<std::size_t>(place - 1)];
    if (!p) return;
    libereFigure(p->sousFigure);
    delete p;
    p = nullptr;
}

void liberePrototypes(TlistePrototypes*& liste) {
    if (!liste) return;
    for (int k = 1; k <= capacitePrototypes; ++k) liberePrototype(*liste, k);
    delete liste;
    liste = nullptr;
}

TlistePrototypes* listePrototypesDe(const TfigureKorimble& f) {
    return f.figureProprietaire ? f.figureProprietaire->listePrototypes : f.listePrototypes;
}

}  // namespace kr
