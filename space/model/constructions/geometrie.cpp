/*
 * Computes the points, circles, arcs, transformation matrices and measures of space geometry from
 * an object's antecedents. A computation reads its operands from the figure as vectors, tests the
 * degenerate cases, then either writes the result into the object's numbered reals or marks the
 * object invalid with a reason. Lines are handled as a point and a unit direction, circles as a
 * centre, unit normal, plane constant and radius, so scalar products directly give distances and
 * line parameters. Incidence tests share one tolerance, and a finer one guards norms and divisors.
 */
#include "space/model/constructions/geometrie.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "base/noyau.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/vecteurs.h"
#include "space/model/solides.h"

namespace kr {

namespace {

constexpr double toleranceIncidence = 1e-6;  // incidences and discriminants
constexpr double toleranceNulle = 1e-10;     // norms, divisors

using Figure = TfigureKorimble;

Tvecteur3 depuis(const Tpoint3& p) { return {p[0], p[1], p[2]}; }

// The discriminant with its small shortfall taken as 0; false below -1e-6.
bool racineDiscriminant(double delta, double& racine) {
    if (delta < -toleranceIncidence) return false;
    // A tangency that rounding has pushed to -4e-7 gives a root of 0, so both solutions coincide
    // instead of being lost; -2e-6 is refused and racine keeps its value.
    racine = delta < 0 ? 0 : std::sqrt(delta);
    return true;
}

bool surCercle(const TcercleEspace& c, const Tvecteur3& p) {
    // Both tests are needed: the second alone would accept any point of the sphere with the same
    // centre and radius. The first is a distance to the plane because the normal has length 1.
    return std::fabs(scalaire(c.normale, p) + c.constante) <= toleranceIncidence &&
           std::fabs(norme(p - c.centre) - c.rayon) <= toleranceIncidence;
}

bool surDroite(const Tvecteur3& point, const Tvecteur3& direction, const Tvecteur3& p) {
    const Tvecteur3 w = p - point;
    return vecteursColineaires(w.x, w.y, w.z, direction.x, direction.y, direction.z);
}

// p reflected in the plane through c perpendicular to the unit vector u.
Tvecteur3 reflechi(const Tvecteur3& p, const Tvecteur3& c, const Tvecteur3& u) {
    return p - (2 * scalaire(p - c, u)) * u;
}

bool degres(const Figure& f, int objet) { return angleEnDegres(objetNumero(f, objet)); }

}  // namespace

Tvecteur3 vectoriel(const Tvecteur3& a, const Tvecteur3& b) {
    Tvecteur3 r;
    produitVectoriel(r.x, r.y, r.z, a.x, a.y, a.z, b.x, b.y, b.z);
    return r;
}
double norme(const Tvecteur3& a) { return normeVecteur(a.x, a.y, a.z); }
// Normalises in place and returns false for a null vector. Callers apply it to a vector product,
// so its result also tells whether the two vectors are parallel.
bool unitaire(Tvecteur3& a) { return normaliseVecteurNonNul(a.x, a.y, a.z); }

Tvecteur3 reels3(const Figure& f, int objet, int k) {
    return {reelObjet(f, objet, k), reelObjet(f, objet, k + 1), reelObjet(f, objet, k + 2)};
}
void fixeReels3(Figure& f, int objet, int k, const Tvecteur3& v) {
    fixeReel(f, objet, k, v.x);
    fixeReel(f, objet, k + 1, v.y);
    fixeReel(f, objet, k + 2, v.z);
}

// The outputs are written only on success: the direction first goes into the local u, so a
// caller's variables are unchanged when the two points coincide.
bool droiteUnitaire(const Figure& f, int a, int b, Tvecteur3& point, Tvecteur3& direction) {
    bool nul = false;
    Tvecteur3 u;
    vecteurDirecteurUnitaire(f, a, b, nul, u.x, u.y, u.z);
    if (nul) return false;
    point = pointObjet(f, a);
    direction = u;
    return true;
}

// The record is what the intersections read; an object without one (an arc, a circle of a
// figure being built) is read from its reals, from which the record is made.
bool cercleObjet(const Figure& f, int objet, TcercleEspace& c) {
    const TcategorieObjet categorie = objetNumero(f, objet).categorie;
    // The disc record takes precedence over the reals, whatever the object's category; the
    // category matters only when there is no such record.
    const Tsolide* s = solideObjet(f, objet);
    if (s && s->genre == solideDisque) {
        const auto& d = static_cast<const TsolideDisque&>(*s);
        c = {depuis(d.centre), depuis(d.normale), d.constante, d.rayon};
        return true;
    }
    if (categorie != categorieCercle && categorie != categorieArc) return false;
    c.centre = reels3(f, objet, 1);
    c.normale = reels3(f, objet, 4);
    c.rayon = reelObjet7(f, objet);
    // The constant makes normal . x + constant zero on the circle's plane: a normal (0, 0, 1) with
    // centre (0, 0, 2) gives -2. It must be recomputed whenever the centre or the normal changes.
    c.constante = -scalaire(c.normale, c.centre);
    return true;
}

// Follows the same order as cercleObjet: the solid's record first, then, for an object of the
// sphere category, the centre in reals 1-3 and the radius in real 4. Anything else returns false
// and leaves s unchanged.
bool sphereObjet(const Figure& f, int objet, TsphereEspace& s) {
    const Tsolide* solide = solideObjet(f, objet);
    if (solide && solide->genre == solideSphere) {
        const auto& d = static_cast<const TsolideSphere&>(*solide);
        s = {depuis(d.centre), d.rayon};
        return true;
    }
    if (objetNumero(f, objet).categorie != categorieSphere) return false;
    s = {reels3(f, objet, 1), reelObjet4(f, objet)};
    return true;
}

namespace {

// The intersections' operands, the object marked invalid with the reason where one is missing.
bool droiteDesAntecedents12(Figure& f, int objet, Tvecteur3& point, Tvecteur3& direction) {
    if (droiteUnitaire(f, antecedent(f, objet, 1), antecedent(f, objet, 2), point, direction)) return true;
    marqueInvalide(f, objet, raisonDroitePointsConfondus);
    return false;
}

bool cercleDeLAntecedent(Figure& f, int objet, int k, TcercleEspace& c) {
    if (cercleObjet(f, antecedent(f, objet, k), c)) return true;
    marqueInvalide(f, objet, raisonNonPrecisee);
    return false;
}

bool sphereDeLAntecedent(Figure& f, int objet, int k, TsphereEspace& s) {
    if (sphereObjet(f, antecedent(f, objet, k), s)) return true;
    marqueInvalide(f, objet, raisonNonPrecisee);
    return false;
}

}  // namespace

// ---- Barycentres ----------------------------------------------------------------------------------

void calculeMilieu(const Figure& f, int a, int b, double& x, double& y, double& z) {
    std::array<double, 6> e{};
    extremitesObjet(f, a, b, e);
    x = (e[0] + e[3]) / 2;
    y = (e[1] + e[4]) / 2;
    z = (e[2] + e[5]) / 2;
}

void barycentreDeuxPoints(Figure& f, int a, int b, double poidsA, double poidsB, int objet) {
    // The weights must not sum to zero, since the sum is a divisor. Weights 1 and 3 give a quarter
    // of a plus three quarters of b.
    const Tvecteur3 g = (1 / (poidsA + poidsB)) * (poidsA * pointObjet(f, a) + poidsB * pointObjet(f, b));
    fixeReels3(f, objet, 1, g);
}

void barycentreTroisPoints(Figure& f, int a, int b, int c, double poidsA, double poidsB, double poidsC, int objet) {
    const Tvecteur3 somme = poidsA * pointObjet(f, a) + poidsB * pointObjet(f, b) + poidsC * pointObjet(f, c);
    fixeReels3(f, objet, 1, (1 / (poidsA + poidsB + poidsC)) * somme);
}

bool pointsConfondus(const Figure& f, int a, int b) {
    std::array<double, 6> e{};
    extremitesObjet(f, a, b, e);
    return normeVecteur(e[3] - e[0], e[4] - e[1], e[5] - e[2]) < toleranceIncidence;
}

bool segmentsConfondus(const Figure& f, int a1, int b1, int a2, int b2, double tolerance) {
    std::array<double, 6> s{}, t{};
    extremitesObjet(f, a1, b1, s);
    extremitesObjet(f, a2, b2, t);
    // The indices are offsets into the six coordinates: 0 for the first end, 3 for the second. The
    // return below accepts the ends paired in either order, so a segment equals its reverse.
    const auto proches = [&](int i, int j) {
        return normeVecteur(s[i] - t[j], s[i + 1] - t[j + 1], s[i + 2] - t[j + 2]) < tolerance;
    };
    return (proches(0, 0) && proches(3, 3)) || (proches(0, 3) && proches(3, 0));
}

// ---- Intersections ---------------------------------------------------------------------------------

void calculeIntersectionDroiteCercle(Figure& f, int objet) {
    Tvecteur3 p, u;
    if (!droiteDesAntecedents12(f, objet, p, u)) return;
    TcercleEspace c;
    if (!cercleDeLAntecedent(f, objet, 3, c)) return;
    const bool autre = secondeSolution(objetNumero(f, objet));
    // With both vectors unit, l is the sine of the angle between the line and the circle's plane,
    // and hauteur is the signed distance of p from that plane.
    const double l = scalaire(u, c.normale);
    const double hauteur = scalaire(c.normale, p) + c.constante;
    if (std::fabs(l) <= toleranceIncidence) {
        // The line is parallel to the circle's plane: in it, or no common point.
        if (std::fabs(hauteur) > toleranceIncidence) {
            marqueInvalide(f, objet, raisonDroiteCercleNonSecants);
            return;
        }
        const Tvecteur3 d = p - c.centre;
        const double a = scalaire(u, d);
        double racine = 0;
        // In the plane, p + t u is at distance r from the centre when t² + 2at + d.d - r² = 0, so
        // t = -a ± racine. With p = (-3, 0, 0), u = (1, 0, 0), the centre at the origin and r = 2,
        // a is -3 and racine 2: the first solution has t = 1, at x = -2, the second t = 5, at x =
        // 2.
        if (!racineDiscriminant(a * a + c.rayon * c.rayon - scalaire(d, d), racine)) {
            marqueInvalide(f, objet, raisonDroiteCercleNonSecants);
            return;
        }
        const double t = autre ? racine - a : -a - racine;
        fixeReels3(f, objet, 1, p + t * u);
        return;
    }
    // The line crosses the plane once, where hauteur + t l = 0. That point is common to both only
    // if it is also at the radius from the centre.
    const Tvecteur3 m = p + (-hauteur / l) * u;
    if (std::fabs(norme(m - c.centre) - c.rayon) > toleranceIncidence) {
        marqueInvalide(f, objet, raisonDroiteCercleNonSecants);
        return;
    }
    // A single common point is given to the second solution only. The first is marked invalid with
    // its own reason, so the same point is not produced twice.
    if (!autre) {
        marqueInvalide(f, objet, raisonDroiteCercleSecantsUnPoint);
        return;
    }
    fixeReels3(f, objet, 1, m);
}

// Finds the second common point from a known one, antecedent 4, instead of by the sign of a root,
// so the result is always the point opposite the known one. The known point must still lie on both
// the line and the circle.
void calculeAutreIntersectionDroiteCercle(Figure& f, int objet) {
    Tvecteur3 p, u;
    if (!droiteDesAntecedents12(f, objet, p, u)) return;
    TcercleEspace c;
    if (!cercleDeLAntecedent(f, objet, 3, c)) return;
    const Tvecteur3 o = pointObjet(f, antecedent(f, objet, 4));
    if (!surDroite(p, u, o) || !surCercle(c, o)) {
        marqueInvalide(f, objet, raisonPremierPointHorsIntersection);
        return;
    }
    // A line that crosses the circle's plane meets it at one point at most, and the known point is
    // already that one.
    if (std::fabs(scalaire(u, c.normale)) > toleranceIncidence) {
        marqueInvalide(f, objet, raisonDroiteCercleSecantsUnPoint);
        return;
    }
    // The plane through the centre perpendicular to the line cuts the chord in its middle, so
    // reflection exchanges its ends: with the centre at the origin and u = (1, 0, 0), (2, 1, 0)
    // goes to (-2, 1, 0). On a tangent the known point is its own image.
    fixeReels3(f, objet, 1, reflechi(o, c.centre, u));
}

namespace {

// A point of the line where the two planes meet: the coordinate of w's largest component set
// to 0, the two plane equations solved for the other two. w = n1 x n2 is not null, so the
// system is not singular.
Tvecteur3 pointDeuxPlans(const TcercleEspace& c1, const TcercleEspace& c2, const Tvecteur3& w) {
    const double composantes[3] = {std::fabs(w.x), std::fabs(w.y), std::fabs(w.z)};
    // The determinant below is, up to sign, this component of n1 x n2 before normalisation.
    // Choosing the largest keeps the divisor as far from 0 as possible.
    const int k = static_cast<int>(std::max_element(std::begin(composantes), std::end(composantes)) - composantes);
    const auto coordonnee = [](const Tvecteur3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; };
    const int i = k == 0 ? 1 : 0, j = k == 2 ? 1 : 2;
    const double a1 = coordonnee(c1.normale, i), b1 = coordonnee(c1.normale, j);
    const double a2 = coordonnee(c2.normale, i), b2 = coordonnee(c2.normale, j);
    // Cramer's rule on the equations a xi + b xj = -constant. For the planes z = 0 and x = 1, w is
    // (0, 1, 0), so y is set to 0, the determinant is -1 and the result is (1, 0, 0).
    const double det = a1 * b2 - a2 * b1;
    const double xi = (-c1.constante * b2 + c2.constante * b1) / det;
    const double xj = (-a1 * c2.constante + a2 * c1.constante) / det;
    double r[3] = {0, 0, 0};
    r[i] = xi;
    r[j] = xj;
    return {r[0], r[1], r[2]};
}

bool deuxCercles(Figure& f, int objet, TcercleEspace& c1, TcercleEspace& c2) {
    return cercleDeLAntecedent(f, objet, 1, c1) && cercleDeLAntecedent(f, objet, 2, c2);
}

}  // namespace

// Treats three cases: secant planes where the centres project to different points of the common
// line, secant planes where they project to the same point, and parallel planes. In the two cases
// with a pair of solutions, the second solution takes +h along w and the first -h, so the order
// depends on the direction of w and hence on the order of the two circles.
void calculeIntersectionCercles(Figure& f, int objet) {
    TcercleEspace c1, c2;
    if (!deuxCercles(f, objet, c1, c2)) return;
    const bool autre = secondeSolution(objetNumero(f, objet));
    const Tvecteur3 dc = c2.centre - c1.centre;
    Tvecteur3 w = vectoriel(c1.normale, c2.normale);
    // w becomes the unit direction of the planes' common line; failure here means that the planes
    // are parallel.
    if (unitaire(w)) {
        // Each circle cuts the common line in a chord centred on the foot of its own centre. Two
        // shared points would give both chords the same middle, so distinct feet rule out a second
        // common point.
        if (std::fabs(scalaire(dc, w)) >= toleranceIncidence) {
            // The feet of the centres on the common line differ: at most one common point.
            const Tvecteur3 x0 = pointDeuxPlans(c1, c2, w);
            const Tvecteur3 v = x0 - c1.centre;
            const double a = scalaire(w, v);
            double racine = 0;
            if (!racineDiscriminant(a * a + c1.rayon * c1.rayon - scalaire(v, v), racine)) {
                marqueInvalide(f, objet, raisonCerclesNonSecants);
                return;
            }
            const auto surSecond = [&](const Tvecteur3& x) {
                return std::fabs(norme(x - c2.centre) - c2.rayon) < toleranceIncidence;
            };
            // Both points of the first circle on the common line are tried against the second
            // circle, since either one may be the shared point.
            Tvecteur3 x = x0 + (racine - a) * w;
            if (!surSecond(x)) {
                x = x0 + (-a - racine) * w;
                if (!surSecond(x)) {
                    marqueInvalide(f, objet, raisonCerclesNonSecants);
                    return;
                }
            }
            // As for a line crossing a circle's plane, the lone point belongs to the second
            // solution and the first is invalid.
            if (!autre) {
                marqueInvalide(f, objet, raisonCerclesSecantsUnPoint);
                return;
            }
            fixeReels3(f, objet, 1, x);
            return;
        }
        // Both chords on the common line have the same midpoint.
        const Tvecteur3 v = vectoriel(c1.normale, w);
        const double s = -(scalaire(c2.normale, c1.centre) + c2.constante) / scalaire(c2.normale, v);
        const Tvecteur3 m0 = c1.centre + s * v;
        double h = 0;
        const double h2 = c1.rayon * c1.rayon - s * s;
        const Tvecteur3 m0c2 = m0 - c2.centre;
        // h2 is the squared half-chord of the first circle: a radius of 5 and s = 3 give 16, hence
        // h = 4. The second circle must have the same squared half-chord about m0; otherwise the
        // chords share a middle but not their ends.
        if (!racineDiscriminant(h2, h) ||
            std::fabs(c2.rayon * c2.rayon - scalaire(m0c2, m0c2) - h2) > toleranceIncidence) {
            marqueInvalide(f, objet, raisonCerclesNonSecants);
            return;
        }
        fixeReels3(f, objet, 1, m0 + (autre ? h : -h) * w);
        return;
    }
    // Parallel planes: one plane, and centres apart.
    w = vectoriel(c1.normale, dc);
    if (!unitaire(w) || std::fabs(scalaire(dc, c1.normale)) > toleranceIncidence) {
        marqueInvalide(f, objet, raisonCerclesNonSecants);
        return;
    }
    const double l = norme(dc);
    // m is the signed distance from the first centre to the common chord, measured towards the
    // second. Radii 3 and 4 with centres 5 apart give m = 18 / 10 = 1.8 and h = 2.4. The division
    // is possible because the test above has excluded equal centres.
    const double m = (c1.rayon * c1.rayon - c2.rayon * c2.rayon + l * l) / (2 * l);
    double h = 0;
    if (!racineDiscriminant(c1.rayon * c1.rayon - m * m, h)) {
        marqueInvalide(f, objet, raisonCerclesNonSecants);
        return;
    }
    fixeReels3(f, objet, 1, c1.centre + (m / l) * dc + (autre ? h : -h) * w);
}

void calculeAutreIntersectionCercles(Figure& f, int objet) {
    TcercleEspace c1, c2;
    if (!deuxCercles(f, objet, c1, c2)) return;
    const Tvecteur3 o = pointObjet(f, antecedent(f, objet, 3));
    if (!surCercle(c1, o) || !surCercle(c2, o)) {
        marqueInvalide(f, objet, raisonPremierPointHorsIntersection);
        return;
    }
    const Tvecteur3 dc = c2.centre - c1.centre;
    Tvecteur3 w = vectoriel(c1.normale, c2.normale);
    if (unitaire(w)) {
        // The centres have different feet on the common line, so the known point is the only one
        // shared.
        if (std::fabs(scalaire(w, dc)) > toleranceIncidence) {
            marqueInvalide(f, objet, raisonCerclesSecantsUnPoint);
            return;
        }
    } else {
        w = vectoriel(c1.normale, dc);
        if (!unitaire(w)) {
            marqueInvalide(f, objet, raisonCerclesNonSecants);
            return;
        }
    }
    // In both cases w is perpendicular to the two normals and to the line of centres. The mirror
    // plane through the first centre therefore contains the second too, and each circle is its own
    // image, so the reflected point stays on both.
    fixeReels3(f, objet, 1, reflechi(o, c1.centre, w));
}

void calculeIntersectionDroiteSphere(Figure& f, int objet) {
    Tvecteur3 p, u;
    if (!droiteDesAntecedents12(f, objet, p, u)) return;
    TsphereEspace s;
    if (!sphereDeLAntecedent(f, objet, 3, s)) return;
    const Tvecteur3 cp = s.centre - p;
    // o is the parameter of the centre's foot on the line, and the solutions lie racine on each
    // side of it. With p at the origin, u = (1, 0, 0), centre (5, 0, 3) and radius 5, o is 5 and
    // racine 4, giving t = 1 or 9. A tangent line gives both solutions the same point.
    const double o = scalaire(u, cp);
    double racine = 0;
    if (!racineDiscriminant(o * o + s.rayon * s.rayon - scalaire(cp, cp), racine)) {
        marqueInvalide(f, objet, raisonDroiteSphereNonSecantes);
        return;
    }
    const double t = secondeSolution(objetNumero(f, objet)) ? o + racine : o - racine;
    fixeReels3(f, objet, 1, p + t * u);
}

void calculeAutreIntersectionDroiteSphere(Figure& f, int objet) {
    Tvecteur3 p, u;
    if (!droiteDesAntecedents12(f, objet, p, u)) return;
    TsphereEspace s;
    if (!sphereDeLAntecedent(f, objet, 3, s)) return;
    const Tvecteur3 o = pointObjet(f, antecedent(f, objet, 4));
    if (!surDroite(p, u, o) || std::fabs(norme(o - s.centre) - s.rayon) > toleranceIncidence) {
        marqueInvalide(f, objet, raisonPremierPointHorsIntersection);
        return;
    }
    // A line through a sphere always has its chord's middle at the foot of the centre, so unlike
    // the circle there is no one-point case to refuse before reflecting.
    fixeReels3(f, objet, 1, reflechi(o, s.centre, u));
}

// ---- Triangle, rotation, transformations ---------------------------------------------------------

void calculeCentreTriangle(Figure& f, int objet) {
    const int ia = antecedent(f, objet, 1), ib = antecedent(f, objet, 2), ic = antecedent(f, objet, 3);
    std::array<double, 4> plan{};
    bool nul = false;
    equationPlan(f, ia, ib, ic, nul, plan);
    // Aligned points are refused before anything is written; the later system also needs AB and AC
    // not to be parallel.
    if (nul) {
        marqueInvalide(f, objet, raisonPointsAlignes);
        return;
    }
    const TdescripteurObjet& d = objetNumero(f, objet);
    const bool cercle = d.categorie == categorieCercle;
    if (cercle) fixeReels3(f, objet, 4, {plan[0], plan[1], plan[2]});
    const Tvecteur3 a = pointObjet(f, ia), b = pointObjet(f, ib), c = pointObjet(f, ic);
    Tvecteur3 centre;
    if (d.codeConstruction == codeCercleInscrit) {
        const double la = norme(c - b), lb = norme(a - c), lc = norme(b - a);
        // Each vertex is weighted by the length of the opposite side. For A (0, 0), B (4, 0) and C
        // (0, 3) the weights are 5, 3 and 4, and the centre is (1, 1).
        centre = (1 / (la + lb + lc)) * (la * a + lb * b + lc * c);
    } else {
        Tvecteur3 u1 = b - a, u2 = c - a;
        u1 = (1 / norme(u1)) * u1;
        u2 = (1 / norme(u2)) * u2;
        const bool orthocentre = d.codeConstruction == codeOrthocentre;
        // Two planes perpendicular to AB and AC fix the centre: through C and B they contain the
        // altitudes, through the sides' middles they contain the perpendicular bisectors.
        const double e1 = orthocentre ? scalaire(u1, c) : scalaire(u1, 0.5 * (a + b));
        const double e2 = orthocentre ? scalaire(u2, b) : scalaire(u2, 0.5 * (a + c));
        // The fourth entry is the right-hand side of the equation, hence the changed sign of the
        // plane's constant. This first equation keeps the solution in the triangle's plane, as the
        // other two alone would leave a whole line.
        const double l1[4] = {plan[0], plan[1], plan[2], -plan[3]};
        const double l2[4] = {u1.x, u1.y, u1.z, e1};
        const double l3[4] = {u2.x, u2.y, u2.z, e2};
        resoutEquations3(centre.x, centre.y, centre.z, l1, l2, l3);
    }
    fixeReels3(f, objet, 1, centre);
    if (!cercle) return;
    Tvecteur3 point = a;
    if (d.codeConstruction == codeCercleInscrit) {
        // The contact point on AB.
        Tvecteur3 v = b - a;
        v = (1 / norme(v)) * v;
        // The foot of the centre on AB is where the inscribed circle touches that side. In the
        // 3-4-5 example above it is (1, 0), which gives a radius of 1. A circle through the
        // vertices uses A itself.
        point = a + scalaire(centre - a, v) * v;
    }
    fixeReel(f, objet, 7, norme(point - centre));
    fixeReels3(f, objet, 8, point);
}

double distancePointDroiteObjet(const Figure& f, int point, int a, int b, bool& erreur) {
    Tvecteur3 p, u;
    erreur = !droiteUnitaire(f, a, b, p, u);
    if (erreur) return 0;
    const Tvecteur3 v = pointObjet(f, point) - p;
    const double vu = scalaire(v, u);
    // Pythagoras: the squared length of v less its part along the line. Rounding can make the
    // difference slightly negative for a point on the line, and the absolute value keeps the
    // square root from returning NaN.
    return std::sqrt(std::fabs(scalaire(v, v) - vu * vu));
}

// Writes the rotation about the axis through antecedent 1 with direction (x, y, z), which must be
// a unit vector for the matrix to be a rotation. Each row takes four consecutive reals, its
// constant first: reals 1, 5 and 9 hold the translation, the others the matrix. Both image
// functions below depend on this layout.
void matriceRotationAngle(Figure& f, int transformation, double x, double y, double z, double angle) {
    if (degres(f, transformation)) angle *= std::numbers::pi / 180;
    const double c = std::cos(angle), s = std::sin(angle), k = 1 - c;
    const double m[3][3] = {{c + k * x * x, k * x * y - s * z, k * x * z + s * y},
                            {k * x * y + s * z, c + k * y * y, k * y * z - s * x},
                            {k * x * z - s * y, k * y * z + s * x, c + k * z * z}};
    const Tvecteur3 a = pointObjet(f, antecedent(f, transformation, 1));
    const double pa[3] = {a.x, a.y, a.z};
    for (int ligne = 0; ligne < 3; ++ligne) {
        // The constant keeps the points of the axis fixed: A - M A.
        double constante = pa[ligne];
        for (int j = 0; j < 3; ++j) constante -= m[ligne][j] * pa[j];
        // A quarter turn about the vertical axis through A = (1, 0, 0) sends A to (0, 1, 0) before
        // translation, so the constants are (1, -1, 0) and bring it back to A.
        fixeReel(f, transformation, 4 * ligne + 1, constante);
        for (int j = 0; j < 3; ++j) fixeReel(f, transformation, 4 * ligne + 2 + j, m[ligne][j]);
    }
}

void imageParTransformation(const Figure& f, int t, double x, double y, double z, double& xImage,
                            double& yImage, double& zImage) {
    // The linear part comes first because it assigns the outputs, to which the translation is then
    // added. The inputs are passed by value, so a caller may give the same variables for the point
    // and its image.
    imageVecteurParTransformation(f, t, x, y, z, xImage, yImage, zImage);
    xImage += reelObjet1(f, t);
    yImage += reelObjet5(f, t);
    zImage += reelObjet9(f, t);
}

// Leaves out the constants: a vector is a difference of two points, in which the translation
// cancels.
void imageVecteurParTransformation(const Figure& f, int t, double x, double y, double z, double& xImage,
                                   double& yImage, double& zImage) {
    const double r[12] = {reelObjet1(f, t), reelObjet2(f, t),  reelObjet3(f, t),  reelObjet4(f, t),
                          reelObjet5(f, t), reelObjet6(f, t),  reelObjet7(f, t),  reelObjet8(f, t),
                          reelObjet9(f, t), reelObjet10(f, t), reelObjet11(f, t), reelObjet12(f, t)};
    xImage = r[1] * x + r[2] * y + r[3] * z;
    yImage = r[5] * x + r[6] * y + r[7] * z;
    zImage = r[9] * x + r[10] * y + r[11] * z;
}

// ---- Frames and planes --------------------------------------------------------------------------------

bool coordonneesDansRepere(const Figure& f, int repere, double vx, double vy, double vz, double& x, double& y,
                           double& z) {
    if (repere == objetRxyz) {
        x = vx, y = vy, z = vz;
        return true;
    }
    const Tvecteur3 v1 = reels3(f, repere, 4), v2 = reels3(f, repere, 7), v3 = reels3(f, repere, 10);
    // The zero tests are exact, so a slightly tilted frame goes to the general system. Here each
    // coordinate depends on one component: with v1 = (2, 0, 0), vx = 3 gives x = 1.5.
    if (v1.y == 0 && v1.z == 0 && v2.x == 0 && v2.z == 0 && v3.x == 0 && v3.y == 0) {
        // Axis-parallel vectors: a division each, refused on a null diagonal.
        if (std::fabs(v1.x) < toleranceNulle || std::fabs(v2.y) < toleranceNulle || std::fabs(v3.z) < toleranceNulle)
            return false;
        x = vx / v1.x, y = vy / v2.y, z = vz / v3.z;
        return true;
    }
    bool ok = false;
    resoutSysteme3(x, y, z, v1.x, v1.y, v1.z, v2.x, v2.y, v2.z, v3.x, v3.y, v3.z, vx, vy, vz, ok);
    return ok;
}

void vecteurDansRepere(const Figure& f, int repere, double x, double y, double z, double& vx, double& vy,
                       double& vz) {
    if (repere == objetRxyz) {
        vx = x, vy = y, vz = z;
        return;
    }
    // The reverse of coordonneesDansRepere: the coordinates weight the frame's three vectors, kept
    // in reals 4-6, 7-9 and 10-12. It needs no independence test, as nothing is divided.
    const Tvecteur3 v = x * reels3(f, repere, 4) + y * reels3(f, repere, 7) + z * reels3(f, repere, 10);
    vx = v.x, vy = v.y, vz = v.z;
}

void pointDansRepere(const Figure& f, int repere, double x, double y, double z, double& px, double& py,
                     double& pz) {
    vecteurDansRepere(f, repere, x, y, z, px, py, pz);
    // objetRxyz has no origin to add, as its coordinates are already those of space. Other frames
    // keep their origin in reals 1-3.
    if (repere == objetRxyz) return;
    px += reelObjet1(f, repere);
    py += reelObjet2(f, repere);
    pz += reelObjet3(f, repere);
}

bool coordonneesPointDansRepere(const Figure& f, int point, int repere, double& x, double& y, double& z) {
    const Tvecteur3 v = pointObjet(f, point) - (repere == objetRxyz ? Tvecteur3{} : pointObjet(f, repere));
    return coordonneesDansRepere(f, repere, v.x, v.y, v.z, x, y, z);
}

// A given plane has a frame only if its number is in droitesDonneesGraduees; the code alone does
// not settle it. calculePointDansPlan relies on this before reading a frame from the plane's
// reals.
bool planMuniRepere(const Figure& f, int plan) {
    const std::uint8_t code = objetNumero(f, plan).codeConstruction;
    return code == codePlanMuniRepere ||
           (code == codePlanDonne && f.droitesDonneesGraduees.contient(static_cast<unsigned>(plan)));
}

void calculePointDansPlan(Figure& f, int objet, int a, int b, int c) {
    const double x = reelObjet4(f, objet), y = reelObjet5(f, objet);
    // A nonzero b means that the plane is given by three points, with the frame (a; ab, ac): x = y
    // = 0.5 gives the middle of b and c. With b zero, a is the plane object itself.
    if (b != 0) {
        const Tvecteur3 p = (1 - x - y) * pointObjet(f, a) + x * pointObjet(f, b) + y * pointObjet(f, c);
        fixeReels3(f, objet, 1, p);
        return;
    }
    if (planMuniRepere(f, a)) {
        // A plane with a frame keeps its origin in reals 11-13 and its two vectors in reals 5-7
        // and 8-10.
        fixeReels3(f, objet, 1, reels3(f, a, 11) + x * reels3(f, a, 5) + y * reels3(f, a, 8));
        return;
    }
    Tvecteur3 p0, e1, e2;
    // Without a frame of its own, the plane gets one built from the four coefficients of its
    // equation, so x and y are relative to what repereDuPlan returns.
    repereDuPlan(p0.x, p0.y, p0.z, reelObjet1(f, a), reelObjet2(f, a), reelObjet3(f, a), reelObjet4(f, a), e1.x,
                 e1.y, e1.z, e2.x, e2.y, e2.z);
    fixeReels3(f, objet, 1, p0 + x * e1 + y * e2);
}

// ---- Arc by an axis -------------------------------------------------------------------------------------

void calculeArcAxe(Figure& f, int objet) {
    Tvecteur3 a, u;
    if (!droiteDesAntecedents12(f, objet, a, u)) return;
    const Tvecteur3 p = pointObjet(f, antecedent(f, objet, 3));
    const Tvecteur3 e = pointObjet(f, antecedent(f, objet, 4));
    const double d = -scalaire(u, p);
    const Tvecteur3 centre = a + scalaire(p - a, u) * u;
    const double rayon = norme(p - centre);
    if (rayon < toleranceNulle) {
        marqueInvalide(f, objet, raisonPointSurAxe);
        return;
    }
    if (!pointSurPlan(u.x, u.y, u.z, d, e.x, e.y, e.z)) {
        marqueInvalide(f, objet, raisonArcHorsPlan);
        return;
    }
    const Tvecteur3 ce = e - centre;
    if (!normeEgale(ce.x, ce.y, ce.z, rayon)) {
        marqueInvalide(f, objet, raisonArcNonEquidistant);
        return;
    }
    const Tvecteur3 origine = (1 / rayon) * (p - centre), extremite = (1 / rayon) * ce;
    double angle = base::arcCosinus(scalaire(origine, extremite));
    // Turning about u in the direct sense from the origin to the end.
    if (scalaire(extremite, vectoriel(u, origine)) < 0) angle = 2 * std::numbers::pi - angle;
    fixeReels3(f, objet, 1, centre);
    fixeReels3(f, objet, 4, u);
    fixeReel(f, objet, 7, rayon);
    fixeReels3(f, objet, 8, p);
    fixeReel(f, objet, 11, angle);
}

// ---- Measures -----------------------------------------------------------------------------------------------

namespace {

// The object's first expression, a vector, into its reals 2-4, then its components in the
// frame of antecedent 1.
bool composantesVecteur(Figure& f, int objet, double& x, double& y, double& z) {
    double valeur = 0;
    // The scalar result is not used: the vector's three components are read back from reals 2-4,
    // where the evaluation has put them.
    if (!evalueExpressionDansReel(f, objet, 1, 2, valeur)) return false;
    const Tvecteur3 v = reels3(f, objet, 2);
    if (coordonneesDansRepere(f, antecedent(f, objet, 1), v.x, v.y, v.z, x, y, z)) return true;
    marqueInvalide(f, objet, raisonVecteursRepereCoplanaires);
    return false;
}

// The point of antecedent 2 in the frame of antecedent 1.
bool coordonneesPoint(Figure& f, int objet, double& x, double& y, double& z) {
    if (coordonneesPointDansRepere(f, antecedent(f, objet, 2), antecedent(f, objet, 1), x, y, z)) return true;
    marqueInvalide(f, objet, raisonVecteursRepereCoplanaires);
    return false;
}

// The abscissa of antecedent 1 on the line of the pair 2-3 with its frame (O, I).
void abscisseSurDroite(Figure& f, int objet) {
    const int m = antecedent(f, objet, 1), o = antecedent(f, objet, 2), i = antecedent(f, objet, 3);
    Tvecteur3 oi;
    vecteurDirecteur(f, o, i, oi.x, oi.y, oi.z);
    const Tvecteur3 om = pointObjet(f, m) - pointObjet(f, o);
    // The point must be on the line first: only for collinear vectors do all usable components
    // give the same ratio.
    if (!vecteursColineaires(om.x, om.y, om.z, oi.x, oi.y, oi.z)) {
        marqueInvalide(f, objet, raisonPointHorsDroite);
        return;
    }
    // Divides by the first component of oi that is not negligible, trying z, then y, then x. With
    // om = (3, 0, 0) and oi = (2, 0, 0) only x serves, and the abscissa is 1.5. If none does, the
    // line has no direction.
    if (std::fabs(oi.z) > toleranceNulle) fixeReel(f, objet, 1, om.z / oi.z);
    else if (std::fabs(oi.y) > toleranceNulle) fixeReel(f, objet, 1, om.y / oi.y);
    else if (std::fabs(oi.x) > toleranceNulle) fixeReel(f, objet, 1, om.x / oi.x);
    else marqueInvalide(f, objet, raisonDroitePointsConfondus);
}

// The angle at antecedent 2 between the directions to antecedents 1 and 3. It is unsigned, from 0
// to a half turn, so exchanging the two outer points changes nothing. A null side has no direction
// and is refused.
void angleGeometrique(Figure& f, int objet) {
    const Tvecteur3 sommet = pointObjet(f, antecedent(f, objet, 2));
    Tvecteur3 u = pointObjet(f, antecedent(f, objet, 1)) - sommet;
    Tvecteur3 v = pointObjet(f, antecedent(f, objet, 3)) - sommet;
    if (!unitaire(u) || !unitaire(v)) {
        marqueInvalide(f, objet, raisonPointsConfondus);
        return;
    }
    double angle = base::arcCosinus(scalaire(u, v));
    if (degres(f, objet)) angle *= 180 / std::numbers::pi;
    fixeReel(f, objet, 1, angle);
}

}  // namespace

void calculeMesure(Figure& f, std::uint8_t objet) {
    // Lengths are divided by the figure's unit and areas by its square: with a unit of 2, an area
    // of 12 becomes 3. Angles, abscissas and coordinates are not divided by it.
    const double unite = valeurUniteLongueur(f, objet);
    double x = 0, y = 0, z = 0;
    switch (objetNumero(f, objet).codeConstruction) {
    case codeRayon:
        fixeReel(f, objet, 1, reelObjet7(f, antecedent(f, objet, 1)) / unite);
        return;
    case codeAireTriangle: {
        const Tvecteur3 a = pointObjet(f, antecedent(f, objet, 1));
        // The vector product's norm is the area of the parallelogram on the two sides, hence the
        // half below. Aligned points are not refused and give an area of 0.
        const Tvecteur3 produit =
            vectoriel(pointObjet(f, antecedent(f, objet, 2)) - a, pointObjet(f, antecedent(f, objet, 3)) - a);
        fixeReel(f, objet, 1, norme(produit) / 2 / (unite * unite));
        return;
    }
    case codeDistancePointDroite: {
        bool erreur = false;
        const double d =
            distancePointDroiteObjet(f, antecedent(f, objet, 1), antecedent(f, objet, 2), antecedent(f, objet, 3), erreur);
        if (erreur) marqueInvalide(f, objet, raisonDroitePointsConfondus);
        else fixeReel(f, objet, 1, d / unite);
        return;
    }
    case codeAbscisseSurDroite: abscisseSurDroite(f, objet); return;
    case codeDistancePointPlan: {
        std::array<double, 4> plan{};
        bool nul = false;
        equationPlan(f, antecedent(f, objet, 2), antecedent(f, objet, 3), antecedent(f, objet, 4), nul, plan);
        if (nul) {
            marqueInvalide(f, objet, raisonPlanNonValide);
            return;
        }
        const Tvecteur3 m = pointObjet(f, antecedent(f, objet, 1));
        // The absolute value makes the distance the same on both sides of the plane.
        fixeReel(f, objet, 1, std::fabs(plan[0] * m.x + plan[1] * m.y + plan[2] * m.z + plan[3]) / unite);
        return;
    }
    case codeAngleGeometrique: angleGeometrique(f, objet); return;
    case codeAbscisseVecteur:
        if (composantesVecteur(f, objet, x, y, z)) fixeReel(f, objet, 1, x);
        return;
    case codeOrdonneeVecteur:
        if (composantesVecteur(f, objet, x, y, z)) fixeReel(f, objet, 1, y);
        return;
    case codeCoteVecteur:
        if (composantesVecteur(f, objet, x, y, z)) fixeReel(f, objet, 1, z);
        return;
    case codeAffichageCoordonnees:
        // The display keeps all three coordinates, in reals 4-6, where the single-coordinate
        // measures write real 1.
        if (coordonneesPoint(f, objet, x, y, z)) fixeReels3(f, objet, 4, {x, y, z});
        return;
    case codeAbscissePoint:
        if (coordonneesPoint(f, objet, x, y, z)) fixeReel(f, objet, 1, x);
        return;
    case codeOrdonneePoint:
        if (coordonneesPoint(f, objet, x, y, z)) fixeReel(f, objet, 1, y);
        return;
    case codeCotePoint:
        if (coordonneesPoint(f, objet, x, y, z)) fixeReel(f, objet, 1, z);
        return;
    default: return;
    }
}

namespace {

// All rows lead to calculeMesure, which chooses again by construction code. A row whose code has
// no case there would reach the default and write nothing.
constexpr TenregistrementCalcul calculsMesures[] = {
    {codeRayon, calculeMesure},           {codeAireTriangle, calculeMesure},
    {codeDistancePointDroite, calculeMesure}, {codeAbscisseSurDroite, calculeMesure},
    {codeAngleGeometrique, calculeMesure}, {codeAbscisseVecteur, calculeMesure},
    {codeOrdonneeVecteur, calculeMesure}, {codeAbscissePoint, calculeMesure},
    {codeOrdonneePoint, calculeMesure},   {codeCotePoint, calculeMesure},
    {codeCoteVecteur, calculeMesure},     {codeDistancePointPlan, calculeMesure},
};

}  // namespace

void enregistreCalculsMesures() { enregistreCalculs(calculsMesures); }

}  // namespace kr
