/*
 * Computes circles of space from their antecedents: a plane with a centre, an axis with a point, a
 * sphere cut by a plane, two spheres. Each construction worked out here tests its antecedents in
 * turn and, at the first failure, marks the object invalid with a reason and returns before reals
 * 1-10 are touched. Otherwise it writes them through fixeCercle and then calls termineCercle, in
 * that order because the solid record is made from the reals. Triangle circles and arcs hand the
 * geometry to the engine's calculeCentreTriangle and calculeArcAxe.
 */
#include "space/model/constructions/cercles.h"

#include <array>
#include <cmath>

#include "space/foundation/objets.h"
#include "space/foundation/vecteurs.h"
#include "space/model/constructions/calculs.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/moteur.h"
#include "space/model/solides.h"

namespace kr {

namespace {

using Figure = TfigureKorimble;

constexpr double toleranceIncidenceCercle = 1e-6;
// Compared with the value of the radius formula, before its conversion by the length unit.
constexpr double toleranceRayon = 1e-10;
// Closer centres give no usable direction for the normal, and the distance between them is a
// divisor.
constexpr double toleranceCentres = 1e-6;


// Signed distance from p to the plane, since the first three coefficients form a unit normal. For
// the plane z = 2, e is (0, 0, 1, -2) and the point (0, 0, 5) gives 3.
double ecartAuPlan(const std::array<double, 4>& e, const Tvecteur3& p) {
    return e[0] * p.x + e[1] * p.y + e[2] * p.z + e[3];
}

// Reals 1-10 of the circle.
void fixeCercle(Figure& f, int o, const Tvecteur3& centre, const Tvecteur3& normale, double rayon,
                const Tvecteur3& point) {
    fixeReels3(f, o, 1, centre);
    fixeReels3(f, o, 4, normale);
    fixeReel(f, o, 7, rayon);
    fixeReels3(f, o, 8, point);
}

// The origin of angles of a circle given no point of its own: the centre plus the radius along
// the unit vector orthogonal to the normal.
Tvecteur3 pointOrigine(const Tvecteur3& centre, const Tvecteur3& normale, double rayon) {
    Tvecteur3 w;
    vecteurUnitaireOrthogonal(w.x, w.y, w.z, normale.x, normale.y, normale.z);
    return centre + rayon * w;
}

// The solid record of a circle follows its reals when it is valid.
void termineCercle(Figure& f, int o) {
    // The test matters for cercleTriangle, which learns only from this flag whether
    // calculeCentreTriangle succeeded; the other callers have already returned on failure.
    if (!objetInvalide(f, o)) calculeSolideCercle(f, o);
}

}  // namespace

namespace constructions {

void cercleTriangle(Figure& f, std::uint8_t o) {
    calculeCentreTriangle(f, o);
    termineCercle(f, o);
}

void cercleCentreRayon(Figure& f, std::uint8_t o) {
    std::array<double, 4> e{};
    if (!calculs::plan(f, o, 1, e)) {
        marqueInvalide(f, o, raisonPlanNonValide);
        return;
    }
    const Tvecteur3 c = pointObjet(f, antecedent(f, o, 4));
    if (std::fabs(ecartAuPlan(e, c)) > toleranceIncidenceCercle) {
        marqueInvalide(f, o, raisonCentreHorsPlan);
        return;
    }
    double r = 0;
    if (!evalueExpressionDansReel(f, o, 1, 11, r)) return;
    // A negative value is refused here along with a null one.
    if (r < toleranceRayon) {
        marqueInvalide(f, o, raisonRayonNonPositif);
        return;
    }
    const Tvecteur3 n{e[0], e[1], e[2]};
    // Real 11 keeps the value of the formula while real 7 gets the converted radius: a formula
    // worth 3 with a unit of 0.5 leaves 3 in real 11 and 1.5 in real 7.
    const double rayon = r * valeurUniteLongueur(f, o);
    fixeCercle(f, o, c, n, rayon, pointOrigine(c, n, rayon));
    termineCercle(f, o);
}

void cercleCentrePoint(Figure& f, std::uint8_t o) {
    std::array<double, 4> e{};
    if (!calculs::plan(f, o, 1, e)) {
        marqueInvalide(f, o, raisonPlanNonValide);
        return;
    }
    const Tvecteur3 c = pointObjet(f, antecedent(f, o, 4));
    const Tvecteur3 p = pointObjet(f, antecedent(f, o, 5));
    // The centre and the point are tested apart so that each has its own reason; both may lie off
    // the plane by up to the tolerance.
    if (std::fabs(ecartAuPlan(e, c)) > toleranceIncidenceCercle) {
        marqueInvalide(f, o, raisonCentreHorsPlan);
        return;
    }
    if (std::fabs(ecartAuPlan(e, p)) > toleranceIncidenceCercle) {
        marqueInvalide(f, o, raisonPointHorsPlan);
        return;
    }
    const double r = norme(p - c);
    if (r == 0) {
        marqueInvalide(f, o, raisonCentrePointConfondus);
        return;
    }
    // The given point serves as the origin of angles, so pointOrigine is not needed.
    fixeCercle(f, o, c, {e[0], e[1], e[2]}, r, p);
    termineCercle(f, o);
}

void cercleAxePoint(Figure& f, std::uint8_t o) {
    Tvecteur3 a, u;
    if (!droiteUnitaire(f, antecedent(f, o, 1), antecedent(f, o, 2), a, u)) {
        marqueInvalide(f, o, raisonDroitePointsConfondus);
        return;
    }
    const Tvecteur3 p = pointObjet(f, antecedent(f, o, 3));
    // The centre is the foot of the perpendicular from p to the axis, and the axis direction is
    // the normal. With a = (0, 0, 0), u = (0, 0, 1) and p = (3, 4, 5), the scalar product is 5,
    // the centre (0, 0, 5) and the radius 5.
    const Tvecteur3 c = a + scalaire(p - a, u) * u;
    const double r = norme(p - c);
    if (r == 0) {
        marqueInvalide(f, o, raisonPointSurAxe);
        return;
    }
    fixeCercle(f, o, c, u, r, p);
    termineCercle(f, o);
}

void arcAxe(Figure& f, std::uint8_t o) { calculeArcAxe(f, o); }

void sectionSphere(Figure& f, std::uint8_t o) {
    TsphereEspace s;
    if (!sphereObjet(f, antecedent(f, o, 1), s)) {
        marqueInvalide(f, o, 0);
        return;
    }
    std::array<double, 4> e{};
    if (!calculs::plan(f, o, 2, e)) {
        marqueInvalide(f, o, raisonPlanNonValide);
        return;
    }
    const Tvecteur3 n{e[0], e[1], e[2]};
    const double delta = ecartAuPlan(e, s.centre);
    // Pythagoras between the sphere's radius and the distance of its centre to the plane: radius 5
    // and distance 3 give 16, so a circle of radius 4. The negated test below also refuses a
    // result that is not a number.
    const double rho2 = s.rayon * s.rayon - delta * delta;
    // Tangent or apart: no circle, not even one of radius 0.
    if (!(rho2 > 0)) {
        marqueInvalide(f, o, raisonPlanSphereNonSecants);
        return;
    }
    const double rho = std::sqrt(rho2);
    // delta is signed, so subtracting it along n reaches the plane from either side.
    const Tvecteur3 centre = s.centre - delta * n;
    fixeCercle(f, o, centre, n, rho, pointOrigine(centre, n, rho));
    termineCercle(f, o);
}

void cercleIntersectionSpheres(Figure& f, std::uint8_t o) {
    TsphereEspace s1, s2;
    if (!sphereObjet(f, antecedent(f, o, 1), s1) || !sphereObjet(f, antecedent(f, o, 2), s2)) {
        marqueInvalide(f, o, 0);
        return;
    }
    const Tvecteur3 entre = s2.centre - s1.centre;
    const double d = norme(entre);
    if (d < toleranceCentres) {
        marqueInvalide(f, o, raisonSpheresNonSecantes);
        return;
    }
    // Signed distance from the first centre to the plane of the circle, along the line of centres.
    // Radii 3 and 4 with d = 5 give a = 18 / 10 = 1.8, then rho2 = 9 - 3.24 = 5.76 and a radius of
    // 2.4. Spheres apart or one inside the other make rho2 negative.
    const double a = (s1.rayon * s1.rayon - s2.rayon * s2.rayon + d * d) / (2 * d);
    const Tvecteur3 n = (1 / d) * entre;
    const Tvecteur3 centre = s1.centre + a * n;
    const double rho2 = s1.rayon * s1.rayon - a * a;
    if (!(rho2 > 0)) {
        marqueInvalide(f, o, raisonSpheresNonSecantes);
        return;
    }
    const double rho = std::sqrt(rho2);
    fixeCercle(f, o, centre, n, rho, pointOrigine(centre, n, rho));
    termineCercle(f, o);
}

}  // namespace constructions

namespace {

constexpr TenregistrementCalcul tableCercles[] = {
    {codeCercleCirconscrit, constructions::cercleTriangle},
    {codeCercleInscrit, constructions::cercleTriangle},
    {codeCercleCentreRayon, constructions::cercleCentreRayon},
    {codeCercleCentrePoint, constructions::cercleCentrePoint},
    {codeCercleAxePoint, constructions::cercleAxePoint},
    {codeArcAxe, constructions::arcAxe},
    {codeSectionSphere, constructions::sectionSphere},
    {codeCercleIntersectionSpheres, constructions::cercleIntersectionSpheres},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const TenregistrementCalcul> calculsCercles() { return tableCercles; }

}  // namespace kr
