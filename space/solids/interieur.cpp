/*
 * Decides whether a point lies in a solid, cuts a segment to its part inside, and computes areas
 * and volumes. The cutting routines write the segment as a + t (b - a), narrow the range of t from
 * [0, 1] one boundary after another, and move the ends only once a part is known to remain.
 * Spheres, discs and the cross-sections of cylinders and cones share one ball quadratic. The
 * functions taking an object number look up its solid and pick the routine by kind before casting.
 */
#include "space/solids/interieur.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "space/foundation/objets.h"
#include "space/solids/polyedres.h"
#include "space/solids/points3.h"

namespace kr {
namespace {

using points3::tolerance;
using points3::moins;
using points3::plus;
using points3::fois;
using points3::scalaire;
using points3::valeur;

// The planes that bound a polyhedron, or a polygon with its two faces and its side planes.
int nombrePlans(const TsolidePolyedre& p) { return p.polygone ? 2 + p.nombreAretes : p.nombreFaces; }

// The part [t1, t2] of a + t d inside the ball; false when the segment misses it.
bool segmentDansBoule(const Tpoint3& centre, double rayon, Tpoint3& a, Tpoint3& b) {
    // Solves |a + t d - centre|² = rayon², with ed as half the linear coefficient. For radius 5
    // about the origin, a at x = -10 and b at x = 10: ed = -200, dd = 400, disc = 10000, so t1 =
    // 0.25, t2 = 0.75 and the ends move to -5 and 5.
    const Tpoint3 d = moins(b, a), e = moins(a, centre);
    const double ed = scalaire(e, d), dd = scalaire(d, d);
    const double disc = ed * ed - (scalaire(e, e) - rayon * rayon) * dd;
    // Besides misses and near tangents this rejects a segment of zero length, whose dd and disc
    // are both 0, so the divisions by dd below never meet a zero. Such a segment fails even when
    // its point is inside the ball.
    if (disc < 1e-4) return false;
    double t1 = (-ed - std::sqrt(disc)) / dd, t2 = (std::sqrt(disc) - ed) / dd;
    if (!(t2 > 0) || t1 >= 1) return false;
    t1 = std::max(t1, 0.0);
    t2 = std::min(t2, 1.0);
    const Tpoint3 depart = a;
    if (t2 < 1) b = plus(depart, fois(t2, d));
    if (t1 > 0) a = plus(depart, fois(t1, d));
    return true;
}

}  // namespace

// ---- Polyhedra and polygons --------------------------------------------------------------------

bool pointDansPolyedre(const TsolidePolyedre& p, const Tpoint3& x) {
    // A plane's value is positive on its outer side, so one plane exceeded by more than the
    // tolerance is enough to put the point outside; a point on a face counts as inside.
    for (int k = 0; k < nombrePlans(p); ++k)
        if (valeur(p.faces[static_cast<std::size_t>(k)].plan, x) > tolerance) return false;
    return true;
}

void restreintSegmentAPolyedre(const TsolidePolyedre& p, Tpoint3& a, bool& echec, Tpoint3& b) {
    echec = true;
    // tmin is the last entry into a half-space and tmax the first exit. Between the planes x = 0
    // and x = 10, a segment from x = -5 to x = 15 enters at t = 0.25 and leaves at t = 0.75.
    double tmin = 0, tmax = 1;
    const Tpoint3 d = moins(b, a);
    for (int k = 0; k < nombrePlans(p); ++k) {
        const Tplan& plan = p.faces[static_cast<std::size_t>(k)].plan;
        // Change of the plane's value from a to b; the plane's constant cancels out because d is a
        // difference of two points.
        const double v = plan[0] * d[0] + plan[1] * d[1] + plan[2] * d[2];
        const double o = valeur(plan, a);
        // Parallel to the plane, the segment is wholly on one side: outside ends the search,
        // inside leaves the range alone. This also keeps v from dividing by nearly zero.
        if (std::fabs(v) < tolerance) {
            if (o >= 1e-4) return;
            continue;
        }
        const double t = -o / v;
        // A growing value means the segment goes out through this plane, a falling one that it
        // comes in. An exit before tmin or an entry after tmax leaves nothing.
        if (v > 0) {
            if (t < tmin) return;
            tmax = std::min(tmax, t);
        } else if (t >= tmin) {
            if (t > tmax) return;
            tmin = t;
        }
    }
    echec = false;
    const Tpoint3 depart = a;
    b = plus(depart, fois(tmax, d));
    a = plus(depart, fois(tmin, d));
}

// ---- Discs and spheres -------------------------------------------------------------------------

bool pointDansDisque(const TsolideDisque& d, const Tpoint3& x) {
    return std::fabs(scalaire(d.normale, x) + d.constante) < tolerance &&
           std::sqrt(scalaire(moins(x, d.centre), moins(x, d.centre))) < d.rayon + tolerance;
}

void restreintSegmentADisque(const TsolideDisque& d, Tpoint3& a, bool& echec, Tpoint3& b) {
    echec = true;
    // Both ends must lie in the disc's plane: a segment that merely crosses the plane fails, even
    // if it pierces the disc. Within the plane, the ball of the same centre and radius cuts the
    // same chord as the disc.
    if (std::fabs(scalaire(d.normale, a) + d.constante) > tolerance ||
        std::fabs(scalaire(d.normale, b) + d.constante) > tolerance)
        return;
    echec = !segmentDansBoule(d.centre, d.rayon, a, b);
}

double aireDisque(const TsolideDisque& d) { return std::numbers::pi * d.rayon * d.rayon; }

bool pointDansSphere(const TsolideSphere& s, const Tpoint3& x) {
    return std::sqrt(scalaire(moins(x, s.centre), moins(x, s.centre))) < s.rayon + tolerance;
}

void restreintSegmentASphere(const TsolideSphere& s, Tpoint3& a, bool& echec, Tpoint3& b) {
    echec = !segmentDansBoule(s.centre, s.rayon, a, b);
}

double aireSphere(const TsolideSphere& s) { return 4 * std::numbers::pi * s.rayon * s.rayon; }
double volumeSphere(const TsolideSphere& s) { return 4 * std::numbers::pi * s.rayon * s.rayon * s.rayon / 3; }

// ---- Cylinders, cones and frustums -------------------------------------------------------------

bool pointDansRevolution(const TsolideRevolution& r, const Tpoint3& x) {
    // Position along the axis: 0 at the base centred on c1, -hauteur at the other base.
    const double t = scalaire(r.axe, x) + r.constanteAxe;
    if (t > tolerance || t < -r.hauteur - tolerance) return false;
    const Tpoint3 e = moins(x, r.c1);
    // Squared distance to the axis by Pythagoras, which holds only while axe has unit length.
    const double travers = scalaire(e, e) - t * t;
    if (r.cylindre) return travers < (r.rayon1 + tolerance) * (r.rayon1 + tolerance);
    // The radius shrinks linearly from rayon1 at c1 to 0 at the apex, longueur away: with longueur
    // 10 and t = -5, k is about one half. The excess over 1 is the margin for points on the
    // surface.
    const double k = t / r.longueur + 1.000001;
    return travers < k * k * r.rayon1Carre;
}

void restreintSegmentARevolution(const TsolideRevolution& r, Tpoint3& a, bool& echec, Tpoint3& b) {
    echec = true;
    const Tpoint3 d = moins(b, a);
    const double alpha = scalaire(r.axe, a) + r.constanteAxe;
    const double beta = scalaire(r.axe, d);
    const double h = r.hauteur, L = r.longueur;
    if (std::fabs(beta) < tolerance) {
        // Across the axis: the circle of the cross-section at alpha.
        if (alpha > tolerance || alpha < -h - tolerance) return;
        const double rho = r.cylindre ? r.rayon1 : (alpha / L + 1) * r.rayon1;
        const Tpoint3 centre = plus(r.c1, fois(alpha, r.axe));
        echec = !segmentDansBoule(centre, rho, a, b);
        return;
    }
    double lo = 0, hi = 1;
    // Parameters where the segment meets the planes of the two bases. With h = 10, alpha = -15 and
    // beta = 20, th = 0.25 and t0 = 0.75; the sign of beta tells which one is the entry.
    const double t0 = -alpha / beta, th = -(alpha + h) / beta;
    if (beta > 0) {
        if (t0 < 0) return;
        hi = std::min(t0, 1.0);
        if (th > hi) return;
        lo = std::max(lo, th);
    } else {
        if (t0 > 1) return;
        lo = std::max(t0, 0.0);
        if (th < lo) return;
        hi = std::min(hi, th);
    }
    if (r.cylindre) {
        const double p0 = scalaire(r.u, a) + r.constanteU, q0 = scalaire(r.w, a) + r.constanteW;
        const double pd = scalaire(r.u, d), qd = scalaire(r.w, d);
        const double I = pd * pd + qd * qd;
        // Parallel to the axis the distance to it is constant, so one test settles the whole
        // segment and the range left by the bases stands.
        if (I < 1e-10) {
            if (p0 * p0 + q0 * q0 > (r.rayon1 + tolerance) * (r.rayon1 + tolerance)) return;
        } else {
            const double m = p0 * pd + q0 * qd;
            const double disc = m * m - I * (p0 * p0 + q0 * q0 - r.rayon1Carre);
            if (disc < 1e-10) return;
            const double t1 = (-m - std::sqrt(disc)) / I, t2 = (std::sqrt(disc) - m) / I;
            if (t1 > hi || t2 < lo) return;
            lo = std::max(lo, t1);
            hi = std::min(hi, t2);
        }
    } else {
        // Inside the cone: kappa |Y|^2 - (a . Y)^2 <= 0 with Y measured from the apex.
        const double kappa = r.cosinusDemiAngleCarre;
        const Tpoint3 y0 = moins(a, r.sommet);
        const double dd = scalaire(d, d), Z = scalaire(y0, y0), X = scalaire(y0, d);
        // Signed distance from the apex along the axis, the value of a . Y at the start of the
        // segment.
        const double axial = alpha + L;
        // Sign of the t² coefficient: negative when the segment is closer to the axis direction
        // than the cone's generators are, zero when it makes the same angle as they do.
        const double c = kappa - beta * beta / dd;
        // On a line through the apex the quadratic has a double root and keeps one sign, so c
        // alone decides. The first test also prevents a division by zero when a is the apex.
        if (std::sqrt(Z) < tolerance || 1 - std::fabs(X) / (std::sqrt(Z) * std::sqrt(dd)) < 1e-8) {
            if (!(c < 1e-5)) return;
        } else {
            const double Xp = (kappa * X - beta * axial) / dd, Zp = (kappa * Z - axial * axial) / dd;
            if (std::fabs(c) < 1e-5) {
                // With no t² term a single crossing remains; it is an entry when the segment moves
                // away from the apex, an exit otherwise.
                const double t = -Zp / (2 * Xp);
                if (beta > 0) {
                    if (t > hi) return;
                    lo = std::max(lo, t);
                } else {
                    if (t < lo) return;
                    hi = std::min(hi, t);
                }
            } else {
                // Xp and Zp are per squared length: the tangency margin is taken per unit of
                // length, or a long segment close to the axis would count as tangent.
                const double disc = Xp * Xp - c * Zp;
                if (disc * dd < 1e-8) return;
                const double t1 = (-Xp - std::sqrt(disc)) / c, t2 = (std::sqrt(disc) - Xp) / c;
                if (c > 0) {
                    if (t1 > hi || t2 < lo) return;
                    lo = std::max(lo, t1);
                    hi = std::min(hi, t2);
                } else if (beta > 0) {
                    if (t1 > hi) return;
                    lo = std::max(lo, t1);
                } else {
                    if (t2 < lo) return;
                    hi = std::min(hi, t2);
                }
            }
        }
    }
    echec = false;
    const Tpoint3 depart = a;
    b = plus(depart, fois(hi, d));
    a = plus(depart, fois(lo, d));
}

double aireRevolution(const TsolideRevolution& r) {
    const double r1 = r.rayon1, h = r.hauteur;
    if (r.cylindre) return 2 * std::numbers::pi * r1 * (r1 + h);
    const double r2 = r.cone ? 0 : r.rayon2;
    // Slant height. For r1 = 6, r2 = 3 and h = 4 it is 5, and the total area is 90 pi.
    const double cote = std::sqrt(h * h + (r1 - r2) * (r1 - r2));
    return std::numbers::pi * (r1 * r1 + r2 * r2 + (r1 + r2) * cote);
}

double volumeRevolution(const TsolideRevolution& r) {
    if (r.cylindre) return std::numbers::pi * r.rayon1Carre * r.hauteur;
    if (r.cone) return std::numbers::pi * r.longueur * r.rayon1Carre / 3;
    // The full cone less the tip beyond the small base: radii 6 and 3 at 8 and 4 from the apex
    // give (288 - 36) pi / 3 = 84 pi.
    return std::numbers::pi * (r.longueur * r.rayon1Carre - r.distancePetiteBase * r.rayon2Carre) / 3;
}

// ---- Dispatch by kind --------------------------------------------------------------------------

bool pointDansSolide(const TfigureKorimble& f, int objet, double x, double y, double z) {
    const Tsolide* s = solideObjet(f, objet);
    if (!s) return true;
    const Tpoint3 p{x, y, z};
    switch (s->genre) {
    case solidePolyedre: return pointDansPolyedre(static_cast<const TsolidePolyedre&>(*s), p);
    case solideSphere: return pointDansSphere(static_cast<const TsolideSphere&>(*s), p);
    case solideDisque: return pointDansDisque(static_cast<const TsolideDisque&>(*s), p);
    case solideRevolution: return pointDansRevolution(static_cast<const TsolideRevolution&>(*s), p);
    default: return true;
    }
}

void restreintSegmentASolide(const TfigureKorimble& f, int objet, Tpoint3& a, bool& echec, Tpoint3& b) {
    // Cleared first, so that an object without a solid, or of a kind not listed here, leaves the
    // segment whole and reports success.
    echec = false;
    const Tsolide* s = solideObjet(f, objet);
    if (!s) return;
    switch (s->genre) {
    case solidePolyedre: return restreintSegmentAPolyedre(static_cast<const TsolidePolyedre&>(*s), a, echec, b);
    case solideSphere: return restreintSegmentASphere(static_cast<const TsolideSphere&>(*s), a, echec, b);
    case solideDisque: return restreintSegmentADisque(static_cast<const TsolideDisque&>(*s), a, echec, b);
    case solideRevolution: return restreintSegmentARevolution(static_cast<const TsolideRevolution&>(*s), a, echec, b);
    default: return;
    }
}

double aireSolide(const TfigureKorimble& f, int objet) {
    const Tsolide* s = solideObjet(f, objet);
    if (!s) return 0;
    switch (s->genre) {
    case solidePolyedre: return airePolyedre(static_cast<const TsolidePolyedre&>(*s));
    case solideSphere: return aireSphere(static_cast<const TsolideSphere&>(*s));
    case solideDisque: return aireDisque(static_cast<const TsolideDisque&>(*s));
    case solidePatron: {
        // A net takes its area from its first antecedent; the kind is checked because the static
        // cast would not detect another solid.
        const Tsolide* source = solideObjet(f, antecedentObjet(f, objet, 1));
        return source && source->genre == solidePolyedre ? airePolyedre(static_cast<const TsolidePolyedre&>(*source)) : 0;
    }
    case solideRevolution: return aireRevolution(static_cast<const TsolideRevolution&>(*s));
    default: return 0;
    }
}

double volumeSolide(const TfigureKorimble& f, int objet) {
    const Tsolide* s = solideObjet(f, objet);
    if (!s) return 0;
    switch (s->genre) {
    case solidePolyedre: return volumePolyedre(static_cast<const TsolidePolyedre&>(*s));
    case solideSphere: return volumeSphere(static_cast<const TsolideSphere&>(*s));
    case solideRevolution: return volumeRevolution(static_cast<const TsolideRevolution&>(*s));
    default: return 0;
    }
}

}  // namespace kr
