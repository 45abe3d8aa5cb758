/*
 * Moves, places and draws at random the free objects of a figure, through a table with one row of
 * settings and functions per kind. An object's place is kept in a few of its own reals, mostly
 * relative to its support: a fraction of a segment, an angle on a circle, coordinates in a frame.
 * An arrow key goes through fleches, pas and avance; the mouse through prepareSupport, which must
 * fill the TsupportLibre before projette reads it; a wanted point or value through place; a draw
 * through tire. The avance and tire functions write into the figure, while projette and place hand
 * the new parameters back to their caller.
 */
#include "plane/model/genreslibres.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "base/noyau.h"
#include "base/pilotagelibre.h"
#include "plane/model/arguments.h"
#include "plane/model/figures.h"
#include "plane/model/objets.h"
#include "plane/model/primitives.h"
#include "plane/model/styles.h"
#include "platform/system.h"

namespace vr {

namespace {

constexpr double deuxPi = 2 * std::numbers::pi;
constexpr double normeNulleLibre = 1e-10;
constexpr double normeMinimale = 1e-8;
constexpr double toleranceNulle = 1e-10;
// Serves for two units: the parameter of a half-line, and degrees in placeSurArc.
constexpr double toleranceParametre = 1e-6;
constexpr double valeurEntiereMax = 1e10;
constexpr double bornePourTirage = 30000;

using Touches = std::array<std::uint8_t, 4>;

void ajoute(TfigureVarenda& f, int p, int k, double v) { fixeReelObjet(f, p, k, reelObjet(f, p, k) + v); }

// The finite test matters for infinity, which equals its own floor and would pass as whole.
bool entier(double v) { return std::isfinite(v) && std::floor(v) == v; }

// A stored step that must be whole: at least 1.
double pasEntier(double x) { return std::max<double>(1, base::arrondiCoordonnee(x)); }

// A negative angle plus as many turns as bring it to 0 or above (an angle of any size).
double dansUnTour(double angle) {
    if (angle >= 0) return angle;
    // fmod keeps the sign of the angle, so one turn is enough afterwards: -7 leaves about -0.717,
    // which becomes 5.566. Angles already at 0 or above were returned as they are, even past a
    // full turn.
    const double r = std::fmod(angle, deuxPi);
    return r < 0 ? r + deuxPi : r;
}

// The angle of (dx, dy) in -pi..pi; false at the centre.
bool angleAutourDuCentre(double dx, double dy, double& theta) {
    const double r = std::hypot(dx, dy);
    if (r < normeNulleLibre) return false;
    // The arc cosine alone covers 0 to pi, the upper half; the sign of dy picks the other half.
    // For (0, -2) it gives pi/2, turned into -pi/2.
    theta = base::arcCosinus(dx / r);
    if (dy < 0) theta = -theta;
    return true;
}

// A random pixel of the drawing, away from its edges and below the display zone, as a figure point.
double abscisseAuHasard(const TfigureVarenda& f, double u) {
    // For u from 0 to 1 this keeps a margin of a tenth on each side: in a window 800 pixels wide,
    // the draw falls between 80 and 720.
    return abscisseDuPixel(f, static_cast<std::int32_t>(std::lround((0.8 * u + 0.1) * f.largeurFenetre)));
}
double ordonneeAuHasard(const TfigureVarenda& f, double u) {
    // The margin is taken on the height left under the display zone, then shifted by that zone:
    // with a height of 600 and a zone of 100, the pixels run from 150 to 550.
    return ordonneeDuPixel(f, static_cast<std::int32_t>(std::lround((0.8 * u + 0.1) * (f.hauteurFenetre - f.hauteurZoneAffichages)) +
                                                        f.hauteurZoneAffichages));
}

// ---- The arrows.

// Along the line through the support's two points (for an arc, the arc's own two antecedents).
void flechesLeLong(const TfigureVarenda& f, int support, Touches& t) {
    // The entries of t stand for the up, down, right and left keys, in the order
    // flechesQuatreDirections shows, and each holds the move the key makes: flecheHaut raises the
    // parameter, flecheBas lowers it. The direction vector decides, so that the point goes the way
    // of the key on a line drawn in either sense. A component of 0 counts as negative: on a
    // horizontal line the up key lowers the parameter.
    const int a = antecedent1(f, support), b = antecedent2(f, support);
    double vx = 0, vy = 0;
    vecteurDirecteur(f, a, b, vx, vy);
    t[2] = vx > 0 ? flecheHaut : flecheBas;
    t[3] = vx > 0 ? flecheBas : flecheHaut;
    t[0] = vy > 0 ? flecheHaut : flecheBas;
    t[1] = vy > 0 ? flecheBas : flecheHaut;
}
void flechesSurLigne(const TfigureVarenda& f, int p, Touches& t) { flechesLeLong(f, p, t); }
void flechesSurArc(const TfigureVarenda& f, int p, Touches& t) { flechesLeLong(f, antecedent1(f, p), t); }
void flechesQuatreDirections(const TfigureVarenda&, int, Touches& t) { t = {flecheHaut, flecheBas, flecheDroite, flecheGauche}; }
void flechesMonteeDescente(const TfigureVarenda&, int, Touches& t) { t = {flecheHaut, flecheBas, flecheHaut, flecheBas}; }

// ---- The keyboard steps.

// A step given as a length, in the line's parameter.
double surLaLigne(const TfigureVarenda& f, int p, double r, double w) {
    // The step r is a fraction of the length w; dividing by the support's length turns it into the
    // parameter. With r = 0.01, w = 20 and a support of length 4, the parameter moves by 0.05.
    return r * w / longueurVecteur(f, antecedent1(f, p), antecedent2(f, p));
}
double pasGradue(const TfigureVarenda& f, int p, bool, double) { return pasEntier(reelObjet4(f, p)); }
double pasReel5Entier(const TfigureVarenda& f, int p, bool, double) { return pasEntier(reelObjet5(f, p)); }
// In the step functions that use it, reference false follows the reference given in the kind's
// table row, and true takes the other one. A segment's step is thus normally a fraction of the
// segment itself, used as it is, and with true a fraction of w.
double pasSegment(const TfigureVarenda& f, int p, bool reference, double w) {
    return reference ? surLaLigne(f, p, reelObjet4(f, p), w) : reelObjet4(f, p);
}
// The two branches are the reverse of pasSegment's because this row's own reference is the window:
// false converts a fraction of w, true takes real 4 directly as a parameter.
double pasDroite(const TfigureVarenda& f, int p, bool reference, double w) {
    return reference ? reelObjet4(f, p) : surLaLigne(f, p, reelObjet4(f, p), w);
}
double pasCercle(const TfigureVarenda& f, int p, bool reference, double w) {
    // The parameter is an angle in radians. A length divided by the radius gives it: 0.01 of w =
    // 20 on a radius of 2 is 0.1. Otherwise the step is a fraction of the full turn, 0.01 giving
    // about 0.063.
    return reference ? reelObjet4(f, p) * w / reelObjet3(f, antecedent1(f, p)) : reelObjet4(f, p) * 2 * std::numbers::pi;
}
double pasArc(const TfigureVarenda& f, int p, bool reference, double w) {
    if (!reference) return reelObjet4(f, p);
    const int arc = antecedent1(f, p);
    // The arc's reals 4 and 5 are its start and end in degrees. An arc that crosses 0 has its end
    // below its start: 350 to 10 gives -340, then the true span of 20.
    double sigma = reelObjet5(f, arc) - reelObjet4(f, arc);
    if (sigma < 0) sigma += 360;
    const double dd = 2 * reelObjet3(f, arc) * sigma * std::numbers::pi / 180 / w;
    // An arc of no length or no radius gets a step of 0 instead of a division by zero.
    return dd == 0 ? 0 : reelObjet4(f, p) / dd;
}
double pasReelIntervalle(const TfigureVarenda& f, int p, bool, double) {
    // The position is kept as a fraction of the interval while real 5 is a step in the number's
    // own units: 0.5 on 2..7 gives 0.1. The absolute value keeps the step positive when the bounds
    // are given in decreasing order, and equal bounds give no step.
    const double e = std::fabs(reelObjet3(f, p) - reelObjet2(f, p));
    return e == 0 ? 0 : reelObjet5(f, p) / e;
}
double pasReel(const TfigureVarenda& f, int p, bool, double) { return reelObjet2(f, p); }
double pasEntierLibre(const TfigureVarenda& f, int p, bool, double) { return std::round(reelObjet2(f, p)); }
double pasPlan(const TfigureVarenda& f, int p, bool reference, double w) { return reference ? reelObjet3(f, p) : w * reelObjet3(f, p); }
double pasCadre(const TfigureVarenda& f, int p, bool reference, double w) { return reference ? reelObjet5(f, p) : w * reelObjet5(f, p); }

// ---- One arrow step.

bool avanceReel3(TfigureVarenda& f, int p, std::uint8_t d, double s) {
    // Whatever is not flecheHaut goes backwards, so the key must first have been translated by the
    // kind's fleches. Nothing is bounded here: the angle of a point on a circle may grow past a
    // full turn.
    ajoute(f, p, 3, d == flecheHaut ? s : -s);
    return true;
}
bool avanceReel1(TfigureVarenda& f, int p, std::uint8_t d, double s) {
    ajoute(f, p, 1, d == flecheHaut ? s : -s);
    return true;
}
// (u, v) in reals kx, kx + 1.
bool avanceDeuxCoordonnees(TfigureVarenda& f, int p, std::uint8_t d, double s, int kx) {
    const int ky = kx + 1;
    if (d == flecheHaut) ajoute(f, p, ky, s);
    else if (d == flecheBas) ajoute(f, p, ky, -s);
    else if (d == flecheDroite) ajoute(f, p, kx, s);
    else if (d == flecheGauche) ajoute(f, p, kx, -s);
    // The answer is true even for a key that is none of the four arrows, although nothing has then
    // moved.
    return true;
}
bool avanceCoordonneesEntieres(TfigureVarenda& f, int p, std::uint8_t d, double s) { return avanceDeuxCoordonnees(f, p, d, s, 3); }
bool avancePlan(TfigureVarenda& f, int p, std::uint8_t d, double s) { return avanceDeuxCoordonnees(f, p, d, s, 1); }
// t in real 3, kept at 0 and above, and at 1 and below when bounded.
bool avanceParametreBorne(TfigureVarenda& f, int p, std::uint8_t d, double s, bool borne) {
    double t = reelObjet3(f, p);
    // The move is tried on a copy, so that a refused one leaves the object's real untouched.
    if (!base::avanceParametreBorne(t, d == flecheHaut, s, borne)) return false;
    fixeReelObjet(f, p, 3, t);
    return true;
}
// Also the move of a point on an arc, whose parameter is likewise a fraction from 0 to 1 of its
// support.
bool avanceSurSegment(TfigureVarenda& f, int p, std::uint8_t d, double s) { return avanceParametreBorne(f, p, d, s, true); }
bool avanceSurDemiDroite(TfigureVarenda& f, int p, std::uint8_t d, double s) { return avanceParametreBorne(f, p, d, s, false); }

bool avanceEntierIntervalle(TfigureVarenda& f, int p, std::uint8_t fleche, double s) {
    double t = reelObjet4(f, p);
    // Here s counts in whole units, as pasReel5Entier gives it, while real 4 is a fraction of the
    // interval; the current value and the bounds are passed for the conversion.
    // avanceReelIntervalle needs none of them because its step is already a fraction.
    if (!base::avanceEntierIntervalle(reelObjet1(f, p), reelObjet2(f, p), reelObjet3(f, p), t, fleche == flecheHaut, s,
                                      pilotageEnBoucle(objetNumero(f, p))))
        return false;
    fixeReelObjet(f, p, 4, t);
    return true;
}

bool avanceReelIntervalle(TfigureVarenda& f, int p, std::uint8_t fleche, double s) {
    double t = reelObjet4(f, p);
    if (!base::avanceReelIntervalle(t, fleche == flecheHaut, s, pilotageEnBoucle(objetNumero(f, p)))) return false;
    fixeReelObjet(f, p, 4, t);
    return true;
}

bool avanceDansCadre(TfigureVarenda& f, int p, std::uint8_t d, double s) {
    const int a = antecedent1(f, p);
    const bool vertical = d == flecheHaut || d == flecheBas;
    const double cote = vertical ? reelObjet4(f, a) - reelObjet2(f, a) : reelObjet3(f, a) - reelObjet1(f, a);
    // The step is a length and the position a fraction of the side. On a side of 5, a step of 0.5
    // is 0.1: from 0.85 the point goes to 0.95, and from there it stays, as 0.9 is not above 0.95.
    // On a side of no length a positive step becomes infinite, both tests below fail and nothing
    // moves.
    const double sp = s / cote;
    const int k = vertical ? 4 : 3;
    const double r = reelObjet(f, p, k);
    // A step that would reach or cross the edge is not made.
    if ((d == flecheHaut || d == flecheDroite) && 1 - sp > r) fixeReelObjet(f, p, k, r + sp);
    else if ((d == flecheBas || d == flecheGauche) && r > sp) fixeReelObjet(f, p, k, r - sp);
    return true;
}

// ---- The mouse: the support read at the grab, then each position projected onto it.

void supportLigne(const TfigureVarenda& f, int p, TsupportLibre& c) {
    const int a = antecedent1(f, p);
    double vx = 0, vy = 0;
    vecteurDirecteur(f, a, antecedent2(f, p), vx, vy);
    // The parameter will be read along the axis where the line advances more, so the divisor is
    // the larger component and is 0 only when the whole vector is. With a vector of (4, 1), a
    // pointer 2 to the right of the origin gives 0.5, whatever its height.
    c.parX = std::fabs(vx) > std::fabs(vy);
    c.origine = c.parX ? reelObjet1(f, a) : reelObjet2(f, a);
    c.diviseur = c.parX ? vx : vy;
}
void supportRepere(const TfigureVarenda& f, int p, TsupportLibre& c) {
    const int a = antecedent1(f, p);
    // The frame's reals are its origin followed by its two axis vectors, which
    // projetteCoordonneesEntieres combines to find the whole coordinates of the pointer.
    c.ox = reelObjet1(f, a);
    c.oy = reelObjet2(f, a);
    c.ux = reelObjet3(f, a);
    c.uy = reelObjet4(f, a);
    c.vx = reelObjet5(f, a);
    c.vy = reelObjet6(f, a);
}
void supportCercle(const TfigureVarenda& f, int p, TsupportLibre& c) {
    const int a = antecedent1(f, p);
    c.ox = reelObjet1(f, a);
    c.oy = reelObjet2(f, a);
}
void supportArc(const TfigureVarenda& f, int p, TsupportLibre& c) {
    supportCercle(f, p, c);
    const int a = antecedent1(f, p);
    c.alpha = reelObjet4(f, a) * std::numbers::pi / 180;
    // The span is brought to 0 or above for an arc that crosses the zero angle: 350 to 10 degrees
    // gives -340, then 20.
    c.sigma = dansUnTour(reelObjet5(f, a) * std::numbers::pi / 180 - c.alpha);
    // The middle of the gap left by the arc, measured from its start: for a span of 90 degrees the
    // gap runs from 90 to 360 and its middle is 225. projetteSurArc uses it to choose an end.
    c.gamma = c.sigma / 2 + std::numbers::pi;
}
void supportCadre(const TfigureVarenda& f, int p, TsupportLibre& c) {
    const int a = antecedent1(f, p);
    c.ox = reelObjet1(f, a);
    c.oy = reelObjet2(f, a);
    c.largeur = reelObjet3(f, a) - c.ox;
    c.hauteur = reelObjet4(f, a) - c.oy;
}

// The line's parameter of (X, Y); false on a support of no length (the point stays).
bool parametreSurLigne(const TsupportLibre& c, double X, double Y, double& t) {
    if (c.diviseur == 0) return false;
    t = ((c.parX ? X : Y) - c.origine) / c.diviseur;
    return true;
}
// When the support has no length p1 is not written, so it must already hold the current parameter.
// The same goes for the other projections that can fail.
void projetteSurDroite(const TsupportLibre& c, double X, double Y, double& p1, double&) {
    double t = 0;
    if (parametreSurLigne(c, X, Y, t)) p1 = t;
}
void projetteSurDemiDroite(const TsupportLibre& c, double X, double Y, double& p1, double&) {
    double t = 0;
    if (parametreSurLigne(c, X, Y, t)) p1 = std::max(t, 0.0);
}
void projetteSurSegment(const TsupportLibre& c, double X, double Y, double& p1, double&) {
    double t = 0;
    if (parametreSurLigne(c, X, Y, t)) p1 = std::clamp(t, 0.0, 1.0);
}
void projetteSurDroiteGraduee(const TsupportLibre& c, double X, double Y, double& p1, double&) {
    double t = 0;
    // nearbyint rounds halves to the even number in the default rounding mode: halfway between
    // graduations 2 and 3, the point goes to 2.
    if (parametreSurLigne(c, X, Y, t)) p1 = std::nearbyint(t);
}
void projetteCoordonneesEntieres(const TsupportLibre& c, double X, double Y, double& p1, double& p2) {
    // Parallel axes give no solution: the point keeps its place.
    double u = 0, v = 0;
    bool soluble = false;
    base::resoutSysteme2(c.ux, c.uy, c.vx, c.vy, X - c.ox, Y - c.oy, u, v, soluble);
    if (soluble) {
        p1 = std::nearbyint(u);
        p2 = std::nearbyint(v);
    }
}
void projetteSurCercle(const TsupportLibre& c, double X, double Y, double& p1, double&) {
    double theta = 0;
    if (angleAutourDuCentre(X - c.ox, Y - c.oy, theta)) p1 = theta;
}
void projetteSurArc(const TsupportLibre& c, double X, double Y, double& p1, double&) {
    double theta = 0;
    if (!angleAutourDuCentre(X - c.ox, Y - c.oy, theta) || c.sigma <= 0) return;
    // Measured from the start of the arc: on 350 to 10 degrees, a pointer at 5 gives -345, then
    // 15, which is 0.75 of the span of 20.
    theta = dansUnTour(theta - c.alpha);
    // Continuing with a span of 20, the middle of the gap is at 190: a pointer at 100 goes to the
    // far end, one at 200 to the start.
    if (theta > c.sigma)
        p1 = theta > c.gamma ? 0 : 1;  // in the gap: the nearer end
    else
        p1 = theta / c.sigma;
}
void projetteDansLePlan(const TsupportLibre&, double X, double Y, double& p1, double& p2) {
    p1 = X;
    p2 = Y;
}
void projetteDansCadre(const TsupportLibre& c, double X, double Y, double& p1, double& p2) {
    // A box of no width or height keeps that coordinate.
    if (c.largeur != 0) p1 = std::clamp((X - c.ox) / c.largeur, 0.0, 1.0);
    if (c.hauteur != 0) p2 = std::clamp((Y - c.oy) / c.hauteur, 0.0, 1.0);
}

// ---- A wanted point or value.

// A parameter on 0..1 (within the tolerance of borneParametre, brought onto it).
bool dansLesBornes(double& t) { return !borneParametre(t); }

// The four kinds of line share the same parameter and differ in the values allowed for it: all, 0
// and above, 0 to 1, or whole ones.
enum class Tligne : std::uint8_t { droite, demiDroite, segment, graduee };

// Unlike the mouse, a wanted point must already lie on the line, otherwise it is refused and p1 is
// left alone. On the line from (1, 1) with vector (2, 4), the point (2, 3) has the parameter 0.5.
// A graduated line still rounds the parameter to the nearest graduation instead of refusing it.
bool placeSurLigne(const TfigureVarenda& f, int n, double x, double y, double& p1, Tligne ligne) {
    const int s = antecedent1(f, n);
    // An object with a single antecedent passes 0 in place of a second point.
    const int s2 = objetNumero(f, n).nbAntecedentsObj >= 2 ? antecedent2(f, n) : 0;
    const double x0 = reelObjet1(f, s), y0 = reelObjet2(f, s);
    double vx = 0, vy = 0;
    vecteurDirecteur(f, s, s2, vx, vy);
    // Written as a negated comparison so that a vector that is not a number is refused too. The
    // minimal length also protects the division below: when vx is too small to divide by, vy
    // cannot be.
    if (!(base::normeVecteurPlan(vx, vy) >= normeMinimale) || !base::vecteursPlansColineaires(x - x0, y - y0, vx, vy))
        return false;
    double t = std::fabs(vx) > toleranceNulle ? (x - x0) / vx : (y - y0) / vy;
    switch (ligne) {
        case Tligne::segment:
            if (!dansLesBornes(t)) return false;
            break;
        case Tligne::demiDroite:
            if (!(t >= -toleranceParametre)) return false;
            if (t < 0) t = 0;
            break;
        case Tligne::graduee: t = std::nearbyint(t); break;
        case Tligne::droite: break;
    }
    p1 = t;
    return true;
}
bool placeSurDroiteGraduee(const TfigureVarenda& f, int n, double x, double y, double& p1, double&) {
    return placeSurLigne(f, n, x, y, p1, Tligne::graduee);
}
bool placeSurSegment(const TfigureVarenda& f, int n, double x, double y, double& p1, double&) {
    return placeSurLigne(f, n, x, y, p1, Tligne::segment);
}
bool placeSurDemiDroite(const TfigureVarenda& f, int n, double x, double y, double& p1, double&) {
    return placeSurLigne(f, n, x, y, p1, Tligne::demiDroite);
}
bool placeSurDroite(const TfigureVarenda& f, int n, double x, double y, double& p1, double&) {
    return placeSurLigne(f, n, x, y, p1, Tligne::droite);
}
// No point is refused here: its coordinates in the frame are rounded, so the object may end up
// beside the point asked for.
bool placeCoordonneesEntieres(const TfigureVarenda& f, int n, double x, double y, double& p1, double& p2) {
    const int s = antecedent1(f, n);
    double u = 0, v = 0;
    coordonneesDansRepere(f, s, x - reelObjet1(f, s), y - reelObjet2(f, s), u, v);
    p1 = base::arrondiCoordonnee(u);
    p2 = base::arrondiCoordonnee(v);
    return true;
}
bool placeSurCercle(const TfigureVarenda& f, int n, double x, double y, double& p1, double&) {
    const int s = antecedent1(f, n);
    const double dx = x - reelObjet1(f, s), dy = y - reelObjet2(f, s);
    const double r = std::sqrt(dx * dx + dy * dy);
    // The distance to the centre must match the radius within 1e-10, and a point at the centre has
    // no angle. The angle found lies between -pi and pi.
    if (!(std::fabs(r - reelObjet3(f, s)) <= toleranceNulle) || r < toleranceNulle) return false;
    p1 = base::arcCosinus(dx / r);
    if (dy < 0) p1 = -p1;
    return true;
}
bool placeSurArc(const TfigureVarenda& f, int n, double x, double y, double& p1, double&) {
    const int s = antecedent1(f, n);
    const double dx = x - reelObjet1(f, s), dy = y - reelObjet2(f, s);
    const double r = std::sqrt(dx * dx + dy * dy);
    if (r < toleranceNulle || !base::pointSurCercle(dx, dy, reelObjet3(f, s))) return false;
    double theta = base::angleDegres(dx / r, dy / r);
    const double a = reelObjet4(f, s);
    double b = reelObjet5(f, s);
    // Angles are in degrees, and the end is moved past the start when the arc crosses 0: 350 to 10
    // becomes 350 to 370. A point at 5 is then read as 365, which gives 0.75.
    if (b < a) b += 360;
    if (!(b - a >= toleranceParametre)) return false;
    // The tolerance keeps a point a hair before the start where it is, so that dansLesBornes
    // brings its slightly negative fraction back to 0. A turn added there would put it far past
    // the end.
    if (theta < a - toleranceParametre) theta += 360;
    double t = (theta - a) / (b - a);
    if (!dansLesBornes(t)) return false;
    p1 = t;
    return true;
}

// A free number in an interval: the fraction of the interval; a whole number in a looping
// interval comes back into it by whole turns.
bool placeDansIntervalle(const TfigureVarenda& f, int n, double x, double, double& p1, double&) {
    const TdescripteurObjet& o = objetNumero(f, n);
    const double bas = reelObjet2(f, n);
    const double haut = reelObjet3(f, n);
    const double d = haut - bas;
    // With equal bounds no fraction can be computed: their common value is the one accepted, and
    // it is stored as 0.
    if (std::fabs(d) < toleranceNulle) {
        if (!(std::fabs(x - haut) <= toleranceNulle)) return false;
        p1 = 0;
        return true;
    }
    if (o.codeConstruction == codeReelDansIntervalle) {
        double p = (x - bas) / d;
        if (pilotageEnBoucle(o)) {
            // Looping drops the whole turns: on 2..6, a wanted 11 gives 2.25, kept as 0.25, the
            // value 3. The upper bound gives 1 and so comes back as the lower one.
            p -= std::trunc(p);
            // A negative remainder gains one turn: on 2..6, a wanted 1 gives -0.25, then 0.75, the
            // value 5. Within 1e-10 of 0 it is taken as rounding noise and set to 0, not sent to
            // the other end.
            if (p < 0) p = p < -toleranceNulle ? p + 1 : 0;
        }
        if (!dansLesBornes(p)) return false;
        p1 = p;
        return true;
    }
    // The negated comparison refuses a value that is not a number as well as one that is too
    // large, before it is rounded.
    if (!(std::fabs(x) <= valeurEntiereMax)) return false;
    const double k = std::nearbyint(x);
    double p = (k - bas) / d;
    if (dansLesBornes(p)) {
        p1 = p;
        return true;
    }
    if (pilotageEnBoucle(o)) {
        // The whole numbers of the interval, the bounds in increasing order.
        const double b1 = std::min(bas, haut), b2 = std::max(bas, haut);
        // The rounding may land outside the interval, so the result is moved in by one: a lower
        // bound of 2.3 gives 2, then 3, and an upper bound of 5.7 gives 6, then 5.
        double m = std::nearbyint(b1);
        if (b1 - toleranceNulle > m) m += 1;
        double dernier = std::nearbyint(b2);
        if (b2 + toleranceNulle < dernier) dernier -= 1;
        // How many whole numbers the interval holds. Between 2.3 and 2.6 there are none, the count
        // is 0 and the value is refused.
        const double c = std::max(0.0, dernier - m + 1);
        if (c != 0) {
            // floor makes this work below the interval too. On 2..5 there are four numbers: 7
            // gives q = 1 and becomes 3, while 1 gives q = -1 and becomes 5. The result is then
            // turned into a fraction from bas, even when the bounds are reversed.
            const double q = std::floor((k - m) / c);
            p1 = (k - q * c - bas) / d;
            return true;
        }
    }
    return false;
}
bool placeReel(const TfigureVarenda&, int, double x, double, double& p1, double&) {
    p1 = x;
    return true;
}
bool placeEntier(const TfigureVarenda&, int, double x, double, double& p1, double&) {
    p1 = std::nearbyint(x);
    return true;
}
bool placeDansLePlan(const TfigureVarenda&, int, double x, double y, double& p1, double& p2) {
    p1 = x;
    p2 = y;
    return true;
}
bool placeDansCadre(const TfigureVarenda& f, int n, double x, double y, double& p1, double& p2) {
    const int s = antecedent1(f, n);
    const double w = reelObjet3(f, s) - reelObjet1(f, s);
    const double h = reelObjet4(f, s) - reelObjet2(f, s);
    // A point outside the box is refused, where the mouse would be held at its edge. Both
    // fractions are checked before either is handed back, so a refusal leaves p1 and p2 as they
    // were.
    if (std::fabs(w) < toleranceNulle || std::fabs(h) < toleranceNulle) return false;
    double u = (x - reelObjet1(f, s)) / w;
    if (!dansLesBornes(u)) return false;
    double v = (y - reelObjet2(f, s)) / h;
    if (!dansLesBornes(v)) return false;
    p1 = u;
    p2 = v;
    return true;
}

// ---- Parameters given by the settings text.

bool admetEntier(double& v1, double&) { return entier(v1); }
bool admetDeuxEntiers(double& v1, double& v2) { return entier(v1) && entier(v2); }
// The value is taken by reference because dansLesBornes may change it, bringing one just outside
// 0..1 onto the bound.
bool admetBorne(double& v1, double&) { return dansLesBornes(v1); }
bool admetPositif(double& v1, double&) { return v1 >= 0; }
bool admetDeuxBornes(double& v1, double& v2) { return dansLesBornes(v1) && dansLesBornes(v2); }

// ---- Random draws.

void tireGradue(TfigureVarenda& f, int o, double u, double) { fixeReelObjet(f, o, 3, std::round(3 * u - 3)); }
void tireCoordonneesEntieres(TfigureVarenda& f, int o, double u, double u2) {
    const double x = abscisseAuHasard(f, u);
    const double y = ordonneeAuHasard(f, u2);
    double cx = x;
    double cy = y;
    const int repere = antecedent1(f, o);
    // Without a frame, or with objetRoxy, the figure coordinates drawn are rounded as they stand.
    if (repere != 0 && repere != objetRoxy)
        coordonneesDansRepere(f, repere, x - reelObjet1(f, repere), y - reelObjet2(f, repere), cx, cy);
    fixeReelObjet(f, o, 3, std::round(cx));
    fixeReelObjet(f, o, 4, std::round(cy));
}
void tireReel3(TfigureVarenda& f, int o, double u, double) { fixeReelObjet(f, o, 3, u); }
// Here the parameter is an angle in radians, so the draw is spread over a full turn instead of 0
// to 1.
void tireSurCercle(TfigureVarenda& f, int o, double u, double) { fixeReelObjet(f, o, 3, 2 * std::numbers::pi * u); }
// Bounds beyond 30000 would draw among too many integers: the assignment is refused.
bool entierTirable(const TfigureVarenda& f, int o) {
    return !(std::abs(reelObjet2(f, o)) > bornePourTirage || std::abs(reelObjet3(f, o)) > bornePourTirage);
}
void tireEntierIntervalle(TfigureVarenda& f, int o, double, double) {
    const double lo = std::min(reelObjet2(f, o), reelObjet3(f, o));
    const double hi = std::max(reelObjet2(f, o), reelObjet3(f, o));
    // Both ends count: 2..5 has 4 numbers, and a draw of 3 out of them is stored as the fraction
    // 1. entierTirable must have accepted the bounds first; it keeps this count at 60001 or less.
    const auto n = static_cast<std::uint32_t>(std::lround(hi - lo) + 1);
    const std::uint32_t r = plat::randomInt(n);
    // Equal bounds would divide by zero, so the fraction is then 0, as in placeDansIntervalle.
    fixeReelObjet(f, o, 4, hi == lo ? 0.0 : r / (hi - lo));
}
void tireReel4(TfigureVarenda& f, int o, double u, double) { fixeReelObjet(f, o, 4, u); }
void tireDansLePlan(TfigureVarenda& f, int o, double u, double u2) {
    fixeReelObjet(f, o, 1, abscisseAuHasard(f, u));
    fixeReelObjet(f, o, 2, ordonneeAuHasard(f, u2));
}
void tireDansCadre(TfigureVarenda& f, int o, double u, double u2) {
    fixeReelObjet(f, o, 3, u);
    fixeReelObjet(f, o, 4, u2);
}

// The kinds of free object, indexed by TgenreLibre; aucun places nothing.
constexpr TobjetLibre objetsLibres[] = {
    /* aucun */ {},
    /* surDroiteGraduee */
    {.premierReel = 3, .nbReels = 1, .pasEntier = true, .aleatoire = true, .memorisable = false,
     .fleches = flechesSurLigne, .pas = pasGradue, .avance = avanceReel3, .prepareSupport = supportLigne,
     .projette = projetteSurDroiteGraduee, .place = placeSurDroiteGraduee, .admet = admetEntier, .tire = tireGradue},
    /* coordonneesEntieres */
    {.premierReel = 3, .nbReels = 2, .pasEntier = true, .aleatoire = true, .fleches = flechesQuatreDirections,
     .pas = pasReel5Entier, .avance = avanceCoordonneesEntieres, .prepareSupport = supportRepere,
     .projette = projetteCoordonneesEntieres, .place = placeCoordonneesEntieres, .admet = admetDeuxEntiers,
     .tire = tireCoordonneesEntieres},
    /* surSegment */
    {.premierReel = 3, .nbReels = 1, .aleatoire = true, .pilote = true, .pasParDefaut = "0.01",
     .reference = TreferencePas::support, .fleches = flechesSurLigne, .pas = pasSegment, .avance = avanceSurSegment,
     .prepareSupport = supportLigne, .projette = projetteSurSegment, .place = placeSurSegment, .admet = admetBorne,
     .tire = tireReel3},
    /* surDemiDroite */
    {.premierReel = 3, .nbReels = 1, .pasParDefaut = "0.01", .reference = TreferencePas::fenetre,
     .fleches = flechesSurLigne, .pas = pasDroite, .avance = avanceSurDemiDroite, .prepareSupport = supportLigne,
     .projette = projetteSurDemiDroite, .place = placeSurDemiDroite, .admet = admetPositif, .tire = tireReel3},
    /* surDroite */
    {.premierReel = 3, .nbReels = 1, .pasParDefaut = "0.01", .reference = TreferencePas::fenetre,
     .fleches = flechesSurLigne, .pas = pasDroite, .avance = avanceReel3, .prepareSupport = supportLigne,
     .projette = projetteSurDroite, .place = placeSurDroite, .tire = tireReel3},
    /* surCercle */
    {.premierReel = 3, .nbReels = 1, .aleatoire = true, .pilote = true, .pasParDefaut = "0.01",
     .reference = TreferencePas::support, .fleches = flechesMonteeDescente, .pas = pasCercle, .avance = avanceReel3,
     .prepareSupport = supportCercle, .projette = projetteSurCercle, .place = placeSurCercle, .tire = tireSurCercle},
    /* surArc */
    {.premierReel = 3, .nbReels = 1, .aleatoire = true, .pilote = true, .pasParDefaut = "0.01",
     .reference = TreferencePas::support, .fleches = flechesSurArc, .pas = pasArc, .avance = avanceSurSegment,
     .prepareSupport = supportArc, .projette = projetteSurArc, .place = placeSurArc, .admet = admetBorne,
     .tire = tireReel3},
    /* plan */
    {.premierReel = 1, .nbReels = 2, .aleatoire = true, .pasParDefaut = "0.01", .reference = TreferencePas::fenetre,
     .fleches = flechesQuatreDirections, .pas = pasPlan, .avance = avancePlan, .projette = projetteDansLePlan,
     .place = placeDansLePlan, .tire = tireDansLePlan},
    /* cadre */
    {.premierReel = 3, .nbReels = 2, .aleatoire = true, .pasParDefaut = "0.01", .reference = TreferencePas::fenetre,
     .fleches = flechesQuatreDirections, .pas = pasCadre, .avance = avanceDansCadre, .prepareSupport = supportCadre,
     .projette = projetteDansCadre, .place = placeDansCadre, .admet = admetDeuxBornes, .tire = tireDansCadre},
    /* entierDansIntervalle */
    {.premierReel = 4, .nbReels = 1, .reelEcrit = 1, .pasEntier = true, .aleatoire = true, .pilote = true,
     .intervalle = true, .fleches = flechesMonteeDescente, .pas = pasReel5Entier, .avance = avanceEntierIntervalle,
     .place = placeDansIntervalle, .tirable = entierTirable, .tire = tireEntierIntervalle},
    /* reelDansIntervalle */
    {.premierReel = 4, .nbReels = 1, .reelEcrit = 1, .aleatoire = true, .pilote = true, .intervalle = true,
     .pasParDefaut = "0.1", .fleches = flechesMonteeDescente, .pas = pasReelIntervalle, .avance = avanceReelIntervalle,
     .place = placeDansIntervalle, .tire = tireReel4},
    /* reel */
    {.premierReel = 1, .nbReels = 1, .reelEcrit = 1, .pasParDefaut = "0.1", .fleches = flechesMonteeDescente,
     .pas = pasReel, .avance = avanceReel1, .place = placeReel},
    /* entier */
    {.premierReel = 1, .nbReels = 1, .reelEcrit = 1, .pasEntier = true, .fleches = flechesMonteeDescente,
     .pas = pasEntierLibre, .avance = avanceReel1, .place = placeEntier, .admet = admetEntier},
};
// This checks the number of rows, not their order: a row put in the wrong place still compiles,
// and gives a kind the functions of another.
static_assert(std::size(objetsLibres) == nombreGenresLibres, "one row per kind of free object");

}  // namespace

const TobjetLibre& objetLibreDeGenre(TgenreLibre genre) {
    const auto i = static_cast<std::size_t>(genre);
    // A value beyond the table falls back on the first row, so the caller gets a valid reference
    // for any genre.
    return objetsLibres[i < std::size(objetsLibres) ? i : 0];
}

const TobjetLibre& objetLibreDeCode(std::uint16_t code) { return objetLibreDeGenre(genreLibre(code)); }

}  // namespace vr
