/*
 * Computes lines, rays and segments of space from their antecedents and formulas. Most
 * constructions find a point and a unit direction, mark the object invalid with a reason when that
 * direction is null, and otherwise store both through fixeDroite. Segments differ, keeping their
 * two ends, and a line with a frame also keeps its base vector and further formula values. The
 * table at the end links each code to its function, and several codes share one.
 */
#include "space/model/constructions/droites.h"

#include <array>
#include <cmath>

#include "space/foundation/objets.h"
#include "space/foundation/vecteurs.h"
#include "space/model/constructions/calculs.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/moteur.h"

namespace kr {

namespace {

using Figure = TfigureKorimble;

// The line's point into reals 1-3 and its direction into reals 4-6.
void fixeDroite(Figure& f, int o, const Tvecteur3& point, const Tvecteur3& direction) {
    fixeReels3(f, o, 1, point);
    fixeReels3(f, o, 4, direction);
}

// The reason is a parameter because lines and rays are computed alike but report coincident points
// differently.
void lignePointDirection(Figure& f, std::uint8_t o, std::uint16_t raisonDirectionNulle) {
    Tvecteur3 point, u;
    if (!droiteUnitaire(f, antecedent(f, o, 1), antecedent(f, o, 2), point, u)) {
        marqueInvalide(f, o, raisonDirectionNulle);
        return;
    }
    fixeDroite(f, o, point, u);
}


}  // namespace

namespace constructions {

void droiteDeuxPoints(Figure& f, std::uint8_t o) { lignePointDirection(f, o, raisonDroitePointsConfondus); }

void demiDroiteDeuxPoints(Figure& f, std::uint8_t o) { lignePointDirection(f, o, raisonPointsUtilisesConfondus); }

void bissectrice(Figure& f, std::uint8_t o) {
    const Tvecteur3 sommet = pointObjet(f, antecedent(f, o, 2));
    // Both sides are made unit vectors before the sum, otherwise the longer one would pull the
    // bisector towards itself. Sides along (1, 0, 0) and (0, 1, 0) give a direction of about
    // (0.707, 0.707, 0).
    Tvecteur3 u1 = pointObjet(f, antecedent(f, o, 1)) - sommet;
    Tvecteur3 u2 = pointObjet(f, antecedent(f, o, 3)) - sommet;
    if (!unitaire(u1) || !unitaire(u2)) {
        marqueInvalide(f, o, raisonAngleNonDefini);
        return;
    }
    Tvecteur3 s = u1 + u2;
    // The sum is null when the two sides are opposite, as in a flat angle.
    if (!unitaire(s)) {
        marqueInvalide(f, o, raisonBissectriceNonDefinie);
        return;
    }
    fixeDroite(f, o, sommet, s);
}

void imageDroite(Figure& f, std::uint8_t o) {
    Tvecteur3 point, u;
    if (!droiteUnitaire(f, antecedent(f, o, 1), antecedent(f, o, 2), point, u)) {
        marqueInvalide(f, o, raisonDroitePointsConfondus);
        return;
    }
    const int t = antecedent(f, o, 3);
    Tvecteur3 image;
    // The direction is transformed as a vector and the base point, further on, as a point. The
    // image is made unit again because a transformation may change lengths.
    imageVecteurParTransformation(f, t, u.x, u.y, u.z, image.x, image.y, image.z);
    // A transformation that flattens the direction leaves no line; it has no reason of its own.
    if (!unitaire(image)) {
        marqueInvalide(f, o, 0);
        return;
    }
    Tvecteur3 p;
    imageParTransformation(f, t, point.x, point.y, point.z, p.x, p.y, p.z);
    fixeDroite(f, o, p, image);
}

void segment(Figure& f, std::uint8_t o) {
    fixeReels3(f, o, 1, pointObjet(f, antecedent(f, o, 1)));
    // Reals 4-6 hold the second end, not a direction as for the lines; coincident ends are
    // accepted.
    fixeReels3(f, o, 4, pointObjet(f, antecedent(f, o, 2)));
}

void droiteMunieRepere(Figure& f, std::uint8_t o) {
    fixeReels3(f, o, 1, pointObjet(f, antecedent(f, o, 1)));
    double x = 0;
    // Reals 7-9 keep the base vector at its own length while reals 4-6 get its unit direction, so
    // v is a copy that can be normalised.
    if (!evalueExpressionDansReel(f, o, 1, 7, x)) return;
    Tvecteur3 v = reels3(f, o, 7);
    if (!unitaire(v)) {
        marqueInvalide(f, o, raisonVecteurBaseNul);
        return;
    }
    fixeReels3(f, o, 4, v);
    for (int k = 2; k <= 4; ++k)
        if (!evalueExpressionDansReel(f, o, k, k + 8, x)) return;
}

void parallele(Figure& f, std::uint8_t o) {
    Tvecteur3 point, u;
    if (!droiteUnitaire(f, antecedent(f, o, 1), antecedent(f, o, 2), point, u)) {
        marqueInvalide(f, o, raisonDroitePointsConfondus);
        return;
    }
    fixeDroite(f, o, pointObjet(f, antecedent(f, o, 3)), u);
}

void perpendiculaire(Figure& f, std::uint8_t o) {
    Tvecteur3 a, u;
    if (!droiteUnitaire(f, antecedent(f, o, 1), antecedent(f, o, 2), a, u)) {
        marqueInvalide(f, o, raisonDroitePointsConfondus);
        return;
    }
    const Tvecteur3 p = pointObjet(f, antecedent(f, o, 3));
    // Foot of the perpendicular from p to the line; the direction runs from p towards it. For the
    // x axis and p = (3, 4, 0) the foot is (3, 0, 0) and the direction (0, -1, 0). A point on the
    // line is its own foot and leaves no direction.
    const Tvecteur3 pied = a + scalaire(p - a, u) * u;
    Tvecteur3 direction = pied - p;
    if (!unitaire(direction)) {
        marqueInvalide(f, o, raisonPointSurDroite);
        return;
    }
    fixeDroite(f, o, p, direction);
}

void droitePointVecteur(Figure& f, std::uint8_t o) {
    double x = 0;
    // The raw vector goes into reals 4-6 first, and fixeDroite then replaces it by the unit one.
    if (!evalueExpressionDansReel(f, o, 1, 4, x)) return;
    Tvecteur3 v = reels3(f, o, 4);
    if (!unitaire(v)) {
        marqueInvalide(f, o, raisonVecteurDirecteurNul);
        return;
    }
    fixeDroite(f, o, pointObjet(f, antecedent(f, o, 1)), v);
}

void perpendiculairePlan(Figure& f, std::uint8_t o) {
    bool nul = false;
    Tvecteur3 n;
    normalePlan(f, antecedent(f, o, 1), antecedent(f, o, 2), antecedent(f, o, 3), nul, n.x, n.y, n.z);
    if (nul) {
        marqueInvalide(f, o, raisonPlanNonValide);
        return;
    }
    // The plane's normal is the direction, so the point may lie anywhere, even in the plane.
    fixeDroite(f, o, pointObjet(f, antecedent(f, o, 4)), n);
}

void intersectionPlans(Figure& f, std::uint8_t o) {
    std::array<double, 4> e1{}, e2{};
    // Each plane takes three antecedents, hence the starts at 1 and 4.
    if (!calculs::plan(f, o, 1, e1) || !calculs::plan(f, o, 4, e2)) {
        marqueInvalide(f, o, raisonPlanNonValide);
        return;
    }
    // Parallel planes and identical planes both give a null product, so they share one reason.
    Tvecteur3 u = vectoriel({e1[0], e1[1], e1[2]}, {e2[0], e2[1], e2[2]});
    if (!unitaire(u)) {
        marqueInvalide(f, o, raisonPlansNonSecants);
        return;
    }
    // The coordinate along which the line runs most is 0; the two others solve the two plane
    // equations by Cramer's rule.
    const double ax = std::fabs(u.x), ay = std::fabs(u.y), az = std::fabs(u.z);
    // Equal magnitudes still end on a largest component: with ax = ay above az the choice is 1,
    // and with all three equal it is 2.
    int axe = 2;
    if (ax > ay && ax > az) axe = 0;
    else if (ax > ay) axe = 2;
    else if (ay > az) axe = 1;
    const int i = axe == 0 ? 1 : 0;
    const int j = axe == 2 ? 1 : 2;
    const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
    // Up to its sign, det is the component of the normals' product along the chosen axis. Taking
    // the largest component keeps this divisor away from 0.
    const double det = e1[ui] * e2[uj] - e1[uj] * e2[ui];
    std::array<double, 3> p{};
    // For the planes x = 1 and z = 2, the equations are (1, 0, 0, -1) and (0, 0, 1, -2), and the
    // line runs along y. Then axe is 1, i and j are 0 and 2, det is 1, and the point is (1, 0, 2).
    p[ui] = (-e1[3] * e2[uj] + e2[3] * e1[uj]) / det;
    p[uj] = (-e2[3] * e1[ui] + e1[3] * e2[ui]) / det;
    fixeDroite(f, o, {p[0], p[1], p[2]}, u);
}

}  // namespace constructions

namespace {

constexpr TenregistrementCalcul tableDroites[] = {
    {codeDroiteDeuxPoints, constructions::droiteDeuxPoints},
    {codeBissectrice, constructions::bissectrice},
    {codeImageDroite, constructions::imageDroite},
    {codeDemiDroiteDeuxPoints, constructions::demiDroiteDeuxPoints},
    {codeSegmentDeuxPoints, constructions::segment},
    {codeDroiteMunieRepere, constructions::droiteMunieRepere},
    {codeDroiteNommee, constructions::droiteDeuxPoints},
    {codeDemiDroiteOriginePoint, constructions::droiteDeuxPoints},
    {codeParallele, constructions::parallele},
    {codePerpendiculaire, constructions::perpendiculaire},
    {codeDroitePointVecteur, constructions::droitePointVecteur},
    {codePerpendiculairePlan, constructions::perpendiculairePlan},
    {codeSegmentNomme, constructions::segment},
    {codeIntersectionPlans, constructions::intersectionPlans},
};

}  // namespace

std::span<const TenregistrementCalcul> calculsDroites() { return tableDroites; }

}  // namespace kr
