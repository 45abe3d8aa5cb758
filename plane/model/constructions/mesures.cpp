/*
 * Computes measures, line equations, frame bounds, arcs and the vertices of regular polygons from
 * the reals of their antecedents. The measures in constructions share one pattern: read points or
 * evaluate vector expressions, return a reason if the data is degenerate, divide lengths by the
 * object's unit, and let ecrit put the value into real 1. An expression has to be evaluated before
 * its reals are read. The functions after them fill several reals themselves, so an early return
 * can leave some of these from an earlier computation.
 */
#include "plane/model/constructions/mesures.h"

#include <cmath>
#include <numbers>

#include "base/noyau.h"
#include "plane/model/figures.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/primitives.h"
#include "plane/model/raisons.h"
#include "plane/model/styles.h"

namespace vr {

namespace {

using Figure = TfigureVarenda;


// It applies to the components of a unit normal, so it is a limit on the angle to an axis and does
// not depend on how far apart the points are.
constexpr double toleranceAxe = 0.0005;  // a normal component below it is taken as 0

// Angles are computed in radians and converted here at the end, according to the setting of the
// object that displays them.
double enUniteAngle(const Figure& f, int objet, double radians) {
    return angleEnDegres(objetNumero(f, objet)) ? radians * 180 / std::numbers::pi : radians;
}

// The unit vector from a's point to b's point.
bool unitaire(const Figure& f, int a, int b, double& x, double& y) {
    bool nulle = false;
    vecteurDirecteurUnitaire(f, a, b, x, y, nulle);
    return !nulle;
}

// The object's vector expression k into reals i and i + 1.
bool vecteur(Figure& f, int objet, int k, int i, double& x, double& y) {
    double v = 0;
    if (!evalueExpressionObjet(f, objet, k, i, v)) return false;
    x = reelObjet(f, objet, i);
    y = reelObjet(f, objet, i + 1);
    return true;
}

// Writes the measure into real 1 when it was computed; gives the reason otherwise.
std::uint16_t ecrit(Figure& f, int c, std::uint16_t raison, double valeur) {
    // With a reason other than 0, real 1 keeps its former value.
    if (raison == 0) fixeReelObjet(f, c, 1, valeur);
    return raison;
}

int ant(const Figure& f, int c, int k) { return antecedentObjet(f, c, k); }

// A vector's coordinates in a frame: the first for the abscissa, else the ordinate.
std::uint16_t coordonneeVecteur(Figure& f, int c, bool abscisse) {
    double vx = 0, vy = 0;
    if (!vecteur(f, c, 1, 2, vx, vy)) return raisonCalculImpossible;
    // Both coordinates start from the present real 1, so if the conversion sets nothing the former
    // measure is written back.
    double x = reelObjet1(f, c), y = x;
    coordonneesDansRepere(f, ant(f, c, 1), vx, vy, x, y);
    return ecrit(f, c, 0, abscisse ? x : y);
}

std::uint16_t coordonneePoint(Figure& f, int c, bool abscisse) {
    double x = 0, y = 0;
    coordonneesPointDansRepere(f, ant(f, c, 2), ant(f, c, 1), x, y);
    return ecrit(f, c, 0, abscisse ? x : y);
}

}  // namespace

namespace constructions {

std::uint16_t rayon(Figure& f, std::uint8_t c) {
    // Real 3 of the circle is its radius in the figure's own unit, and the division expresses it
    // in the unit chosen for the measure.
    return ecrit(f, c, 0, reelObjet3(f, ant(f, c, 1)) / valeurUniteLongueur(f, c));
}

std::uint16_t aireTriangle(Figure& f, std::uint8_t c) {
    const int a1 = ant(f, c, 1), a2 = ant(f, c, 2), a3 = ant(f, c, 3);
    const double u = valeurUniteLongueur(f, c);
    const double x1 = reelObjet1(f, a1), y1 = reelObjet2(f, a1);
    const double produit = (reelObjet1(f, a2) - x1) * (reelObjet2(f, a3) - y1) -
                           (reelObjet2(f, a2) - y1) * (reelObjet1(f, a3) - x1);
    // The determinant is twice the signed area; the absolute value makes the order of the vertices
    // indifferent. An area takes the square of the unit: (0, 0), (4, 0), (0, 3) with u = 2 give
    // 12, then 6, then 1.5.
    return ecrit(f, c, 0, std::fabs(produit) / 2 / (u * u));
}

std::uint16_t distancePointDroite(Figure& f, std::uint8_t c) {
    bool nulle = false;
    const double d = distancePointDroiteObjet(f, ant(f, c, 1), ant(f, c, 2), ant(f, c, 3), nulle);
    if (nulle) return raisonDroitePointsConfondus;
    return ecrit(f, c, 0, d / valeurUniteLongueur(f, c));
}

std::uint16_t abscisseSurDroite(Figure& f, std::uint8_t c) {
    const int a1 = ant(f, c, 1), a2 = ant(f, c, 2), a3 = ant(f, c, 3);
    double dx = 0, dy = 0;
    // The direction is not made unit, so the abscissa counts in lengths of this vector: 0 at
    // antecedent 2 and 1 at antecedent 3 when these are two points.
    vecteurDirecteur(f, a2, a3, dx, dy);
    const double wx = reelObjet1(f, a1) - reelObjet1(f, a2), wy = reelObjet2(f, a1) - reelObjet2(f, a2);
    if (!base::vecteursPlansColineaires(wx, wy, dx, dy)) return raisonPointHorsDroite;
    // The vectors are collinear here, so one coordinate is enough: w = (3, 0) and d = (2, 0) give
    // 1.5. The second coordinate is needed for a vertical line, and when both are null there is no
    // direction to measure along.
    if (std::fabs(dx) > toleranceNormeNulle) return ecrit(f, c, 0, wx / dx);
    if (std::fabs(dy) > toleranceNormeNulle) return ecrit(f, c, 0, wy / dy);
    return raisonDroitePointsConfondus;
}

std::uint16_t angleGeometrique(Figure& f, std::uint8_t c) {
    const int a1 = ant(f, c, 1), a2 = ant(f, c, 2), a3 = ant(f, c, 3);
    double ux, uy, vx, vy;
    // Both vectors leave antecedent 2, the vertex. The arc cosine gives an angle from 0 to pi, so
    // exchanging the sides changes nothing.
    if (!unitaire(f, a2, a1, ux, uy) || !unitaire(f, a2, a3, vx, vy)) return raisonPointsConfondus;
    return ecrit(f, c, 0, enUniteAngle(f, c, base::arcCosinus(ux * vx + uy * vy)));
}

std::uint16_t abscisseVecteur(Figure& f, std::uint8_t c) { return coordonneeVecteur(f, c, true); }
std::uint16_t ordonneeVecteur(Figure& f, std::uint8_t c) { return coordonneeVecteur(f, c, false); }

std::uint16_t longueurSegment(Figure& f, std::uint8_t c) {
    return ecrit(f, c, 0, longueurVecteur(f, ant(f, c, 1), ant(f, c, 2)) / valeurUniteLongueur(f, c));
}

std::uint16_t pente(Figure& f, std::uint8_t c) {
    double ux, uy;
    if (!unitaire(f, ant(f, c, 2), ant(f, c, 3), ux, uy)) return raisonDroitePointsConfondus;
    double x = 0, y = 0;
    coordonneesDansRepere(f, ant(f, c, 1), ux, uy, x, y);
    // A direction with no abscissa in this frame is parallel to its ordinate axis, and the
    // quotient below would have no value.
    if (std::fabs(x) < toleranceNormeNulle) return raisonDroiteParalleleOrdonnees;
    return ecrit(f, c, 0, y / x);
}

std::uint16_t produitScalaire(Figure& f, std::uint8_t c) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The vectors go into reals 2-3 and 4-5, which leaves real 1 free for the result.
    if (!vecteur(f, c, 1, 2, x1, y1) || !vecteur(f, c, 2, 4, x2, y2)) return raisonCalculImpossible;
    const double u = valeurUniteLongueur(f, c);
    // Each factor is a length in the figure's unit, hence the squared unit, as for an area.
    return ecrit(f, c, 0, (x1 * x2 + y1 * y2) / (u * u));
}

std::uint16_t angleVecteurs(Figure& f, std::uint8_t c) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!vecteur(f, c, 1, 2, x1, y1) || !vecteur(f, c, 2, 4, x2, y2)) return raisonCalculImpossible;
    const double n1 = base::normeVecteurPlan(x1, y1), n2 = base::normeVecteurPlan(x2, y2);
    if (n1 < toleranceNormeNulle || n2 < toleranceNormeNulle) return raisonVecteursNuls;
    x1 /= n1, y1 /= n1, x2 /= n2, y2 /= n2;
    double angle = base::arcCosinus(x1 * x2 + y1 * y2);
    // The arc cosine loses the orientation and the sign of the determinant restores it: from (1,
    // 0) to (0, -1) the determinant is -1 and the angle -90 degrees. Opposite vectors with a
    // determinant of exactly 0 keep +180.
    if (x1 * y2 - x2 * y1 < 0) angle = -angle;
    return ecrit(f, c, 0, enUniteAngle(f, c, angle));
}

