/*
 * Places the points of a figure: each function reads the object's antecedents and formulas, works
 * out a position and writes it, or marks the point invalid with a reason. Small helpers turn
 * antecedents into points, lines and planes, and report degenerate ones through a flag that must
 * be tested before the direction or normal is used. From real 4 on, an object keeps its own
 * parameters: the drag position of a free point or the values of formulas. A table links codes to
 * functions; once it is registered, calculePoint finds them through the catalogue.
 */
#include "space/model/constructions/points.h"

#include <array>
#include <cmath>
#include <numbers>

#include "space/foundation/objets.h"
#include "space/foundation/vecteurs.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/moteur.h"
#include "space/model/raisons.h"
#include "space/model/solides.h"

namespace kr {

namespace {

using Figure = TfigureKorimble;
using V3 = Tvecteur3;

// Below this a norm, divisor or sum counts as zero; below the other, two directions are parallel.
constexpr double presqueNul = 1e-10;
// For unit directions the cross product's length is the sine of their angle, and a line's product
// with a plane's normal is the sine of its angle to the plane. Both are compared with this.
constexpr double toleranceParallele = 1e-8;

V3 versV3(const Tpoint3& p) { return {p[0], p[1], p[2]}; }
double reelPoint(const Figure& f, int objet, int k) { return reelObjet(f, objet, k); }
V3 pointAntecedent(const Figure& f, int objet, int k) { return pointObjet(f, antecedent(f, objet, k)); }

// The disc record of a circle; null for an arc, or a circle without its record, whose values are
// then read from its reals.
const TsolideDisque* disque(const Figure& f, int cercle) {
    // The genre is tested before the cast, since a slot may hold another kind of solid.
    const Tsolide* s = solideObjet(f, cercle);
    return s && s->genre == solideDisque ? static_cast<const TsolideDisque*>(s) : nullptr;
}

void place(Figure& f, int objet, V3 p) { fixeCoordonnees(f, objet, p.x, p.y, p.z); }
void invalide(Figure& f, int objet, std::uint16_t raison) { marqueInvalide(f, objet, raison); }

// The line of antecedents k and k + 1 (two points, or the object and 0): its point, the first
// object's, and its direction, unit or as it is.
struct Droite {
    // The origin for the parameter t: t = 0 gives this point.
    V3 point;
    V3 direction;
    // Set when the direction has no usable length; the point is still filled in.
    bool nulle = false;
};
// Unit directions serve distances, projections and angles; the raw one serves a parameter counted
// in multiples of the direction vector, as in surDroite.
Droite droite(const Figure& f, int objet, int k, bool unitaire) {
    const int a = antecedent(f, objet, k), b = antecedent(f, objet, k + 1);
    Droite d{pointObjet(f, a), {}, false};
    if (unitaire) {
        vecteurDirecteurUnitaire(f, a, b, d.nulle, d.direction.x, d.direction.y, d.direction.z);
    } else {
        vecteurDirecteur(f, a, b, d.direction.x, d.direction.y, d.direction.z);
        // The raw call reports no degenerate case, so the length is tested here.
        d.nulle = norme(d.direction) < presqueNul;
    }
    return d;
}

// The plane of antecedents k..k+2 (a plane and two 0, or three points): unit normal and d.
struct Plan {
    // Meaningful only when nul is false.
    V3 normale;
    double d = 0;
    bool nul = false;
};
// Always reads three antecedents in a row, so a plane object needs its two zeros after it in the
// list.
Plan plan(const Figure& f, int objet, int k) {
    std::array<double, 4> e{};
    bool nul = false;
    equationPlan(f, antecedent(f, objet, k), antecedent(f, objet, k + 1), antecedent(f, objet, k + 2), nul, e);
    return {{e[0], e[1], e[2]}, e[3], nul};
}

// Expression k into real j; false once the engine has marked the point invalid (441).
bool formule(Figure& f, int objet, int k, int j, double& valeur) {
    return evalueExpressionDansReel(f, objet, k, j, valeur);
}

// A along the line of antecedents 1-2 by t times its direction as it is.
void surDroite(Figure& f, int objet, double t) {
    // With A at the origin, a direction (4, 0, 0) and t = 0.5, the point is (2, 0, 0). A unit
    // direction would make t a length instead.
    const Droite d = droite(f, objet, 1, false);
    if (d.nulle) return invalide(f, objet, raisonDroitePointsConfondus);
    place(f, objet, d.point + t * d.direction);
}

// k P + (1 - k) O: the image of P by the homothety of centre O and ratio k.
void homothetie(Figure& f, int objet, V3 p, V3 o, double k) { place(f, objet, k * p + (1 - k) * o); }

// The foot of P on the line through A of unit direction u.
V3 pied(V3 p, V3 a, V3 u) { return a + scalaire(p - a, u) * u; }

// P + t u where the line through P of unit direction u meets the plane; its own reason when
// they do not meet.
void droiteEtPlan(Figure& f, int objet, V3 p, V3 u, const Plan& pl, std::uint16_t raisonParallele) {
    const double k = scalaire(pl.normale, u);
    if (std::fabs(k) < toleranceParallele) return invalide(f, objet, raisonParallele);
    // Solves n.(P + t u) + d = 0. For the plane z - 5 = 0, P = (1, 2, 1) and u = (0, 0, 1), t =
    // -(1 - 5) / 1 = 4 and the point is (1, 2, 5).
    const double t = -(scalaire(pl.normale, p) + pl.d) / k;
    place(f, objet, p + t * u);
}

// ---- free points ----

void pointLibreSurDroite(Figure& f, std::uint8_t o) { surDroite(f, o, reelPoint(f, o, 4)); }

// Reals 4-6 are coordinates in the frame of antecedent 1, used as they stand: no formula is
// evaluated and nothing is rounded here.
void pointCoordonneesEntieres(Figure& f, std::uint8_t o) {
    V3 p;
    pointDansRepere(f, antecedent(f, o, 1), reelPoint(f, o, 4), reelPoint(f, o, 5), reelPoint(f, o, 6), p.x, p.y, p.z);
    place(f, o, p);
}

// Real 4 is a fraction of the segment, 0 at the first end and 1 at the second, so the point keeps
// its proportion when the ends move. It is not clamped here.
void pointLibreSurSegment(Figure& f, std::uint8_t o) {
    std::array<double, 6> e{};
    extremitesObjet(f, antecedent(f, o, 1), antecedent(f, o, 2), e);
    const V3 a{e[0], e[1], e[2]}, b{e[3], e[4], e[5]};
    place(f, o, a + reelPoint(f, o, 4) * (b - a));
}

// Real 4 is an angle in radians, measured from the radius vector u towards v. Both vectors carry
// the radius, so no separate factor is needed.
void pointLibreSurCercle(Figure& f, std::uint8_t o) {
    const int c = antecedent(f, o, 1);
    const double theta = reelPoint(f, o, 4);
    V3 centre, u, v;
    if (const TsolideDisque* s = disque(f, c)) {
        centre = versV3(s->centre), u = versV3(s->rayonVecteur), v = versV3(s->rayonOrthogonal);
    } else {
        // A circle without its record: the same vectors from its reals.
        centre = reels3(f, c, 1);
        u = reels3(f, c, 8) - centre;
        // Real 4 onwards holds the axis and real 8 onwards a point of the circle. The product has
        // the length of u only if the axis is unit and perpendicular to it.
        v = vectoriel(reels3(f, c, 4), u);
    }
    place(f, o, centre + std::cos(theta) * u + std::sin(theta) * v);
}

void pointLibreSurArc(Figure& f, std::uint8_t o) {
    const int arc = antecedent(f, o, 1);
    const V3 c = reels3(f, arc, 1), axe = reels3(f, arc, 4), e = reels3(f, arc, 8);
    const V3 r = e - c, s = vectoriel(axe, r);
    // Real 4 is a fraction of the arc's angle, which is the arc's real 11: 0.5 on an arc of pi/2
    // gives pi/4. The point keeps its proportion when the arc opens or closes.
    const double theta = reelPoint(f, o, 4) * reelPoint(f, arc, 11);
    place(f, o, c + std::cos(theta) * r + std::sin(theta) * s);
}

// Its coordinates depend on nothing, so they stay as they are. The entry in the table is still
// needed: calculePoint marks a point invalid when its code has no computation.
void pointLibreEspace(Figure&, std::uint8_t) {}

void pointLibrePlan(Figure& f, std::uint8_t o) { calculePointDansPlan(f, o, antecedent(f, o, 1), antecedent(f, o, 2), antecedent(f, o, 3)); }

// The centre and radius come from the sphere's record, or from its reals 1-4 when the slot holds
// no sphere.
void pointLibreSphere(Figure& f, std::uint8_t o) {
    const int sphere = antecedent(f, o, 1);
    V3 c;
    double r = 0;
    if (const Tsolide* s = solideObjet(f, sphere); s && s->genre == solideSphere) {
        const auto* boule = static_cast<const TsolideSphere*>(s);
        c = versV3(boule->centre), r = boule->rayon;
    } else {
        c = reels3(f, sphere, 1), r = reelPoint(f, sphere, 4);
    }
    constexpr double degre = std::numbers::pi / 180;
    // Real 4 turns around the z direction and real 5 rises from the horizontal plane, both in
    // degrees. Angles 90 and 0 give the centre plus (0, r, 0); a second angle of 90 gives the top,
    // whatever the first.
    const double theta = reelPoint(f, o, 4) * degre, phi = reelPoint(f, o, 5) * degre;
    place(f, o, c + r * V3{std::cos(phi) * std::cos(theta), std::cos(phi) * std::sin(theta), std::sin(phi)});
}

// ---- points given by numbers ----

void pointAbscisseSurDroite(Figure& f, std::uint8_t o) {
    double t = 0;
    // The formula's value lands in real 4, the real a free point on a line reads, and the rest of
    // the computation is the same.
    if (!formule(f, o, 1, 4, t)) return;
    surDroite(f, o, t);
}

void pointDistanceSurDemiDroite(Figure& f, std::uint8_t o) {
    double l = 0;
    if (!formule(f, o, 1, 4, l)) return;
    // A negative length would leave the half-line on the wrong side. Zero is accepted and gives
    // the origin.
    if (l < 0) return invalide(f, o, raisonDistanceNegative);
    const Droite d = droite(f, o, 1, true);
    if (d.nulle) return invalide(f, o, raisonPointsUtilisesConfondus);
    // The direction is unit, so the length, converted by the unit's value, is the true distance
    // from the origin.
    place(f, o, d.point + (l * valeurUniteLongueur(f, o)) * d.direction);
}

void pointCoordonnees(Figure& f, std::uint8_t o) {
    double x = 0, y = 0, z = 0;
    // Evaluation stops at the first formula that fails, and the later reals keep their former
    // values.
    if (!formule(f, o, 1, 4, x) || !formule(f, o, 2, 5, y) || !formule(f, o, 3, 6, z)) return;
    V3 p;
    pointDansRepere(f, antecedent(f, o, 1), x, y, z, p.x, p.y, p.z);
    place(f, o, p);
}

void pointCoordonneesPlan(Figure& f, std::uint8_t o) {
    double x = 0, y = 0;
    if (!formule(f, o, 1, 4, x) || !formule(f, o, 2, 5, y)) return;
    // x and y are not passed on: the two formulas have just been stored in reals 4 and 5, which is
    // why they must be evaluated before this call.
    calculePointDansPlan(f, o, antecedent(f, o, 1), antecedent(f, o, 2), antecedent(f, o, 3));
}

void barycentre(Figure& f, std::uint8_t o) {
    const TdescripteurObjet& d = objetNumero(f, o);
    // Weight i is formula i, kept in real i + 3: a list longer than the object's formulas or
    // reals would read and write the next object's.
    const int n = d.nbAntecedents;
    if (d.nbExpressions < n || d.nbReels < n + 3) return invalide(f, o, raisonNonPrecisee);
    double somme = 0;
    V3 p;
    for (int i = 1; i <= n; ++i) {
        double poids = 0;
        if (!formule(f, o, i, i + 3, poids)) return;
        somme += poids;
        p = p + poids * pointAntecedent(f, o, i);
    }
    // An empty list also ends here, its sum being 0. Weights 1 and 3 on (0, 0, 0) and (4, 0, 0)
    // add up to (12, 0, 0) and 4, and the point is (3, 0, 0).
    if (std::fabs(somme) < presqueNul) return invalide(f, o, raisonSommeCoefficientsNulle);
    place(f, o, (1 / somme) * p);
}

// ---- intersections ----

void intersectionDroites(Figure& f, std::uint8_t o) {
    const Droite d1 = droite(f, o, 1, true), d2 = droite(f, o, 3, true);
    if (d1.nulle || d2.nulle) return invalide(f, o, raisonDroitePointsConfondus);
    // m is perpendicular to both lines; w joins them.
    const V3 w = d2.point - d1.point, m = vectoriel(d1.direction, d2.direction);
    if (norme(m) < toleranceParallele) return invalide(f, o, raisonDroitesParalleles);
    // This product is the distance between the lines times the sine of their angle, so it is zero
    // when they share a plane.
    if (std::fabs(scalaire(w, m)) > toleranceParallele) return invalide(f, o, raisonDroitesNonCoplanaires);
    // Solved on the first axis where m has a component: coplanar lines meet whichever it is.
    const V3 n = vectoriel(w, d2.direction);
    // Crossing P1 + s u1 = P2 + t u2 with u2 removes t and leaves s m = n. The x axis and the line
    // through (3, -1, 0) along y give m = (0, 0, 1) and n = (0, 0, 3), so s = 3 and the point is
    // (3, 0, 0).
    const double mc[] = {m.x, m.y, m.z}, nc[] = {n.x, n.y, n.z};
    for (int c = 0; c < 3; ++c)
        if (std::fabs(mc[c]) > presqueNul) return place(f, o, d1.point + (nc[c] / mc[c]) * d1.direction);
    invalide(f, o, raisonDroitesParalleles);
}

// Nothing follows the call, so placing the point or marking it invalid is left to it. The same
// holds for the five functions below.
void intersectionDroiteCercle(Figure& f, std::uint8_t o) { calculeIntersectionDroiteCercle(f, o); }
void secondeIntersectionDroiteCercle(Figure& f, std::uint8_t o) { calculeAutreIntersectionDroiteCercle(f, o); }
void intersectionCercles(Figure& f, std::uint8_t o) { calculeIntersectionCercles(f, o); }
void secondeIntersectionCercles(Figure& f, std::uint8_t o) { calculeAutreIntersectionCercles(f, o); }
void intersectionDroiteSphere(Figure& f, std::uint8_t o) { calculeIntersectionDroiteSphere(f, o); }
void secondeIntersectionDroiteSphere(Figure& f, std::uint8_t o) { calculeAutreIntersectionDroiteSphere(f, o); }

// Antecedents 1-2 give the line and 3-5 the plane.
void intersectionDroitePlan(Figure& f, std::uint8_t o) {
    const Droite d = droite(f, o, 1, true);
    if (d.nulle) return invalide(f, o, raisonDroitePointsConfondus);
    const Plan p = plan(f, o, 3);
    if (p.nul) return invalide(f, o, raisonPlanNonValide);
    droiteEtPlan(f, o, d.point, d.direction, p, raisonPlanDroiteNonSecants);
}

void projeteParallele(Figure& f, std::uint8_t o) {
    const Plan p = plan(f, o, 2);
    if (p.nul) return invalide(f, o, raisonPlanNonValide);
    const Droite d = droite(f, o, 5, true);
    if (d.nulle) return invalide(f, o, raisonDroitePointsConfondus);
    // Only the direction of the line in antecedents 5-6 counts; the projecting line passes through
    // the point itself.
    droiteEtPlan(f, o, pointAntecedent(f, o, 1), d.direction, p, raisonDroiteParallelePlan);
}

// ---- centres ----

void milieu(Figure& f, std::uint8_t o) {
    double x = 0, y = 0, z = 0;
    calculeMilieu(f, antecedent(f, o, 1), antecedent(f, o, 2), x, y, z);
    place(f, o, {x, y, z});
}

// Three aligned points are refused because they form no triangle, although their mean would exist.
// The helper writes the result into o itself.
void centreGravite(Figure& f, std::uint8_t o) {
    const int a = antecedent(f, o, 1), b = antecedent(f, o, 2), c = antecedent(f, o, 3);
    if (pointsAlignes(f, a, b, c)) return invalide(f, o, raisonPointsAlignes);
    barycentreTroisPoints(f, a, b, c, 1, 1, 1, o);
}

// With A at the origin, B = (3, 0, 0) and C = (0, 4, 0), the weights are 5, 4 and 3, and the
// centre is (12, 12, 0) / 12 = (1, 1, 0).
void centreCercleInscrit(Figure& f, std::uint8_t o) {
    const int a = antecedent(f, o, 1), b = antecedent(f, o, 2), c = antecedent(f, o, 3);
    if (pointsAlignes(f, a, b, c)) return invalide(f, o, raisonPointsAlignes);
    // Each vertex weighted by the length of the opposite side.
    barycentreTroisPoints(f, a, b, c, longueurVecteur(f, b, c), longueurVecteur(f, c, a), longueurVecteur(f, a, b), o);
}

// The table sends both the circumscribed centre and the orthocentre here, so which one is wanted
// has to come from the object itself.
void centreTriangle(Figure& f, std::uint8_t o) { calculeCentreTriangle(f, o); }

void centreCercle(Figure& f, std::uint8_t o) {
    const int c = antecedent(f, o, 1);
    if (const TsolideDisque* s = disque(f, c)) return place(f, o, versV3(s->centre));
    // An arc, or a circle without its record: its centre is its reals 1-3.
    place(f, o, reels3(f, c, 1));
}

// ---- images ----

void imageTranslationVecteur(Figure& f, std::uint8_t o) {
    double x = 0;
    if (!formule(f, o, 1, 4, x)) return;
    // The vector is read whole from reals 4-6 once the formula has been evaluated at real 4; x on
    // its own is not used.
    place(f, o, pointAntecedent(f, o, 1) + reels3(f, o, 4));
}

void imageDemiTour(Figure& f, std::uint8_t o) {
    const Droite d = droite(f, o, 2, true);
    if (d.nulle) return invalide(f, o, raisonDroitePointsConfondus);
    const V3 p = pointAntecedent(f, o, 1);
    // The foot is the middle of P and its image. Around the x axis, P = (1, 2, 0) has its foot at
    // (1, 0, 0) and its image at (1, -2, 0).
    place(f, o, 2 * pied(p, d.point, d.direction) - p);
}

void imageSymetrieCentrale(Figure& f, std::uint8_t o) {
    // The image is 2 O - P, that is weights -1 and 2, whose sum is 1.
    barycentreDeuxPoints(f, antecedent(f, o, 1), antecedent(f, o, 2), -1, 2, o);
}

void imageHomothetie(Figure& f, std::uint8_t o) {
    double k = 0;
    if (!formule(f, o, 1, 4, k)) return;
    // A zero ratio would send every point to the centre. Negative ratios are accepted.
    if (std::fabs(k) < presqueNul) return invalide(f, o, raisonRapportHomothetieNul);
    homothetie(f, o, pointAntecedent(f, o, 1), pointAntecedent(f, o, 2), k);
}

// The ratio is the one that takes antecedent 3 to antecedent 4 from the centre, antecedent 2. All
// three must be aligned and neither may coincide with the centre, or no such ratio exists.
void imageHomothetieTroisPoints(Figure& f, std::uint8_t o) {
    const V3 centre = pointAntecedent(f, o, 2);
    const V3 a = pointAntecedent(f, o, 3) - centre, b = pointAntecedent(f, o, 4) - centre;
    if (norme(a) < presqueNul || norme(b) < presqueNul) return invalide(f, o, raisonRapportHomothetieIncalculable);
    if (!vecteursColineaires(a.x, a.y, a.z, b.x, b.y, b.z)) return invalide(f, o, raisonPointsNonAlignes);
    // The ratio on the axis where a is largest; a tie goes to the later axis.
    double k = b.x / a.x;
    // When a.x is 0 the first quotient is unusable, but the next test then holds and replaces it;
    // the z test does the same if a.y is 0 too. For a = (0, 3, 0) and b = (0, -6, 0) the ratio
    // ends at -2. Dividing by the largest component also limits rounding.
    double plusGrand = std::fabs(a.x);
    if (std::fabs(a.y) >= plusGrand) k = b.y / a.y, plusGrand = std::fabs(a.y);
    if (std::fabs(a.z) >= plusGrand) k = b.z / a.z;
    if (std::fabs(k) > 1e10) return invalide(f, o, raisonRapportHomothetieHorsLimites);
    if (std::fabs(k) < presqueNul) return invalide(f, o, raisonRapportHomothetieNul);
    homothetie(f, o, pointAntecedent(f, o, 1), centre, k);
}

void imageTransformation(Figure& f, std::uint8_t o) {
    const V3 p = pointAntecedent(f, o, 1);
    double x = 0, y = 0, z = 0;
    imageParTransformation(f, antecedent(f, o, 2), p.x, p.y, p.z, x, y, z);
    place(f, o, {x, y, z});
}

void imageTranslationDeuxPoints(Figure& f, std::uint8_t o) {
    // The vector runs from antecedent 2 to antecedent 3. Coincident points are accepted and leave
    // the point where it was.
    place(f, o, pointAntecedent(f, o, 1) + pointAntecedent(f, o, 3) - pointAntecedent(f, o, 2));
}

void projeteOrthogonalDroite(Figure& f, std::uint8_t o) {
    const Droite d = droite(f, o, 2, true);
    if (d.nulle) return invalide(f, o, raisonDroitePointsConfondus);
    place(f, o, pied(pointAntecedent(f, o, 1), d.point, d.direction));
}

void imageRotation(Figure& f, std::uint8_t o) {
    double theta = 0;
    if (!formule(f, o, 1, 4, theta)) return;
    // Only the local angle is converted; real 4 keeps the formula's value in the object's unit.
    if (angleEnDegres(objetNumero(f, o))) theta *= std::numbers::pi / 180;
    const Droite d = droite(f, o, 2, true);
    if (d.nulle) return invalide(f, o, raisonDroitePointsConfondus);
    const V3 p = pointAntecedent(f, o, 1);
    // The part along the axis stays fixed and only r, perpendicular to it, turns. Around the z
    // axis by 90 degrees, (1, 0, 0) has r = (1, 0, 0) and goes to (0, 1, 0). Reversing the line's
    // direction reverses the turn.
    const V3 pieds = pied(p, d.point, d.direction), r = p - pieds;
    place(f, o, pieds + std::cos(theta) * r + std::sin(theta) * vectoriel(d.direction, r));
}

// P + c (n.P + d) n: c = -2 reflects P in the plane of antecedents 2-4, c = -1 projects it.
void parRapportAPlan(Figure& f, std::uint8_t o, double c) {
    const Plan p = plan(f, o, 2);
    if (p.nul) return invalide(f, o, raisonPlanNonValide);
    const V3 m = pointAntecedent(f, o, 1);
    // For the plane z - 5 = 0 and P = (1, 2, 8) the signed distance is 3: c = -1 gives (1, 2, 5)
    // and c = -2 gives (1, 2, 2). This relies on the normal being unit.
    place(f, o, m + (c * (scalaire(p.normale, m) + p.d)) * p.normale);
}
void imageSymetriePlan(Figure& f, std::uint8_t o) { parRapportAPlan(f, o, -2); }
void projeteOrthogonalPlan(Figure& f, std::uint8_t o) { parRapportAPlan(f, o, -1); }

// Several codes may share one function: the graduated line, the half-line and the line all place
// their free point from real 4 alike.
constexpr TenregistrementCalcul tablePoints[] = {
    {codePointDroiteGraduee, pointLibreSurDroite},
    {codePointCoordonneesEntieres, pointCoordonneesEntieres},
    {codePointSurSegment, pointLibreSurSegment},
    {codePointSurDemiDroite, pointLibreSurDroite},
    {codePointSurDroite, pointLibreSurDroite},
    {codePointSurCercle, pointLibreSurCercle},
    {codePointSurArc, pointLibreSurArc},
    {codePointAbscisseSurDroite, pointAbscisseSurDroite},
    {codePointDistanceSurDemiDroite, pointDistanceSurDemiDroite},
    {codeIntersectionDroites, intersectionDroites},
    {codeIntersectionDroiteCercle, intersectionDroiteCercle},
    {codeSecondeIntersectionDroiteCercle, secondeIntersectionDroiteCercle},
    {codeIntersectionCercles, intersectionCercles},
    {codeSecondeIntersectionCercles, secondeIntersectionCercles},
    {codeMilieu, milieu},
    {codeCentreGravite, centreGravite},
    {codeCentreCercleInscrit, centreCercleInscrit},
    {codeCentreCercleCirconscrit, centreTriangle},
    {codeOrthocentre, centreTriangle},
    {codeCentreCercle, centreCercle},
    {codeBarycentre, barycentre},
    {codeImageTranslationVecteur, imageTranslationVecteur},
    {codeImageSymetrieAxiale, imageDemiTour},
    {codeImageSymetrieCentrale, imageSymetrieCentrale},
    {codeImageHomothetie, imageHomothetie},
    {codeImageHomothetieTroisPoints, imageHomothetieTroisPoints},
    {codeImageTransformation, imageTransformation},
    {codeImageTranslationDeuxPoints, imageTranslationDeuxPoints},
    {codePointLibreEspace, pointLibreEspace},
    {codePointCoordonnees, pointCoordonnees},
    {codePointCoordonneesPlan, pointCoordonneesPlan},
    {codeProjeteOrthogonalDroite, projeteOrthogonalDroite},
    {codeImageRotation, imageRotation},
    {codeImageSymetriePlan, imageSymetriePlan},
    {codeProjeteOrthogonalPlan, projeteOrthogonalPlan},
    {codePointLibrePlan, pointLibrePlan},
    {codeIntersectionDroitePlan, intersectionDroitePlan},
    {codeProjeteParallele, projeteParallele},
    {codeIntersectionDroiteSphere, intersectionDroiteSphere},
    {codeSecondeIntersectionDroiteSphere, secondeIntersectionDroiteSphere},
    {codePointLibreSphere, pointLibreSphere},
};

}  // namespace

// The catalogue also holds the computations of planes and numbers, so the category is checked too:
// such a code must not run as a point.
void calculePoint(TfigureKorimble& figure, std::uint8_t objet) {
    TdescripteurObjet& d = objetNumero(figure, objet);
    if (const TcalculConstruction calcul = calculConstruction(d.codeConstruction);
        calcul && categorieConstruction(d.codeConstruction) == categoriePoint)
        return calcul(figure, objet);
    // Sets the flag directly, since marqueInvalide would need a reason and there is none to give.
    d.objetInvalide = 1;
}

// The table has static storage, so the span stays valid after the return.
std::span<const TenregistrementCalcul> calculsPoints() { return tablePoints; }

void enregistreCalculsPoints() { enregistreCalculs(calculsPoints()); }

}  // namespace kr
