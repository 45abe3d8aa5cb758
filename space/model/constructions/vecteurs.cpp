/*
 * Computes vectors, units of length and frames from their stored expressions, and leaves the
 * results in the object's reals for later computations. Predefined objects are skipped where the
 * routine can meet them, and failed evaluations end a routine early. A null unit or a flat frame
 * is marked invalid after its values are written.
 */
#include "space/model/constructions/vecteurs.h"

#include <cmath>

#include "space/model/constructions/calculs.h"

namespace kr {

namespace {

// An absolute bound, so it depends on length as well as direction: three perpendicular vectors of
// length 0.001 give 1e-9 and are refused.
constexpr double determinantRepereMin = 1e-6;

}  // namespace

// The predefined frame, unit and vectors have no formula: they keep their values.

void calculeVecteurExpression(TfigureKorimble& f, std::uint8_t o) {
    if (calculs::predefini(o)) return;
    Tvecteur3 v;
    // The vector is stored by the call itself; v is merely its second output and goes unused.
    calculs::formuleVecteur(f, o, 1, 1, v);
}

void calculeVecteurCoordonnees(TfigureKorimble& f, std::uint8_t o) {
    double x = 0, y = 0, z = 0;
    if (!evalueExpressionDansReel(f, o, 1, 4, x) || !evalueExpressionDansReel(f, o, 2, 5, y) ||
        !evalueExpressionDansReel(f, o, 3, 6, z))
        return;
    Tvecteur3 v{x, y, z};
    const int repere = antecedent(f, o, 1);
    // Reals 4 to 6 keep the coordinates as evaluated in the chosen frame, while reals 1 to 3
    // receive the components. In objetRxyz the two coincide, so no conversion is needed.
    if (repere != objetRxyz) vecteurDansRepere(f, repere, x, y, z, v.x, v.y, v.z);
    fixeReels3(f, o, 1, v);
}

void calculeUniteLongueur(TfigureKorimble& f, std::uint8_t o) {
    if (calculs::predefini(o)) return;
    Tvecteur3 v;
    if (!calculs::formuleVecteur(f, o, 1, 2, v)) return;
    // The length is kept even when it is too small to measure with.
    const double longueur = norme(v);
    fixeReel(f, o, 1, longueur);
    if (longueur < calculs::normeNulle) marqueInvalide(f, o, raisonVecteurDonneNul);
}

void calculeRepere(TfigureKorimble& f, std::uint8_t o) {
    if (calculs::predefini(o)) return;
    Tvecteur3 i, j, k;
    if (!calculs::formuleVecteur(f, o, 1, 4, i) || !calculs::formuleVecteur(f, o, 2, 7, j) || !calculs::formuleVecteur(f, o, 3, 10, k))
        return;
    fixeReels3(f, o, 1, calculs::pointAntecedent(f, o, 1));
    if (std::fabs(determinant3(i.x, i.y, i.z, j.x, j.y, j.z, k.x, k.y, k.z)) < determinantRepereMin)
        marqueInvalide(f, o, raisonVecteursRepereCoplanaires);
}

std::span<const TenregistrementCalcul> calculsVecteurs() {
    static constexpr TenregistrementCalcul famille[] = {
        {codeVecteurPredefini, calculeVecteurExpression},
        {codeVecteurCoordonnees, calculeVecteurCoordonnees},
        {codeUniteLongueur, calculeUniteLongueur},
        {codeRepere, calculeRepere},
    };
    return famille;
}

}  // namespace kr