std::uint16_t abscissePoint(Figure& f, std::uint8_t c) { return coordonneePoint(f, c, true); }
std::uint16_t ordonneePoint(Figure& f, std::uint8_t c) { return coordonneePoint(f, c, false); }

}  // namespace constructions

std::uint16_t calculeMesure(Figure& f, std::uint8_t c) {
    // A display of coordinates has two results, kept in reals 4 and 5; for the other codes real 1
    // of the first antecedent is copied.
    if (objetNumero(f, c).codeConstruction == codeAffichageCoordonnees) {
        double x = reelObjet(f, c, 4), y = reelObjet(f, c, 5);
        coordonneesPointDansRepere(f, antecedentObjet(f, c, 2), antecedentObjet(f, c, 1), x, y);
        fixeReelObjet(f, c, 4, x);
        fixeReelObjet(f, c, 5, y);
        return 0;
    }
    return ecrit(f, c, 0, reelObjet1(f, antecedentObjet(f, c, 1)));
}

// Finds a, b and c of a x + b y = c in the chosen frame and stores them in reals 4 to 6.
std::uint16_t calculeEquationDroite(Figure& f, std::uint8_t c) {
    const int repere = antecedentObjet(f, c, 1), a2 = antecedentObjet(f, c, 2), a3 = antecedentObjet(f, c, 3);
    double x1 = reelObjet1(f, a2), y1 = reelObjet2(f, a2);
    // A null third antecedent means that the second one is a line object: its reals 1-2 are a
    // point and its reals 3-4 a direction, whose sum gives a second point.
    double x2 = a3 ? reelObjet1(f, a3) : x1 + reelObjet3(f, a2);
    double y2 = a3 ? reelObjet2(f, a3) : y1 + reelObjet4(f, a2);
    if (repere != objetRoxy) {
        const double ox = reelObjet1(f, repere), oy = reelObjet2(f, repere);
        // The origin of the frame is removed first because the conversion works on vectors. The
        // differences are computed before the call, so the same variables can receive the result.
        coordonneesDansRepere(f, repere, x1 - ox, y1 - oy, x1, y1);
        coordonneesDansRepere(f, repere, x2 - ox, y2 - oy, x2, y2);
    }
    double a = y2 - y1, b = x1 - x2;
    // Two coinciding points have no equation; say so rather than keep a reason of before.
    if (!base::normaliseVecteurPlanControle(a, b)) return raisonDroitePointsConfondus;
    // Almost horizontal or vertical lines are rounded to y = c or x = c. The sign of the component
    // left may change without harm, since c is computed later from the final a and b.
    if (std::fabs(a) < toleranceAxe) {
        a = 0;
        b = 1;
    } else if (std::fabs(b) < toleranceAxe) {
        a = 1;
        b = 0;
    } else if (objetNumero(f, c).codeConstruction != codeAffichageEquationReduite) {
        // Small whole numbers when the ratio has them, both positive rather than both negative.
        bool aNul = false, bNul = false, trouve = false;
        int p = 0, q = 0;
        // The reduced equation skips this step and keeps the unit normal. Through (0, 1) and (2,
        // 2), a and b are in the ratio 1 to -2; with p = 1 and q = -2 the constant is -2, that is
        // x - 2y = -2.
        base::directionRationnelle(a, b, aNul, bNul, trouve, p, q);
        if (trouve) {
            a = p;
            b = q;
        }
    }
    fixeReelObjet(f, c, 4, a);
    fixeReelObjet(f, c, 5, b);
    fixeReelObjet(f, c, 6, a * x1 + b * y1);
    return 0;
}

