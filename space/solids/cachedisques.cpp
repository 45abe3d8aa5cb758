/*
 * Decides what discs, spheres and nets hide in the current view, and marks the vertices of a
 * sphere's hatching as seen or hidden. For each kind, a preparation step stores the planes,
 * centres and squared radii drawn from the view direction and the integer scale; the point and
 * segment tests read them, so it must run again when either changes. The value of a surface's
 * plane grows towards the viewer, and hiding needs a place behind the surface whose image along
 * the view falls inside the outline. A segment test narrows an interval [ta, tb] and hands what is
 * left to ajouteIntervalleCache.
 */
#include "space/solids/cache.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "space/foundation/objets.h"
#include "space/foundation/vecteurs.h"
#include "space/solids/points3.h"

namespace kr {
namespace {

using points3::reel;
using points3::moins;
using points3::fois;
using points3::scalaire;
using points3::valeur;
Tpoint3 normale(const Tplan& q) { return {q[0], q[1], q[2]}; }

// The unit normal of the plane through v1 v2 along the view direction, null for a side seen
// end-on.
Tpoint3 normaleDeProfil(const Tpoint3& v1, const Tpoint3& v2, const Tpoint3& vue) {
    const Tpoint3 c = moins(v2, v1);
    Tpoint3 n{};
    produitVectoriel(n[0], n[1], n[2], c[0], c[1], c[2], vue[0], vue[1], vue[2]);
    if (!normaliseVecteurNonNul(n[0], n[1], n[2])) return {};
    return n;
}

// ---- Nets --------------------------------------------------------------------------------------

// Margins of a net's planes, in integer units.
constexpr double seuilPointPatron = -1;    // a point is hidden at this value of every plane or below
constexpr double seuilSegmentPatron = -2;  // a plane a segment runs along hides it from this value down
// A point 1 unit past a side still counts as covered, since 1 - 2 = -1 meets the point margin. Two
// faces sharing a side therefore overlap there instead of leaving a visible slit along the fold.
constexpr double debordCotePatron = 2;     // how far an open net's face reaches past its sides

Tpoint3 sommetPatron(const TsolidePatron& p, int sommet) { return p.sommets.at(static_cast<std::size_t>(sommet - 1)); }
// False for a face number the net does not have.
bool faceDeFace(const TsolidePatron& p, int face) {
    return face >= 1 && face <= p.nombreFaces && p.faces[static_cast<std::size_t>(face - 1)].deFace != 0;
}

// When the record is full the plane is refused and nothing changes. The constant is stored in
// world units; prepareVuePatron scales all of them at its end.
bool ajoutePlan(TsolidePatron& p, const Tplan& q) {
    if (p.nombrePlansCachants >= capacitePlansCachantsPatron) return false;
    p.plansCachants[p.nombrePlansCachants++] = q;
    return true;
}

// The planes of a face of an open net: its own, then one per side. Empty for a face seen
// edge-on or one the record could not hold.
std::span<const Tplan> plansFace(const TsolidePatron& p, const TfacePatron& face) {
    // A face that did not fit has its range running past nombrePlansCachants, which is how it is
    // recognised here.
    const std::size_t premier = face.premierPlanCachant, nombre = face.nombreCotes + 1u;
    if (face.deChant || premier + nombre > p.nombrePlansCachants) return {};
    return std::span<const Tplan>(p.plansCachants).subspan(premier, nombre);
}

// The hidden region is the common inner side of the faces turned to the viewer and of the planes
// raised along the outline. A cube seen from a corner gives 3 faces and 6 outline edges, so 9
// planes.
void prepareVuePatronFerme(TsolidePatron& p, const Tpoint3& vue) {
    for (int k = 0; k < p.nombreFaces; ++k)
        if (p.faces[static_cast<std::size_t>(k)].deFace) ajoutePlan(p, p.faces[static_cast<std::size_t>(k)].plan);
    for (int k = 0; k < p.nombreAretes; ++k) {
        const TaretePolyedre& a = p.aretes[static_cast<std::size_t>(k)];
        // An edge is on the outline when just one of its two faces is turned to the viewer. A
        // missing neighbour counts as not turned, so a front face's free edge is on the outline
        // too.
        if (faceDeFace(p, a.premiereFace) == faceDeFace(p, a.secondeFace)) continue;
        Tplan q{};
        if (!planSilhouette(sommetPatron(p, a.premierSommet), sommetPatron(p, a.secondSommet), vue, p.centre, q))
            continue;
        if (!ajoutePlan(p, q)) {
            // Every view fits the record; a net that does not hides nothing rather than too much.
            p.nombrePlansCachants = 0;
            return;
        }
    }
}

// Each face gets its own run of planes, its plane first and its sides after, because an open net
// has no single inner side: a place is hidden as soon as one face covers it.
void prepareVuePatronOuvert(TsolidePatron& p, const Tpoint3& vue, double echelle) {
    if (p.aPlat && p.faces[0].deChant) return;
    for (int k = 0; k < p.nombreFaces; ++k) {
        TfacePatron& face = p.faces[static_cast<std::size_t>(k)];
        if (face.deChant) continue;
        // A face seen from behind has its plane reversed, so that negative values still mean
        // farther from the viewer than the face.
        const double signe = face.deFace ? 1 : -1;
        face.premierPlanCachant = p.nombrePlansCachants;
        bool tient =
            ajoutePlan(p, {signe * face.plan[0], signe * face.plan[1], signe * face.plan[2], signe * face.plan[3]});
        for (int c = 0; tient && c < face.nombreCotes; ++c) {
            // Side c joins entries c and c + 1, so the face's vertex list must hold nombreCotes +
            // 1 entries.
            const Tpoint3 v1 = sommetPatron(p, face.sommets.at(static_cast<std::size_t>(c)));
            const Tpoint3 v2 = sommetPatron(p, face.sommets.at(static_cast<std::size_t>(c) + 1));
            // The outer side of the edge comes from the order of the vertices around the face, not
            // from a centre; signe reverses it along with the plane.
            const Tpoint3 n = fois(signe, normaleDeProfil(v1, v2, vue));
            // The overhang is divided by the scale because the whole constant is multiplied by it
            // later, which brings it back to 2 integer units.
            tient = ajoutePlan(p, {n[0], n[1], n[2], -scalaire(n, v1) - debordCotePatron / echelle});
        }
        if (!tient) {
            // The record is full: this face, and those after it, hide nothing.
            p.nombrePlansCachants = face.premierPlanCachant;
            return;
        }
    }
}

}  // namespace

bool planSilhouette(const Tpoint3& v1, const Tpoint3& v2, const Tpoint3& vue, const Tpoint3& centre, Tplan& plan) {
    const Tpoint3 n = normaleDeProfil(v2, v1, vue);
    if (scalaire(n, n) == 0) return false;
    plan = {n[0], n[1], n[2], -scalaire(n, v1)};
    // The order of the edge's ends says nothing about which side is inside, so the centre settles
    // the sign. The constant remains in world units for the caller to scale.
    if (valeur(plan, centre) > 0)
        for (double& c : plan) c = -c;
    return true;
}

// Starts from the whole segment whatever ta and tb held, and lets each plane cut it. They may
// already be narrowed when the answer is false, so they mean something just when it is true. An
// empty span would answer true with [0, 1], hence the callers' checks for it.
bool intervalleSousPlans(std::span<const Tplan> plans, const TdecoupageSegment& s, double seuil, double& ta,
                         double& tb) {
    ta = 0;
    tb = 1;
    for (const Tplan& q : plans) {
        const double a = scalaire(normale(q), s.d), b = valeur(q, s.p0);
        // a is the change of the plane's value over the whole segment, b its value at P0. A change
        // below 10 units counts as running along the plane, which also keeps the division away
        // from zero.
        if (std::fabs(a) >= 10) {
            const double t = -b / a;
            // A rising value is inside before the crossing, a falling one after it. With b = 50
            // and a = -100 the crossing is at t = 0.5, so ta becomes 0.5 and the first half stays
            // visible.
            if (a > 0) {
                if (t < ta) return false;
                tb = std::min(tb, t);
            } else if (t >= ta) {
                if (t > tb) return false;
                ta = t;
            }
        } else if (b >= seuil) {
            return false;
        }
    }
    return true;
}

// ---- Discs -------------------------------------------------------------------------------------

void prepareVueDisque(TsolideDisque& d, const TfigureKorimble& f) {
    const Tpoint3& vue = f.directionVue;
    const double c = scalaire(vue, d.normale);
    // Nearly edge-on, the division by the cosine below would blow up. The tests look at this flag
    // first, so the fields left unset in that case are not read.
    d.cache = std::fabs(c) > 1e-4;
    if (!d.cache) return;  // seen edge-on
    const double signe = c > 0 ? 1 : -1, s = f.echelleEntiere;
    d.normaleVersObservateur = fois(signe, d.normale);
    d.constanteVersObservateur = signe * d.constante * s;
    d.cosinusVue = signe * c;
    // Moving by this vector along the view changes the value of the disc's plane by exactly 1, so
    // subtracting v times it brings a point of value v onto the plane.
    d.vueSurCosinus = fois(1 / d.cosinusVue, vue);
    d.rayonEchelleCarre = d.rayon * s * d.rayon * s;
    d.centreEchelle = fois(s, d.centre);
}

bool pointCacheDisque(const TsolideDisque& d, const TpointEntier& x) {
    if (!d.cache) return false;
    const Tpoint3 p = reel(x);
    const double v = scalaire(d.normaleVersObservateur, p) + d.constanteVersObservateur;
    // A point on the disc, in front of it or less than one unit behind is not hidden, so the disc
    // does not hide its own drawing.
    if (v > -1) return false;
    // Carried along the view direction onto the disc's plane.
    const Tpoint3 e = moins(moins(p, fois(v, d.vueSurCosinus)), d.centreEchelle);
    return scalaire(e, e) < d.rayonEchelleCarre;
}

void intervalleCacheDisque(const TsolideDisque& d, TdecoupageSegment& s) {
    if (!d.cache) return;
    double ta = 0, tb = 1;
    // The part behind the disc's plane.
    const double a = scalaire(d.normaleVersObservateur, s.d),
                 b = scalaire(d.normaleVersObservateur, s.p0) + d.constanteVersObservateur;
    // With b = -30 and a = 40 the segment comes through the plane at t = 0.75 and is behind it on
    // [0, 0.75].
    if (std::fabs(a) >= 1) {
        const double t = -b / a;
        if (a > 0) {
            if (t < 0) return;
            if (t < 1) tb = t;
        } else if (t > 0) {
            if (t > 1) return;
            ta = t;
        }
    } else if (b >= -1) {
        return;
    }
    // Of it, the part whose image along the view direction falls in the disc.
    const Tpoint3 dPlan = moins(s.d, fois(a, d.vueSurCosinus));
    const Tpoint3 e = moins(moins(s.p0, fois(b, d.vueSurCosinus)), d.centreEchelle);
    // The image at t is e + t dPlan, inside the disc where q t^2 + 2 p t + dehors is negative. For
    // a radius of 100, e = (-200, 0) and dPlan = (400, 0), this gives p = -80000, q = 160000 and
    // dehors = 30000, hence disc = 1.6e9 and the roots 0.25 and 0.75.
    const double p = scalaire(e, dPlan), q = scalaire(dPlan, dPlan), dehors = scalaire(e, e) - d.rayonEchelleCarre;
    if (q < 1) {
        // Seen end-on, the segment is a point on the screen, hidden when the disc covers it.
        if (dehors < 0) ajouteIntervalleCache(s, ta, tb);
        return;
    }
    const double disc = p * p - dehors * q;
    // The image misses the disc or barely touches its rim.
    if (disc < 1) return;
    const double t1 = (-p - std::sqrt(disc)) / q;
    if (t1 >= tb) return;
    ta = std::max(ta, t1);
    const double t2 = (std::sqrt(disc) - p) / q;
    // Compared with the ta just raised, so this also drops a crossing of the disc that ends before
    // the segment passes behind its plane.
    if (t2 <= ta) return;
    tb = std::min(tb, t2);
    ajouteIntervalleCache(s, ta, tb);
}

// ---- Spheres -----------------------------------------------------------------------------------

void prepareVueSphere(TsolideSphere& sp, const TfigureKorimble& f) {
    const double s = f.echelleEntiere;
    sp.directionVue = f.directionVue;
    sp.constantePlanCentre = -scalaire(sp.centre, sp.directionVue) * s;
    sp.rayonEchelleCarre = sp.rayon * s * sp.rayon * s;
    sp.centreEchelle = fois(s, sp.centre);
    sp.rayonMoinsUn = sp.rayon * s - 1;
    sp.rayonMoinsUnCarre = sp.rayonMoinsUn * sp.rayonMoinsUn;
    Tpoint3& u = sp.orthogonal;
    vecteurUnitaireOrthogonal(u[0], u[1], u[2], sp.directionVue[0], sp.directionVue[1], sp.directionVue[2]);
    // Needs centreEchelle, set above. The view direction, u and w form a frame at the centre: two
    // coordinates across the screen and one of depth.
    sp.constanteOrthogonal = -scalaire(u, sp.centreEchelle);
    Tpoint3& w = sp.produitVueOrthogonal;
    produitVectoriel(w[0], w[1], w[2], sp.directionVue[0], sp.directionVue[1], sp.directionVue[2], u[0], u[1], u[2]);
    sp.constanteProduit = -scalaire(w, sp.centreEchelle);
}

double valeurPlanVueSphere(const TsolideSphere& sp, const TpointEntier& x) {
    return scalaire(sp.directionVue, reel(x)) + sp.constantePlanCentre;
}

// g and m place the point on the screen relative to the centre, profondeur in depth, positive
// towards the viewer.
bool pointCacheSphere(const TsolideSphere& sp, const TpointEntier& x) {
    const Tpoint3 p = reel(x);
    const double g = std::fabs(scalaire(sp.orthogonal, p) + sp.constanteOrthogonal);
    const double m = std::fabs(scalaire(sp.produitVueOrthogonal, p) + sp.constanteProduit);
    const double profondeur = scalaire(sp.directionVue, p) + sp.constantePlanCentre;
    const double r = sp.rayonMoinsUn;
    // The comparison of g with r also covers a radius below one unit: r is then negative and every
    // point is refused, whereas its square alone would let some through.
    if (g > r || m > r || profondeur > r || g * g + m * m > sp.rayonMoinsUnCarre) return false;
    // Within the outline, a point behind the centre is hidden; one nearer is hidden when inside
    // the ball. With r = 99 and g = 60, m = 0, depth 50 gives 6100 < 9801, hidden, while depth 90
    // gives 11700, visible in front.
    return profondeur < -1 || g * g + m * m + profondeur * profondeur < sp.rayonMoinsUnCarre;
}

void intervalleCacheSphere(const TsolideSphere& sp, TdecoupageSegment& s) {
    const double a = scalaire(sp.directionVue, s.d), dd = scalaire(s.d, s.d);
    const double q = dd - a * a;  // D's squared length on the screen plane
    const Tpoint3 e = moins(s.p0, sp.centreEchelle);
    const double b = scalaire(e, sp.directionVue), h = scalaire(e, e) - sp.rayonEchelleCarre, l = scalaire(e, s.d);
    double ta = 0, tb = 1;
    if (q < 1) {
        // Seen end-on, the segment is a point on the screen: inside the outline, it is hidden from
        // where it meets the sphere's near side on, away from the viewer.
        if (h - b * b >= 0 || dd <= 0) return;
        const double disc3 = l * l - dd * h;
        if (disc3 < 1) return;
        // Going away from the viewer, the segment is hidden from its first meeting with the
        // sphere; coming nearer, until its last.
        if (a < 0)
            ta = (-l - std::sqrt(disc3)) / dd;
        else
            tb = (std::sqrt(disc3) - l) / dd;
    } else {
        // t1, t2 bound the part of the segment inside the sphere's outline.
        const double o = l - a * b, disc = o * o - (h - b * b) * q;
        if (disc < 1) return;
        const double t1 = (-o - std::sqrt(disc)) / q;
        if (t1 >= 1) return;
        const double t2 = (std::sqrt(disc) - o) / q;
        if (t2 <= 0) return;
        // Where the segment crosses the outline in front of the centre, hiding starts or ends at
        // the surface instead. For a radius of 100, a segment parallel to the screen from -200 to
        // 200 through the axis crosses the outline at 0.25 and 0.75; at depth 60 it is hidden from
        // 0.3 to 0.7, at depth -60 from 0.25 to 0.75.
        const bool entreeDevant = t1 * a + b > 1, sortieDevant = t2 * a + b > 1;
        if (entreeDevant || sortieDevant) {
            const double disc3 = l * l - dd * h;
            if (disc3 < 1) return;  // passes in front of the sphere
            ta = entreeDevant ? (-l - std::sqrt(disc3)) / dd : t1;
            tb = sortieDevant ? (std::sqrt(disc3) - l) / dd : t2;
        } else {
            ta = t1;
            tb = t2;
        }
    }
    ta = std::max(ta, 0.0);
    tb = std::min(tb, 1.0);
    if (ta < tb) ajouteIntervalleCache(s, ta, tb);
}

// ---- Nets --------------------------------------------------------------------------------------

void prepareVuePatron(TsolidePatron& p, const TfigureKorimble& f) {
    const Tpoint3& vue = f.directionVue;
    // Without this reset the planes of the previous view would pile up. The steps below depend on
    // their order: face flags, then edge flags and planes that read them, then the scaling.
    p.nombrePlansCachants = 0;
    for (int k = 0; k < p.nombreFaces; ++k) {
        TfacePatron& face = p.faces[static_cast<std::size_t>(k)];
        const double c = scalaire(vue, normale(face.plan));
        face.deFace = c > 1e-4;
        face.deChant = std::fabs(c) <= 1e-4;
    }
    for (int k = 0; k < p.nombreAretes; ++k) {
        TaretePolyedre& a = p.aretes[static_cast<std::size_t>(k)];
        a.deFace = faceDeFace(p, a.premiereFace) || faceDeFace(p, a.secondeFace);
    }
    if (p.ferme)
        prepareVuePatronFerme(p, vue);
    else
        prepareVuePatronOuvert(p, vue, f.echelleEntiere);
    for (int k = 0; k < p.nombrePlansCachants; ++k) p.plansCachants[static_cast<std::size_t>(k)][3] *= f.echelleEntiere;
}

bool pointCachePatron(const TsolidePatron& p, const TpointEntier& x) {
    // The test that every plane has the point behind it holds for an empty list, so a net without
    // planes would hide everything.
    if (p.nombrePlansCachants == 0) return false;
    const Tpoint3 point = reel(x);
    const auto derriere = [&](std::span<const Tplan> plans) {
        return std::ranges::all_of(plans, [&](const Tplan& q) { return valeur(q, point) <= seuilPointPatron; });
    };
    if (p.ferme) return derriere(std::span<const Tplan>(p.plansCachants).first(p.nombrePlansCachants));
    for (int k = 0; k < p.nombreFaces; ++k) {
        const std::span<const Tplan> plans = plansFace(p, p.faces[static_cast<std::size_t>(k)]);
        if (!plans.empty() && derriere(plans)) return true;
    }
    return false;
}

void intervalleCachePatron(const TsolidePatron& p, TdecoupageSegment& s) {
    if (p.nombrePlansCachants == 0) return;
    double ta = 0, tb = 1;
    if (p.ferme) {
        if (intervalleSousPlans(std::span<const Tplan>(p.plansCachants).first(p.nombrePlansCachants), s,
                                seuilSegmentPatron, ta, tb))
            ajouteIntervalleCache(s, ta, tb);
        return;
    }
    // Each face hides on its own: one net may hide several parts of a segment.
    for (int k = 0; k < p.nombreFaces; ++k) {
        const std::span<const Tplan> plans = plansFace(p, p.faces[static_cast<std::size_t>(k)]);
        if (!plans.empty() && intervalleSousPlans(plans, s, seuilSegmentPatron, ta, tb))
            ajouteIntervalleCache(s, ta, tb);
    }
}

// ---- The hatching of a sphere ------------------------------------------------------------------

void sommetEcranCache(const TfigureKorimble& f, TsommetEcran& v, const TpointEntier& x, bool nouveauTrait, bool cache) {
    const auto ecran = [&](const std::array<double, 3>& ligne, double decalage) {
        return x[0] * ligne[0] + x[1] * ligne[1] + x[2] * ligne[2] + decalage;
    };
    fixeSommetEcran(v, ecran(f.ligneEcranX, f.decalageX), ecran(f.ligneEcranY, f.decalageY), nouveauTrait);
    marqueSommetCache(v, cache);
}

void morceauxCachesSphere(const TfigureKorimble& f, int objet, TdessinSphere& d) {
    const TpreDessin* pre = preDessinObjet(f, objet);
    const Tsolide* solide = solideObjet(f, objet);
    if (!pre || pre->genre != genrePreDessinSphere || !solide || solide->genre != solideSphere) return;
    const TparallelesSphere* paralleles = commePreDessin<TpreDessinSphere>(*pre).paralleles;
    if (!paralleles) return;
    // Its own view plane, whether it hides in this view or not.
    TsolideSphere sphere = static_cast<const TsolideSphere&>(*solide);
    // Works on a copy, since the preparation writes into the solid and the figure is constant
    // here.
    prepareVueSphere(sphere, f);
    // The sphere leaves itself out of the point tests; its own far half is dropped by the plane
    // through the centre below.
    const int soi = positionSolideCachant(f, objet);
    if (!d.reseau) d.reseau = new TreseauEcran{};
    TreseauEcran& reseau = *d.reseau;
    reseau.nombre = 0;
    const int l = std::min<int>(paralleles->l, nombreMaxParalleles);
    for (int i = -l; i <= l; ++i) {
        const TcercleParallele& cercle = paralleles->parallele(i);
        bool coupe = true;  // the point before is hidden or not written
        for (int k = 0; k < std::min<int>(cercle.nombre, capacitePointsParallele); ++k) {
            const TpointPreDessin& point = cercle.points[static_cast<std::size_t>(k)];
            const TpointEntier x{point.x, point.y, point.z};
            if (valeurPlanVueSphere(sphere, x) <= -1) {  // the far half
                coupe = true;
                continue;
            }
            // Once the record is full, the remaining points are not drawn.
            if (reseau.nombre >= capaciteSommetsReseau) return;
            const bool cache = pointCacheParAutres(f, soi, x);
            // A hidden point starts a new stroke, and so does the first visible one after it: for
            // seen A, hidden B, seen C, no line joins A to B or B to C.
            sommetEcranCache(f, reseau.sommets[reseau.nombre++], x, cache || point.nouveauTrait || coupe, cache);
            coupe = cache;
        }
    }
}

}  // namespace kr
