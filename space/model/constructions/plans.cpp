/*
 * Computes planes from points, lines, other planes, a frame or an equation, and stores each as a
 * unit normal and a constant. The usual path is to fetch directions or a plane from the
 * antecedents, refuse degenerate data with a reason, build a unit normal by a cross product, and
 * let fixePlan derive the constant from one point of the plane. A computation that fails returns
 * before it writes reals 1-4. The functions keep no state of their own and reach the catalogue
 * through the table at the end.
 */
#include "space/model/constructions/plans.h"

#include <array>
#include <cmath>

#include "space/foundation/vecteurs.h"
#include "space/model/constructions/calculs.h"

namespace kr {

namespace {

constexpr double ecartCoplanaires = 1e-8;

// The plane of unit normal n through p.
void fixePlan(TfigureKorimble& f, int o, const Tvecteur3& n, const Tvecteur3& p) {
    fixeReels3(f, o, 1, n);
    // The constant makes p satisfy the equation: n = (0, 0, 1) and p = (1, 2, 5) give d = -5, that
    // is z - 5 = 0. If n were not unit, n.x + d would no longer be a distance.
    fixeReel(f, o, 4, -scalaire(n, p));
}

// Drops the constant e[3]; callers pass a point to fixePlan, which works out a new one.
Tvecteur3 normale(const std::array<double, 4>& e) { return {e[0], e[1], e[2]}; }


}  // namespace

// The direction from the first point to the second is the normal, and the midpoint fixes the
// constant. Coincident points give no direction, hence the test first.
void calculePlanMediateur(TfigureKorimble& f, std::uint8_t o) {
    Tvecteur3 a, n;
    if (!calculs::direction(f, o, 1, a, n)) return marqueInvalide(f, o, raisonPointsConfondus);
    Tvecteur3 m;
    calculeMilieu(f, antecedent(f, o, 1), antecedent(f, o, 2), m.x, m.y, m.z);
    fixePlan(f, o, n, m);
}

// Takes only the normal of the plane given from antecedent 2 on; the constant comes from the
// point, antecedent 1.
void calculePlanParallele(TfigureKorimble& f, std::uint8_t o) {
    std::array<double, 4> e{};
    if (!calculs::plan(f, o, 2, e)) return marqueInvalide(f, o, raisonPlanNonValide);
    fixePlan(f, o, normale(e), calculs::pointAntecedent(f, o, 1));
}

void calculePlanPerpendiculaireDroite(TfigureKorimble& f, std::uint8_t o) {
    Tvecteur3 a, n;
    if (!calculs::direction(f, o, 2, a, n)) return marqueInvalide(f, o, raisonDroitePointsConfondus);
    fixePlan(f, o, n, calculs::pointAntecedent(f, o, 1));
}

void calculePlanParalleleDroites(TfigureKorimble& f, std::uint8_t o) {
    Tvecteur3 a1, u1, a2, u2;
    if (!calculs::direction(f, o, 2, a1, u1) || !calculs::direction(f, o, 4, a2, u2))
        return marqueInvalide(f, o, raisonDroitePointsConfondus);
    // A vector perpendicular to both directions. It vanishes when the lines are parallel, and then
    // unitaire fails, as there are infinitely many planes to choose from.
    Tvecteur3 n = vectoriel(u1, u2);
    if (!unitaire(n)) return marqueInvalide(f, o, raisonDroitesParalleles);
    fixePlan(f, o, n, calculs::pointAntecedent(f, o, 1));
}

void calculePlanTroisPoints(TfigureKorimble& f, std::uint8_t o) {
    std::array<double, 4> e{};
    if (!calculs::plan(f, o, 1, e)) return marqueInvalide(f, o, raisonPlanNonValide);
    fixePlan(f, o, normale(e), calculs::pointAntecedent(f, o, 1));
}

void calculePlanPointDroite(TfigureKorimble& f, std::uint8_t o) {
    Tvecteur3 a, u;
    if (!calculs::direction(f, o, 2, a, u)) return marqueInvalide(f, o, raisonDroitePointsConfondus);
    const Tvecteur3 p = calculs::pointAntecedent(f, o, 1);
    // Perpendicular to the line and to the segment joining it to p, so the plane holds both. The
    // product vanishes when p lies on the line.
    Tvecteur3 n = vectoriel(u, a - p);
    if (!unitaire(n)) return marqueInvalide(f, o, raisonPointSurDroite);
    fixePlan(f, o, n, p);
}

void calculePlanDeuxDroites(TfigureKorimble& f, std::uint8_t o) {
    Tvecteur3 a1, u1, a2, u2;
    if (!calculs::direction(f, o, 1, a1, u1) || !calculs::direction(f, o, 3, a2, u2))
        return marqueInvalide(f, o, raisonDroitePointsConfondus);
    const Tvecteur3 w = a2 - a1;
    Tvecteur3 n = vectoriel(u1, u2);
    if (unitaire(n)) {
        // With n unit, the product is the distance between the two lines. The x axis and a line
        // along y through (0, 0, 1) give 1, so no plane holds both.
        if (std::fabs(scalaire(w, n)) > ecartCoplanaires) return marqueInvalide(f, o, raisonDroitesNonCoplanaires);
    } else {
        // Parallel lines: the plane holds the first and the point of the second.
        n = vectoriel(u1, w);
        // The second line's point lies on the first line, and since the directions are parallel
        // the two lines are one.
        if (!unitaire(n)) return marqueInvalide(f, o, raisonDroitesConfondues);
    }
    fixePlan(f, o, n, a1);
}

// The vectors' formulas go into reals 5-7 and 8-10 before the normal is built, so a failing
// formula leaves the plane's equation as it was. A predefined object keeps its reals untouched.
void calculePlanMuniRepere(TfigureKorimble& f, std::uint8_t o) {
    if (calculs::predefini(o)) return;
    Tvecteur3 u, v;
    if (!calculs::formuleVecteur(f, o, 1, 5, u) || !calculs::formuleVecteur(f, o, 2, 8, v)) return;
    Tvecteur3 n = vectoriel(u, v);
    if (!unitaire(n)) return marqueInvalide(f, o, raisonVecteursRepereColineaires);
    const Tvecteur3 origine = calculs::pointAntecedent(f, o, 1);
    fixePlan(f, o, n, origine);
    fixeReels3(f, o, 11, origine);
}

void calculePlanEquation(TfigureKorimble& f, std::uint8_t o) {
    // The form of the equation at (1, 0, 0), (0, 1, 0), (0, 0, 1) and (0, 0, 0).
    std::array<double, 4> e{};
    // Formulas 2 to 5 go into reals 5 to 8. The first that fails ends the computation.
    for (int k = 0; k < 4; ++k)
        if (!evalueExpressionDansReel(f, o, k + 2, k + 5, e[static_cast<std::size_t>(k)])) return;
    // The value at the origin is the constant, and taking it from the other three leaves the
    // coefficients. For 2x + 3y - z + 4 the values are 6, 7, 3 and 4, giving n = (2, 3, -1) and d
    // = 4.
    Tvecteur3 n{e[0] - e[3], e[1] - e[3], e[2] - e[3]};
    double d = e[3];
    const double longueur = norme(n);
    if (longueur < calculs::normeNulle) return marqueInvalide(f, o, raisonCoefficientsNuls);
    n = (1 / longueur) * n;
    // The constant is divided by the same length as the normal, otherwise the plane would shift.
    d /= longueur;
    const int repere = antecedent(f, o, 1);
    // In the absolute frame the coefficients are already the final ones.
    if (repere == objetRxyz) {
        fixeReels3(f, o, 1, n);
        fixeReel(f, o, 4, d);
        return;
    }
    // The equation holds in the frame's coordinates: a point and two vectors of the plane taken
    // there, then into absolute coordinates.
    Tvecteur3 q0, q, u, v;
    pointDuPlan(q0.x, q0.y, q0.z, n.x, n.y, n.z, d);
    pointDansRepere(f, repere, q0.x, q0.y, q0.z, q.x, q.y, q.z);
    // The normal itself is not carried over: in a frame whose vectors are not orthonormal, its
    // image need not be perpendicular to the plane. Two vectors of the plane do stay in it.
    vecteurUnitaireOrthogonal(u.x, u.y, u.z, n.x, n.y, n.z);
    v = vectoriel(n, u);
    Tvecteur3 ua, va;
    vecteurDansRepere(f, repere, u.x, u.y, u.z, ua.x, ua.y, ua.z);
    vecteurDansRepere(f, repere, v.x, v.y, v.z, va.x, va.y, va.z);
    // The images need not be unit or perpendicular, so their product has to be normalised again
    // before fixePlan.
    Tvecteur3 normaleAbsolue = vectoriel(ua, va);
    if (!unitaire(normaleAbsolue)) return marqueInvalide(f, o, raisonCoefficientsNuls);
    fixePlan(f, o, normaleAbsolue, q);
}

std::span<const TenregistrementCalcul> calculsPlans() {
    static constexpr TenregistrementCalcul famille[] = {
        {codePlanMediateur, calculePlanMediateur},
        {codePlanParallele, calculePlanParallele},
        {codePlanPerpendiculaireDroite, calculePlanPerpendiculaireDroite},
        {codePlanParalleleDroites, calculePlanParalleleDroites},
        {codePlanNomme, calculePlanTroisPoints},
        {codePlanPointDroite, calculePlanPointDroite},
        {codePlanDeuxDroites, calculePlanDeuxDroites},
        {codePlanMuniRepere, calculePlanMuniRepere},
        {codePlanEquation, calculePlanEquation},
    };
    return famille;
}

}  // namespace kr
