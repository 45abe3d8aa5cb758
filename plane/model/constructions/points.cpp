/*
 * Places the points of a figure: calculePoint finds the catalogue row of the object's code, runs
 * its computation and hands the result, 0 or a reason, to marqueNonValide. A computation reads the
 * points, lines, circles or frames it rests on through the object's antecedents, so these must be
 * up to date first. Formula values go into real 3 and up, and the coordinates into reals 1 and 2,
 * either through place or by a helper that receives the object's number. Where place does the
 * writing, a refusal returns before it, so the former coordinates stay.
 */
#include "plane/model/constructions/points.h"

#include <cmath>
#include <numbers>

#include "base/noyau.h"
#include "plane/model/constructions/geometrie.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/primitives.h"
#include "plane/model/raisons.h"
#include "plane/model/styles.h"

namespace vr {

// Does nothing for an object whose code has no row, is not of the point category or has no
// computation, so its validity is left as it was.
void calculePoint(TfigureVarenda& figure, int objet) {
    TdescripteurObjet& d = objetNumero(figure, objet);
    const TligneCatalogue* ligne = ligneCatalogue(d.codeConstruction);
    if (ligne && ligne->categorie == categoriePoint && ligne->calcul)
        marqueNonValide(d, ligne->calcul(figure, static_cast<std::uint8_t>(objet)));
}

namespace constructions {

namespace {

using namespace geometrie;
using Figure = TfigureVarenda;

double reel(const Figure& f, int objet, int k) { return reelObjet(f, objet, k); }

// Returns 0 so that a computation can end with it: writing the coordinates and reporting success
// are one step.
std::uint16_t place(Figure& f, int objet, double x, double y) {
    fixeReelObjet(f, objet, 1, x);
    fixeReelObjet(f, objet, 2, y);
    return 0;
}
std::uint16_t place(Figure& f, int objet, Vecteur p) { return place(f, objet, p.x, p.y); }

// A line, half-line or segment argument in antecedents k and k + 1: two points, or the object
// and 0. Its base point is the first object's point; its direction unit or as it is.
Droite droite(const Figure& f, int objet, int k, bool unitaire) {
    const int a = antecedent(f, objet, k), b = antecedent(f, objet, k + 1);
    Droite d{pointDe(f, a), {0, 0}, false};
    if (unitaire) {
        // With a unit direction, a multiple of it is a distance and a scalar product with it is a
        // signed length.
        vecteurDirecteurUnitaire(f, a, b, d.direction.x, d.direction.y, d.nulle);
    } else {
        vecteurDirecteur(f, a, b, d.direction.x, d.direction.y);
        // vecteurDirecteur reports no null direction, so the raw vector is tested here.
        d.nulle = norme(d.direction) < toleranceNormeNulle;
    }
    return d;
}

// The unit vector from a's point to b's point; nulle below 1e-10.
Vecteur unitaire(const Figure& f, int a, int b, bool& nulle) {
    Vecteur u{0, 0};
    vecteurDirecteurUnitaire(f, a, b, u.x, u.y, nulle);
    return u;
}

// For angles written in formulas, which are in the object's own unit: 90 becomes pi / 2 when that
// unit is degrees. The dragged angle of a free point on a circle is used in radians and does not
// pass here.
double radians(const Figure& f, int objet, double angle) {
    return angleEnDegres(objetNumero(f, objet)) ? angle * std::numbers::pi / 180 : angle;
}

// Base point plus t times the direction, not made unit.
std::uint16_t abscisseSurDroite(Figure& f, int objet, double t, std::uint16_t raisonNulle) {
    // The raw direction makes t a graduation of the line: 0 at the first point and 1 at the
    // second. From (1, 2) to (5, 2), t = 0.25 gives (2, 2). The caller supplies the reason because
    // lines and half-lines share this code.
    const Droite d = droite(f, objet, 1, false);
    if (d.nulle) return raisonNulle;
    return place(f, objet, d.base.x + t * d.direction.x, d.base.y + t * d.direction.y);
}

// O + a i + b j in the frame; the figure's own coordinates in Roxy.
std::uint16_t coordonneesRepere(Figure& f, int objet, double a, double b) {
    const int r = antecedent(f, objet, 1);
    if (r == objetRoxy) return place(f, objet, a, b);
    // The frame's reals are the origin in 1-2, i in 3-4 and j in 5-6. With O = (1, 1), i = (2, 0)
    // and j = (0, 3), the coordinates (2, 1) give (5, 4).
    return place(f, objet, reel(f, r, 1) + a * reel(f, r, 3) + b * reel(f, r, 5),
                 reel(f, r, 2) + a * reel(f, r, 4) + b * reel(f, r, 6));
}

std::uint16_t surCercle(Figure& f, int objet, double theta) {
    // theta is in radians, whatever the object's angle unit; the circle keeps its centre in reals
    // 1 and 2 and its radius in real 3.
    const int c = antecedent(f, objet, 1);
    const double r = reel(f, c, 3);
    double cosinus = 0, sinus = 0;
    cosSinAngle(theta, cosinus, sinus);
    return place(f, objet, reel(f, c, 1) + r * cosinus, reel(f, c, 2) + r * sinus);
}

// The intersection of the lines through p with direction u and through q with direction v.
std::uint16_t intersection(Figure& f, int objet, Vecteur p, Vecteur u, Vecteur q, Vecteur v,
                           std::uint16_t raisonParalleles) {
    double x = 0, y = 0;
    bool paralleles = false;
    base::intersectionDroitesPointDirection(p.x, p.y, u.x, u.y, q.x, q.y, v.x, v.y, x, y, paralleles);
    // x and y mean nothing for parallel lines, so the test has to come before they are stored.
    if (paralleles) return raisonParalleles;
    return place(f, objet, x, y);
}

// W + (a dx - b dy, b dx + a dy) with (dx, dy) = V - W: the image of V by the direct
// similitude of centre W with coefficients (a, b).
std::uint16_t similitude(Figure& f, int objet, int v, int w, double a, double b) {
    // The helper takes the centre before the point, the reverse of this function's own order. With
    // (a, b) = (0, 1), a point at W + (1, 0) goes to W + (0, 1).
    imageParSimilitude(f, w, v, objet, a, b);
    return 0;
}

// The ratio of the homothety of centre W that maps X to Y, checked.
std::uint16_t rapportTroisPoints(Vecteur u, Vecteur v, double& k) {
    // Null vectors have to go first: one would count as parallel to anything and then leave a
    // division by zero.
    if (norme(u) < toleranceNormeNulle || norme(v) < toleranceNormeNulle) return raisonRapportHomothetieIncalculable;
    if (!base::vecteursPlansColineaires(u.x, u.y, v.x, v.y)) return raisonPointsNonAlignes;
    // Dividing by the larger component of u keeps vertical and horizontal lines computable: u =
    // (0, 2) and v = (0, -3) use y and give k = -1.5.
    k = std::fabs(u.x) > std::fabs(u.y) ? v.x / u.x : v.y / u.y;
    if (std::fabs(k) > 1e10) return raisonRapportHomothetieHorsLimites;
    if (std::fabs(k) < toleranceNormeNulle) return raisonRapportHomothetieNul;
    return 0;
}

// The sign chooses the point: -1 the one met first along the line's direction.
std::uint16_t droiteCercle(Figure& f, int o, const Droite& d, int cercle, int signe) {
    double x = 0, y = 0;
    bool echec = false;
    base::intersectionDroiteCercle(signe, d.base.x, d.base.y, d.direction.x, d.direction.y, reel(f, cercle, 1),
                                   reel(f, cercle, 2), reel(f, cercle, 3), x, y, echec);
    // The line may miss the circle; the flag is read before x and y are used.
    if (echec) return raisonDroiteCercleNonSecants;
    return place(f, o, x, y);
}

// The point V's image by an operation relative to the line (W, X): its reflection or its
// projection.
using OperationDroite = void (*)(double x0, double y0, double ux, double uy, double px, double py, double& x,
                                 double& y);
std::uint16_t parRapportADroite(Figure& f, int o, OperationDroite operation) {
    // The line is in antecedents 2 and 3 and the point in antecedent 1. Reflection and projection
    // share this path and differ only in the function passed.
    const Droite d = droite(f, o, 2, true);
    if (d.nulle) return raisonDroitePointsConfondus;
    const Vecteur v = pointAntecedent(f, o, 1);
    double x, y;
    operation(d.base.x, d.base.y, d.direction.x, d.direction.y, v.x, v.y, x, y);
    return place(f, o, x, y);
}

}  // namespace

// Reads its frame coordinates from reals 3 and 4 as they stand, with no formula to evaluate.
std::uint16_t pointRepereEntier(Figure& f, std::uint8_t o) { return coordonneesRepere(f, o, reel(f, o, 3), reel(f, o, 4)); }

std::uint16_t pointLibreSurSegment(Figure& f, std::uint8_t o) {
    double x1, y1, x2, y2;
    // Works from the two ends, whether the segment is given by points or as an object. When the
    // ends coincide the point simply sits on them, so there is no reason to return, unlike on a
    // line or half-line.
    extremitesObjet(f, antecedent(f, o, 1), antecedent(f, o, 2), x1, y1, x2, y2);
    const double t = reel(f, o, 3);
    return place(f, o, x1 + t * (x2 - x1), y1 + t * (y2 - y1));
}

std::uint16_t pointLibreSurDemiDroite(Figure& f, std::uint8_t o) {
    // Same computation as on a line; only the reason for coinciding points differs.
    return abscisseSurDroite(f, o, reel(f, o, 3), raisonDemiDroitePointsConfondus);
}

std::uint16_t pointLibreSurDroite(Figure& f, std::uint8_t o) {
    return abscisseSurDroite(f, o, reel(f, o, 3), raisonDroitePointsConfondus);
}

std::uint16_t pointLibreSurCercle(Figure& f, std::uint8_t o) { return surCercle(f, o, reel(f, o, 3)); }

std::uint16_t pointLibreSurArc(Figure& f, std::uint8_t o) {
    const int arc = antecedent(f, o, 1);
    // The arc keeps its start and end angles in degrees in reals 4 and 5.
    const double alpha = reel(f, arc, 4);
    double beta = reel(f, arc, 5);
    // An arc whose end angle is below its start runs through 360 degrees.
    if (beta < alpha) beta += 360;
    // t runs from 0 at the start to 1 at the end. For an arc from 300 to 60, the end becomes 420
    // and t = 0.5 gives 360 degrees, the middle of the arc.
    return surCercle(f, o, (alpha + reel(f, o, 3) * (beta - alpha)) * std::numbers::pi / 180);
}

std::uint16_t pointAbscisseSurDroite(Figure& f, std::uint8_t o) {
    double t = 0;
    if (!formule(f, o, 1, 3, t)) return raisonCalculImpossible;
    return abscisseSurDroite(f, o, t, raisonDroitePointsConfondus);
}

std::uint16_t pointDistanceSurDemiDroite(Figure& f, std::uint8_t o) {
    double delta = 0;
    if (!formule(f, o, 1, 3, delta)) return raisonCalculImpossible;
    // A negative distance would put the point on the other side of the origin, off the half-line.
    if (delta < 0) return raisonDistanceNegative;
    const Droite d = droite(f, o, 1, true);
    if (d.nulle) return raisonDemiDroitePointsConfondus;
    // The distance is written in the object's unit of length: 3 with a unit of 2 places the point
    // 6 away along the unit direction.
    const double l = delta * valeurUniteLongueur(f, o);
    return place(f, o, d.base.x + l * d.direction.x, d.base.y + l * d.direction.y);
}

std::uint16_t pointIntersectionDroites(Figure& f, std::uint8_t o) {
    const Droite d1 = droite(f, o, 1, true), d2 = droite(f, o, 3, true);
    // Null directions are sorted out first, so that the reason for lines that do not meet is kept
    // for two real lines.
    if (d1.nulle || d2.nulle) return raisonDroitePointsConfondus;
    return intersection(f, o, d1.base, d1.direction, d2.base, d2.direction, raisonDroitesNonSecantes);
}

std::uint16_t pointIntersectionDroiteCercle(Figure& f, std::uint8_t o) {
    const Droite d = droite(f, o, 1, true);
    if (d.nulle) return raisonDroitePointsConfondus;
    // The object's own flag picks which of the two points it is, so it stays on the same side
    // along the line's direction as the figure moves.
    return droiteCercle(f, o, d, antecedent(f, o, 3), secondeSolution(objetNumero(f, o)) ? 1 : -1);
}

std::uint16_t pointSecondeIntersectionDroiteCercle(Figure& f, std::uint8_t o) {
    const Droite d = droite(f, o, 1, true);
    if (d.nulle) return raisonDroitePointsConfondus;
    const int cercle = antecedent(f, o, 3), premier = antecedent(f, o, 4);
    // The known point must lie on both the line and the circle, otherwise "the other one" has no
    // meaning.
    if (!pointSurDroite(f, premier, antecedent(f, o, 1), antecedent(f, o, 2)) || !pointSurCercleObjet(f, premier, cercle))
        return raisonPremierPointHorsIntersection;
    // The other side of the foot of the perpendicular from the centre.
    const int signe = scalaire(d.direction, pointDe(f, premier) - pointDe(f, cercle)) >= 0 ? -1 : 1;
    // With centre (0, 0), radius 5, the line y = 3 directed by (1, 0) and the first point (4, 3),
    // the scalar product is 4, so -1 is asked for and gives (-4, 3). A tangent line gives the same
    // point with either sign.
    return droiteCercle(f, o, d, cercle, signe);
}

std::uint16_t pointIntersectionCercles(Figure& f, std::uint8_t o) {
    // The helper receives the object's number and returns the reason itself, so its result is
    // passed on unchanged.
    return intersectionDeuxCercles(f, antecedent(f, o, 1), antecedent(f, o, 2), o);
}

std::uint16_t pointMilieu(Figure& f, std::uint8_t o) {
    double x, y;
    calculeMilieu(f, antecedent(f, o, 1), antecedent(f, o, 2), x, y);
    return place(f, o, x, y);
}

std::uint16_t pointCentreGravite(Figure& f, std::uint8_t o) {
    const int v = antecedent(f, o, 1), w = antecedent(f, o, 2), x = antecedent(f, o, 3);
    // Aligned points make no triangle, although their mean could still be computed.
    if (pointsAlignes(f, v, w, x)) return raisonPointsAlignes;
    barycentreDeTroisPoints(f, v, w, x, o, 1, 1, 1);
    return 0;
}

std::uint16_t pointCentreCercleInscrit(Figure& f, std::uint8_t o) {
    const int v = antecedent(f, o, 1), w = antecedent(f, o, 2), x = antecedent(f, o, 3);
    if (pointsAlignes(f, v, w, x)) return raisonPointsAlignes;
    // Each vertex weighted by the length of the opposite side.
    barycentreDeTroisPoints(f, v, w, x, o, longueurVecteur(f, w, x), longueurVecteur(f, v, x), longueurVecteur(f, v, w));
    return 0;
}

std::uint16_t pointCentreCercleCirconscrit(Figure& f, std::uint8_t o) {
    double x = 0, y = 0;
    bool echec = false;
    centreCirconscrit(f, antecedent(f, o, 1), antecedent(f, o, 2), antecedent(f, o, 3), x, y, echec);
    if (echec) return raisonPointsAlignes;
    return place(f, o, x, y);
}

std::uint16_t pointOrthocentre(Figure& f, std::uint8_t o) {
    const int v = antecedent(f, o, 1), w = antecedent(f, o, 2), x = antecedent(f, o, 3);
    bool nulle1 = false, nulle2 = false;
    const Vecteur u = unitaire(f, w, x, nulle1), t = unitaire(f, v, x, nulle2);
    // V and W coinciding is not seen here, but it makes the two altitudes below parallel, which
    // gives the same reason.
    if (nulle1 || nulle2) return raisonPointsAlignes;
    // The altitudes from V and from W.
    return intersection(f, o, pointDe(f, v), {u.y, -u.x}, pointDe(f, w), {-t.y, t.x}, raisonPointsAlignes);
}

std::uint16_t pointCentreCercle(Figure& f, std::uint8_t o) { return place(f, o, pointAntecedent(f, o, 1)); }

std::uint16_t pointBarycentre(Figure& f, std::uint8_t o) {
    const int n = objetNumero(f, o).nbAntecedentsObj;
    double somme = 0, x = 0, y = 0;
    for (int l = 1; l <= n; ++l) {
        double poids = 0;
        // The weight of point l is formula l, and its value goes into real l + 2, after the two
        // coordinates.
        if (!formule(f, o, l, l + 2, poids)) return raisonCalculImpossible;
        const Vecteur p = pointAntecedent(f, o, l);
        somme += poids;
        x += poids * p.x;
        y += poids * p.y;
    }
    // Weights such as 2 and -2 cancel and define no barycentre; the sum is known only after the
    // loop. Weights 1 and 3 at (0, 0) and (4, 0) give (3, 0).
    if (std::fabs(somme) < toleranceNormeNulle) return raisonSommeCoefficientsNulle;
    return place(f, o, x / somme, y / somme);
}

std::uint16_t imageTranslationVecteur(Figure& f, std::uint8_t o) {
    double x = 0;
    // The vector is read back from reals 3 and 4; x is only there for the call.
    if (!formule(f, o, 1, 3, x)) return raisonCalculImpossible;
    const Vecteur v = pointAntecedent(f, o, 1);
    return place(f, o, v.x + reel(f, o, 3), v.y + reel(f, o, 4));
}

std::uint16_t imageSymetrieAxiale(Figure& f, std::uint8_t o) { return parRapportADroite(f, o, base::symetriquePointDroite); }

std::uint16_t imageSymetrieCentrale(Figure& f, std::uint8_t o) {
    // Weights -1 and 2 give 2 W - V, with a sum of 1: V = (1, 1) and W = (3, 2) give (5, 3).
    barycentreDeDeuxPoints(f, antecedent(f, o, 1), antecedent(f, o, 2), o, -1, 2);
    return 0;
}

std::uint16_t imageHomothetie(Figure& f, std::uint8_t o) {
    double k = 0;
    if (!formule(f, o, 1, 3, k)) return raisonCalculImpossible;
    // A null ratio would send the whole plane to the centre; a negative one is accepted and puts
    // the image on the other side of it.
    if (std::fabs(k) < toleranceNormeNulle) return raisonRapportHomothetieNul;
    return similitude(f, o, antecedent(f, o, 1), antecedent(f, o, 2), k, 0);
}

std::uint16_t imageHomothetieTroisPoints(Figure& f, std::uint8_t o) {
    const Vecteur w = pointAntecedent(f, o, 2);
    double k = 0;
    // The centre W is antecedent 2, and the ratio is the one that takes antecedent 3 to antecedent
    // 4.
    if (const std::uint16_t r = rapportTroisPoints(pointAntecedent(f, o, 3) - w, pointAntecedent(f, o, 4) - w, k))
        return r;
    return similitude(f, o, antecedent(f, o, 1), antecedent(f, o, 2), k, 0);
}

std::uint16_t imageTransformation(Figure& f, std::uint8_t o) {
    const Vecteur v = pointAntecedent(f, o, 1);
    // The transformation is an object of its own in antecedent 2; the helper receives this
    // object's number for the image.
    imagePointParTransformation(f, antecedent(f, o, 2), o, v.x, v.y);
    return 0;
}

std::uint16_t imageTranslationDeuxPoints(Figure& f, std::uint8_t o) {
    const Vecteur v = pointAntecedent(f, o, 1), w = pointAntecedent(f, o, 2), x = pointAntecedent(f, o, 3);
    // V plus the vector from W to X: V = (1, 1), W = (2, 0) and X = (5, 1) give (4, 2).
    return place(f, o, v.x - w.x + x.x, v.y - w.y + x.y);
}

// Its coordinates are its own parameters.
std::uint16_t pointLibrePlan(Figure&, std::uint8_t) { return 0; }

std::uint16_t pointLibreCadre(Figure& f, std::uint8_t o) {
    // The box frame keeps xmin, ymin, xmax, ymax.
    const int c = antecedent(f, o, 1);
    // s and t are fractions of the box's width and height, so the point keeps its relative place
    // when the box is resized; 0.5 and 0.5 give the centre.
    const double s = reel(f, o, 3), t = reel(f, o, 4);
    return place(f, o, reel(f, c, 1) + s * (reel(f, c, 3) - reel(f, c, 1)),
                 reel(f, c, 2) + t * (reel(f, c, 4) - reel(f, c, 2)));
}

std::uint16_t pointCoordonnees(Figure& f, std::uint8_t o) {
    double a = 0, b = 0;
    // Both coordinates are evaluated before either is used, so a failure in the second moves
    // nothing.
    if (!formule(f, o, 1, 3, a) || !formule(f, o, 2, 4, b)) return raisonCalculImpossible;
    return coordonneesRepere(f, o, a, b);
}

std::uint16_t pointSurCercleAngle(Figure& f, std::uint8_t o) {
    double theta = 0;
    if (!formule(f, o, 1, 3, theta)) return raisonCalculImpossible;
    return surCercle(f, o, radians(f, o, theta));
}

std::uint16_t projeteOrthogonal(Figure& f, std::uint8_t o) { return parRapportADroite(f, o, base::projeteSurDroite); }

std::uint16_t imageRotation(Figure& f, std::uint8_t o) {
    double theta = 0;
    if (!formule(f, o, 1, 3, theta)) return raisonCalculImpossible;
    theta = radians(f, o, theta);
    double cosinus = 0, sinus = 0;
    cosSinAngle(theta, cosinus, sinus);
    // The centre, antecedent 2, comes before the point, antecedent 1, in this call.
    imageParRotation(f, antecedent(f, o, 2), antecedent(f, o, 1), o, cosinus, sinus);
    return 0;
}

std::uint16_t imageRotationTroisPoints(Figure& f, std::uint8_t o) {
    const int x = antecedent(f, o, 3);
    bool nulle1 = false, nulle2 = false;
    const Vecteur u = unitaire(f, x, antecedent(f, o, 4), nulle1), v = unitaire(f, x, antecedent(f, o, 5), nulle2);
    if (nulle1 || nulle2) return raisonAngleRotation;
    // For unit vectors the scalar product and the determinant are the cosine and sine of the
    // oriented angle from u to v, so no angle or unit is needed: u = (1, 0) and v = (0, 1) give 0
    // and 1, a quarter turn.
    imageParRotation(f, antecedent(f, o, 2), antecedent(f, o, 1), o, scalaire(u, v), determinant(u, v));
    return 0;
}

std::uint16_t imageSimilitude(Figure& f, std::uint8_t o) {
    double theta = 0, k = 0;
    if (!formule(f, o, 1, 3, theta) || !formule(f, o, 2, 4, k)) return raisonCalculImpossible;
    // A negative ratio is refused too: the angle carries the turn.
    if (k < toleranceNormeNulle) return raisonRapportSimilitudeNul;
    theta = radians(f, o, theta);
    double cosinus = 0, sinus = 0;
    cosSinAngle(theta, cosinus, sinus);
    // Ratio and angle merge into one pair of coefficients: k = 2 at 60 degrees gives a = 1 and b
    // about 1.732.
    return similitude(f, o, antecedent(f, o, 1), antecedent(f, o, 2), k * cosinus, k * sinus);
}

std::uint16_t imageSimilitudeTroisPoints(Figure& f, std::uint8_t o) {
    const Vecteur w = pointAntecedent(f, o, 2);
    const Vecteur u = pointAntecedent(f, o, 3) - w, v = pointAntecedent(f, o, 4) - w;
    const double u2 = scalaire(u, u);
    if (u2 < toleranceNormeNulle || scalaire(v, v) < toleranceNormeNulle) return raisonAngleSimilitude;
    // Dividing by the square of u's length yields the ratio times the cosine and sine directly: u
    // = (2, 0) and v = (0, 4) give (0, 8 / 4) = (0, 2), a quarter turn with ratio 2.
    return similitude(f, o, antecedent(f, o, 1), antecedent(f, o, 2), scalaire(u, v) / u2, determinant(u, v) / u2);
}

std::uint16_t projeteParallele(Figure& f, std::uint8_t o) {
    const Droite support = droite(f, o, 2, true), direction = droite(f, o, 4, true);
    if (support.nulle || direction.nulle) return raisonDroitePointsConfondus;
    // Only the direction of the second line counts; it is carried to the point and cut with the
    // support in antecedents 2 and 3.
    return intersection(f, o, pointAntecedent(f, o, 1), direction.direction, support.base, support.direction,
                        raisonDroitesNonSecantes);
}

}  // namespace constructions
}  // namespace vr