// Gives the range of X and Y that the view covers in this frame, from the bounds of Roxy in its
// reals 7 to 10.
void calculeRepere(Figure& f, int repere) {
    const double xmin = reelObjet7(f, objetRoxy), xmax = reelObjet8(f, objetRoxy);
    const double ymin = reelObjet9(f, objetRoxy), ymax = reelObjet(f, objetRoxy, 10);
    const double ox = reelObjet1(f, repere), oy = reelObjet2(f, repere);
    const double coins[4][2] = {{xmin, ymin}, {xmax, ymax}, {xmin, ymax}, {xmax, ymin}};
    double bornes[4] = {0, 0, 0, 0};  // smallest X, largest X, smallest Y, largest Y
    // All four corners are needed because the axes of the frame may be turned or oblique, and then
    // no single pair of corners holds every extreme. With the origin at (1, 0), the basis of Roxy
    // and a view from -5 to 5, X goes from -6 to 4.
    for (int k = 0; k < 4; ++k) {
        double x = 0, y = 0;
        coordonneesDansRepere(f, repere, coins[k][0] - ox, coins[k][1] - oy, x, y);
        if (k == 0 || x < bornes[0]) bornes[0] = x;
        if (k == 0 || x > bornes[1]) bornes[1] = x;
        if (k == 0 || y < bornes[2]) bornes[2] = y;
        if (k == 0 || y > bornes[3]) bornes[3] = y;
    }
    for (int k = 0; k < 4; ++k) fixeReelObjet(f, repere, 7 + k, bornes[k]);
}

