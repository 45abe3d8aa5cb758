/*
 * Computes plane geometry on objects named by number, reading their coordinates from the figure's
 * reals. Tests and measures return a value or fill output references; the other functions write a
 * point (reals 1 and 2) or the six coefficients of an affine map into the reals of objet. The
 * transformation functions store those coefficients, which imagePointParTransformation later reads
 * back to map points. A null direction is reported through echec, whereas intersectionDeuxCercles
 * marks its object invalid with a reason.
 */
#include "plane/model/primitives.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "base/noyau.h"
#include "base/retenues.h"
#include "plane/model/catalogue.h"
#include "plane/model/objets.h"
#include "plane/model/raisons.h"
#include "plane/model/styles.h"

namespace vr {

namespace {

struct Point {
    double x, y;
};

inline Point pointObjet(const TfigureVarenda& f, int objet) { return {reelObjet1(f, objet), reelObjet2(f, objet)}; }

double distance(double x1, double y1, double x2, double y2) {
    return base::normeVecteurPlan(x2 - x1, y2 - y1);
}

bool valide(const TfigureVarenda& f, int objet) { return objetNumero(f, objet).nonValide == 0; }

inline void fixePoint(TfigureVarenda& f, int objet, double x, double y) {
    fixeReelObjet(f, objet, 1, x);
    fixeReelObjet(f, objet, 2, y);
}

// The six reals of (x, y) -> (a x + b y + c, d x + e y + f).
void fixeTransformation(TfigureVarenda& f, int objet, double a, double b, double c, double d,
                        double e, double ff) {
    const double r[] = {a, b, c, d, e, ff};
    for (int k = 0; k < 6; ++k) fixeReelObjet(f, objet, k + 1, r[k]);
}

}  // namespace

void calculeMilieu(const TfigureVarenda& figure, int a, int b, double& x, double& y) {
    double x1, y1, x2, y2;
    extremitesObjet(figure, a, b, x1, y1, x2, y2);
    x = (x1 + x2) / 2;
    y = (y1 + y2) / 2;
}

bool pointsConfondus(const TfigureVarenda& figure, int a, int b) {
    return longueurVecteur(figure, a, b) < toleranceConfondus;
}

bool pointsAlignes(const TfigureVarenda& figure, int a, int b, int c) {
    const Point pa = pointObjet(figure, a), pb = pointObjet(figure, b), pc = pointObjet(figure, c);
    return base::vecteursPlansColineaires(pb.x - pa.x, pb.y - pa.y, pc.x - pa.x, pc.y - pa.y);
}

bool segmentsConfondus(const TfigureVarenda& figure, int a1, int b1, int a2, int b2,
                       double tolerance) {
    double xa1, ya1, xb1, yb1, xa2, ya2, xb2, yb2;
    extremitesObjet(figure, a1, b1, xa1, ya1, xb1, yb1);
    extremitesObjet(figure, a2, b2, xa2, ya2, xb2, yb2);
    // Ends are matched both ways because a segment has no orientation here; one shared end is not
    // enough.
    return (distance(xa1, ya1, xa2, ya2) < tolerance && distance(xb1, yb1, xb2, yb2) < tolerance) ||
           (distance(xa1, ya1, xb2, yb2) < tolerance && distance(xb1, yb1, xa2, ya2) < tolerance);
}

double distancePointDroiteObjet(const TfigureVarenda& figure, int p, int l, int m, bool& echec) {
    double ux = 0, uy = 0;
    vecteurDirecteurUnitaire(figure, l, m, ux, uy, echec);
    // This 0 is no measure and would read as a point on the line, so callers test echec first, as
    // pointSurDroite does.
    if (echec) return 0;
    return base::distancePointDroitePlan(reelObjet1(figure, p), reelObjet2(figure, p), reelObjet1(figure, l),
                                         reelObjet2(figure, l), ux, uy);
}

bool pointSurDroite(const TfigureVarenda& figure, int p, int l, int m) {
    if (!valide(figure, p) || !valide(figure, l) || !valide(figure, m)) return false;
    bool nulle = false;
    const double d = distancePointDroiteObjet(figure, p, l, m, nulle);
    return !nulle && d < toleranceConfondus;
}

bool pointSurCercleObjet(const TfigureVarenda& figure, int p, int cercle) {
    if (!valide(figure, p) || !valide(figure, cercle)) return false;
    const double d = distance(reelObjet1(figure, p), reelObjet2(figure, p), reelObjet1(figure, cercle),
                              reelObjet2(figure, cercle));
    // The tolerance is absolute and holds on both sides of the circle: with radius 5, a distance
    // of 4.99995 passes and 5.0002 does not.
    return std::fabs(reelObjet3(figure, cercle) - d) < toleranceAlignes;
}

// Intersects the perpendicular bisectors of bc and ac, each through a midpoint along the side's
// direction turned by 90 degrees. For a (0, 0), b (2, 0), c (0, 2) they pass through (1, 1) and
// (0, 1) and meet at (1, 1). The early returns leave x and y unwritten.
void centreCirconscrit(const TfigureVarenda& figure, int a, int b, int c, double& x, double& y,
                       bool& echec) {
    double u1x = 0, u1y = 0, u2x = 0, u2y = 0;
    vecteurDirecteurUnitaire(figure, b, c, u1x, u1y, echec);
    if (echec) return;
    vecteurDirecteurUnitaire(figure, a, c, u2x, u2y, echec);
    if (echec) return;
    double m1x, m1y, m2x, m2y;
    calculeMilieu(figure, b, c, m1x, m1y);
    calculeMilieu(figure, a, c, m2x, m2y);
    base::intersectionDroitesPointDirection(m1x, m1y, -u1y, u1x, m2x, m2y, -u2y, u2x, x, y, echec);
}

void coordonneesDansRepere(const TfigureVarenda& figure, int repere, double vx, double vy,
                           double& X, double& Y) {
    if (repere == objetRoxy) {
        X = vx;
        Y = vy;
        return;
    }
    const double ix = reelObjet3(figure, repere), iy = reelObjet4(figure, repere);
    const double jx = reelObjet5(figure, repere), jy = reelObjet6(figure, repere);
    if (iy != 0 || jx != 0) {
        // The solver works on copies, and X and Y are replaced only when the system is soluble, so
        // a singular basis leaves both unchanged.
        double x = X, y = Y;
        bool soluble = false;
        base::resoutSysteme2(ix, iy, jx, jy, vx, vy, x, y, soluble);
        if (soluble) {
            X = x;
            Y = y;
        }
        return;
    }
    // Axes parallel to the figure's; a null basis vector leaves the coordinates alone.
    if (ix == 0 || jy == 0) return;
    // With i = (2, 0) and j = (0, 4), the vector (6, 2) gives X = 3 and Y = 0.5.
    X = vx / ix;
    Y = vy / jy;
}

void coordonneesPointDansRepere(const TfigureVarenda& figure, int p, int repere, double& X,
                                double& Y) {
    const Point pp = pointObjet(figure, p);
    if (repere == objetRoxy) {
        X = pp.x;
        Y = pp.y;
        return;
    }
    const Point o = pointObjet(figure, repere);
    coordonneesDansRepere(figure, repere, pp.x - o.x, pp.y - o.y, X, Y);
}

void barycentreDeDeuxPoints(TfigureVarenda& figure, int a, int b, int objet, double poidsA,
                            double poidsB) {
    // Both points are copied before the write, so objet may be a or b. The weights need a non-zero
    // sum, not a sum of 1: weights 1 and 3 on x = 0 and x = 4 give 12 / 4 = 3.
    const Point pa = pointObjet(figure, a), pb = pointObjet(figure, b);
    const double s = poidsA + poidsB;
    fixePoint(figure, objet, (poidsA * pa.x + poidsB * pb.x) / s, (poidsA * pa.y + poidsB * pb.y) / s);
}

void barycentreDeTroisPoints(TfigureVarenda& figure, int a, int b, int c, int objet, double poidsA,
                             double poidsB, double poidsC) {
    const Point pa = pointObjet(figure, a), pb = pointObjet(figure, b), pc = pointObjet(figure, c);
    const double s = poidsA + poidsB + poidsC;
    fixePoint(figure, objet, (poidsA * pa.x + poidsB * pb.x + poidsC * pc.x) / s,
              (poidsA * pa.y + poidsB * pb.y + poidsC * pc.y) / s);
}

void imageParRotation(TfigureVarenda& figure, int centre, int p, int objet, double c, double s) {
    const Point o = pointObjet(figure, centre), pp = pointObjet(figure, p);
    // The offset from the centre is turned, then the centre added back: (3, 1) about (1, 1) with c
    // = 0, s = 1 gives (1, 3). Nothing here needs c * c + s * s = 1, which lets imageParSimilitude
    // pass scaled values.
    const double dx = pp.x - o.x, dy = pp.y - o.y;
    fixePoint(figure, objet, o.x + c * dx - s * dy, o.y + s * dx + c * dy);
}

void cosSinAngle(double angle, double& c, double& s) {
    struct CosSin {
        double c, s;
    };
    thread_local base::ResultatsRetenus<1, CosSin> retenus;
    const CosSin r = retenus.retrouve({angle}, [angle] { return CosSin{std::cos(angle), std::sin(angle)}; });
    c = r.c;
    s = r.s;
}

void imageParSimilitude(TfigureVarenda& figure, int centre, int p, int objet, double kc, double ks) {
    imageParRotation(figure, centre, p, objet, kc, ks);
}

void imagePointParTransformation(TfigureVarenda& figure, int transformation, int objet, double x,
                                 double y) {
    const double a = reelObjet1(figure, transformation), b = reelObjet2(figure, transformation);
    const double c = reelObjet3(figure, transformation), d = reelObjet4(figure, transformation);
    const double e = reelObjet5(figure, transformation), ff = reelObjet6(figure, transformation);
    fixePoint(figure, objet, a * x + b * y + c, d * x + e * y + ff);
}

std::uint16_t intersectionDeuxCercles(TfigureVarenda& figure, int cercle1, int cercle2, int objet) {
    TdescripteurObjet& d = objetNumero(figure, objet);
    // Hands the reason back so that a failed test can mark the object and return in one statement.
    // Success returns 0 without clearing nonValide, and failure leaves the object's coordinates as
    // they were.
    auto nonValide = [&d](std::uint16_t raison) {
        d.nonValide = 1;
        d.raisonNonValide = raison;
        return raison;
    };
    const double x1 = reelObjet1(figure, cercle1), y1 = reelObjet2(figure, cercle1);
    const double r1 = reelObjet3(figure, cercle1);
    const double x2 = reelObjet1(figure, cercle2), y2 = reelObjet2(figure, cercle2);
    const double r2 = reelObjet3(figure, cercle2);
    // The radical axis t x + m y + w = 0, its normal from the first centre to the second.
    const double t = 2 * (x2 - x1), m = 2 * (y2 - y1);
    // u is twice the distance between the centres, so they count as concentric when closer than
    // 5e-7. The test also keeps the divisions by u away from zero.
    const double u = base::normeVecteurPlan(t, m);
    if (u < toleranceConfondus) return nonValide(raisonCerclesConcentriques);
    // Subtracting the circle equations gives this line, and dividing by u makes its normal a unit
    // vector. Centres (0, 0) and (6, 0) with radii 5 give u = 12 and w = -36 / 12 = -3, the line x
    // = 3.
    const double w = (x1 * x1 + y1 * y1 - r1 * r1 - x2 * x2 - y2 * y2 + r2 * r2) / u;
    int signe = secondeSolution(d) ? 1 : -1;
    if (d.codeConstruction == codeSecondeIntersectionCercles) {
        const int premier = antecedent3(figure, objet);
        // An invalid first point or circle fails these tests too, and gives this same reason.
        if (!pointSurCercleObjet(figure, premier, cercle1) || !pointSurCercleObjet(figure, premier, cercle2))
            return nonValide(raisonPremierPointHorsIntersection);
        // The side of the line of centres away from the first point.
        const double dx = reelObjet1(figure, premier) - x1, dy = reelObjet2(figure, premier) - y1;
        // Replaces the choice made from the flag. The cross product is positive when the first
        // point lies left of the direction between centres: in the example above, (3, 4) gives 12
        // * 4 = 48, so signe is -1.
        signe = t * dy - m * dx >= 0 ? -1 : 1;
    }
    double x = 0, y = 0;
    bool echec = false;
    base::intersectionDroiteCercleEquation(signe, t / u, m / u, w, x1, y1, r1, x, y, echec);
    if (echec) return nonValide(raisonCerclesNonSecants);
    fixePoint(figure, objet, x, y);
    return 0;
}

void transformationSymetrieAxiale(TfigureVarenda& figure, int objet, double x, double y, double ux,
                                  double uy) {
    double p, q, r;
    base::equationDroitePointDirection(x, y, ux, uy, p, q, r);
    // A reflection moves a point by -2 (p x + q y + r) along the normal (p, q). Writing 1 - 2 p *
    // p as q * q - p * p needs a unit normal, hence the unit direction required. The axis y = 1
    // gives (x, 2 - y).
    fixeTransformation(figure, objet, q * q - p * p, -2 * p * q, -2 * p * r, -2 * p * q, p * p - q * q,
                       -2 * q * r);
}

void transformationRotation(TfigureVarenda& figure, int objet, double c, double s) {
    const int centre = antecedent1(figure, objet);
    const double xc = reelObjet1(figure, centre), yc = reelObjet2(figure, centre);
    const double a = c, b = -s, d = s, e = c;
    // The constant terms make the centre its own image: centre (1, 0) with c = 0, s = 1 gives (x,
    // y) -> (1 - y, x - 1), which keeps (1, 0) in place.
    fixeTransformation(figure, objet, a, b, (1 - a) * xc - b * yc, d, e, (1 - e) * yc - d * xc);
}

void transformationSimilitude(TfigureVarenda& figure, int objet, double kc, double ks) {
    transformationRotation(figure, objet, kc, ks);
}

void transformationRotationAngle(TfigureVarenda& figure, int objet, double angle) {
    if (angleEnDegres(objetNumero(figure, objet))) angle = angle * std::numbers::pi / 180;
    transformationRotation(figure, objet, std::cos(angle), std::sin(angle));
}

}  // namespace vr