std::uint16_t calculeArc(Figure& f, std::uint8_t c) {
    const int a1 = antecedentObjet(f, c, 1), a2 = antecedentObjet(f, c, 2), a3 = antecedentObjet(f, c, 3);
    const double cx = reelObjet1(f, a3), cy = reelObjet2(f, a3);
    const double dx = reelObjet1(f, a1) - cx, dy = reelObjet2(f, a1) - cy;
    double rayon = 0;
    // With this code antecedent 3 is a circle that gives the radius, and the first end must lie on
    // it. Otherwise antecedent 3 is the centre and the first end fixes the radius.
    if (objetNumero(f, c).codeConstruction == codeArcExtremitesCercle) {
        rayon = reelObjet3(f, a3);
        if (std::fabs(rayon) < toleranceNormeNulle) return raisonRayonArcNul;
        if (!base::pointSurCercle(dx, dy, rayon)) return raisonPointHorsCercle;
    } else {
        rayon = base::normeVecteurPlan(dx, dy);
    }
    if (rayon < toleranceNormeNulle) {
        // An end point on the centre: an arc of no size, still valid.
        fixeReelObjet(f, c, 4, 0);
        // Equal angles make the arc empty. The centre, the radius and the ends in the other reals
        // are not rewritten.
        fixeReelObjet(f, c, 5, 0);
        return 0;
    }
    fixeReelObjet(f, c, 1, cx);
    fixeReelObjet(f, c, 2, cy);
    fixeReelObjet(f, c, 3, rayon);
    fixeReelObjet(f, c, 4, base::angleDegres(dx / rayon, dy / rayon));
    const double ex = reelObjet1(f, a2) - cx, ey = reelObjet2(f, a2) - cy;
    // The second end is checked, not projected onto the circle. On failure reals 1 to 4 are
    // already new while reals 5 to 9 are those of before.
    if (!base::pointSurCercle(ex, ey, rayon)) return raisonPointHorsCercle;
    fixeReelObjet(f, c, 5, base::angleDegres(ex / rayon, ey / rayon));
    fixeReelObjet(f, c, 6, reelObjet1(f, a1));
    fixeReelObjet(f, c, 7, reelObjet2(f, a1));
    fixeReelObjet(f, c, 8, reelObjet1(f, a2));
    fixeReelObjet(f, c, 9, reelObjet2(f, a2));
    return 0;
}

std::uint16_t calculePolygoneRegulier(Figure& f, int centre, int sommet, int n, int polygone) {
    const TdescripteurObjet& d = objetNumero(f, polygone);
    // The polygon can't have more vertices than the curve points reserved for it; beyond that the
    // loop would write into the points that follow.
    if (n < 3 || n > d.nbPointsObj) return raisonNombreSommets;
    const double ox = reelObjet1(f, centre), oy = reelObjet2(f, centre);
    double dx = reelObjet1(f, sommet) - ox, dy = reelObjet2(f, sommet) - oy;
    // The sine and cosine are computed once, and each turn of the loop rotates the offset from the
    // centre by theta. For n = 4 an offset of (1, 0) becomes (0, 1), (-1, 0), then (0, -1).
    const double theta = 2 * std::numbers::pi / n, c = std::cos(theta), s = std::sin(theta);
    for (int k = 0; k < n; ++k) {
        // Only the positions: the flags of the curve points stay as they are.
        TsommetEcran& p = sommetNumero(f, d.premierPoint + k);
        // The first position written is the given vertex itself, since the offset is rotated only
        // afterwards.
        p.x = xEcranPoint(f, ox + dx);
        p.y = yEcranPoint(f, oy + dy);
        // The new abscissa waits in x because the next line still needs the old dx.
        const double x = dx * c - dy * s;
        dy = dx * s + dy * c;
        dx = x;
    }
    return 0;
}

}  // namespace vr
