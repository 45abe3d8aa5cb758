/*
 * Cuts world segments to the figure's box and to a limiting solid, and marks which drawn pieces
 * lie in the isolated plane. Cutting works on copies in doubles, and the caller's integer ends are
 * written only once something is known to remain. Marking relies on the plane equation that
 * calculePlanIsole stores in the figure, so that call has to come before the restreint functions
 * whenever the objects defining the plane may have changed. restreintDessinsAuPlanIsole then walks
 * the pre-drawings and the traces: points, segments, curves and edges are tested by their integer
 * points, while hatched faces and the bases of revolution solids are compared by plane equation.
 */
#include "space/solids/boite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "space/foundation/objets.h"
#include "space/foundation/styles.h"
#include "space/foundation/vecteurs.h"
#include "space/model/solides.h"
#include "space/solids/interieur.h"
#include "space/solids/predessin.h"
#include "space/solids/traces.h"

namespace kr {

namespace {

// Below this extent along an axis the clipper does not divide by the segment's length on that
// axis.
constexpr double differenceNulle = 1e-10;
constexpr double orientationSignificative = 0.5;
constexpr double ecartPlanModifie = 1e-10;

// The range test comes first because objetNumero is reached only with a number in
// 1..capaciteObjets. Zero, used for "no object", therefore counts as not valid.
bool objetValide(const TfigureKorimble& f, int n) {
    return n > 0 && n <= capaciteObjets && objetNumero(f, n).objetInvalide == 0;
}

// One step of the clipper on axis c (0, 1, 2): the segment is cut to the slab of that axis.
void decoupeAxe(const TfigureKorimble& f, Tpoint3& p1, Tpoint3& p2, std::size_t c, bool& horsBoite) {
    // Ordering the ends along this axis leaves only p1 to test against borneMin and only p2
    // against borneMax. The swap is not undone, which is why a caller may get its ends back
    // reversed.
    if (p1[c] > p2[c]) std::swap(p1, p2);
    // The mixed strict and loose comparisons keep a segment lying wholly in a face of the box
    // (both values equal to the bound) but reject one that only touches the face from outside.
    horsBoite = (p1[c] < f.borneMin && p2[c] <= f.borneMin) || (p1[c] >= f.borneMax && p2[c] > f.borneMax);
    if (horsBoite) return;
    double d = p2[c] - p1[c];
    // Here the segment is nearly parallel to the slab and not outside it, so it is kept as it
    // stands.
    if (d < differenceNulle) return;
    if (p1[c] < f.borneMin) {
        const double t = (f.borneMin - p1[c]) / d;
        for (std::size_t k = 0; k < 3; ++k) p1[k] += t * (p2[k] - p1[k]);
    }
    // The extent is measured again because p1 may have moved. With bounds -10 and 10 and ends -20
    // and 20, the first cut uses t = 10/40 and brings p1 to -10; d is then 30, t = -10/30, and p2
    // comes back to 10.
    d = p2[c] - p1[c];
    if (d >= differenceNulle && p2[c] > f.borneMax) {
        const double t = (f.borneMax - p2[c]) / d;
        for (std::size_t k = 0; k < 3; ++k) p2[k] += t * (p2[k] - p1[k]);
    }
}

bool fini(const Tpoint3& p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// An end the cut could not bring back to the box: its difference to the other end overflowed.
bool presDeLaBoite(const TfigureKorimble& f, const Tpoint3& p) {
    const double marge = 2 * f.borneMax;
    return std::fabs(p[0]) <= marge && std::fabs(p[1]) <= marge && std::fabs(p[2]) <= marge;
}

bool dansLePlan(const TfigureKorimble& f, const TpointEntier& p) { return procheDuPlanFrontal(f, p[0], p[1], p[2]); }

// A polyline lies in the plane when it has points and every one of them does.
bool courbeDansLePlan(const TfigureKorimble& f, const TpreDessinCourbe& c) {
    if (c.nombrePoints == 0) return false;
    // The stored count is capped to the array's capacity before it serves as an index limit.
    const int n = std::min<int>(c.nombrePoints, capacitePointsPolyligne);
    for (int i = 0; i < n; ++i) {
        const TpointPreDessin& p = c.points[static_cast<std::size_t>(i)];
        if (!procheDuPlanFrontal(f, p.x, p.y, p.z)) return false;
    }
    return true;
}

// Marks each edge that is drawn with whether it lies in the plane; true when one does.
template <class P>
bool marqueAretes(const TfigureKorimble& f, P& p) {
    bool une = false;
    const int n = std::min<int>(p.nombreAretes, capaciteAretesPreDessin);
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        // Edges flagged as outside are skipped, so their areteDansPlanIsole keeps its earlier
        // value and they do not count in the result.
        if (p.areteDehors[i]) continue;
        const bool dans = dansLePlan(f, p.premieres[i]) && dansLePlan(f, p.secondes[i]);
        p.areteDansPlanIsole[i] = dans ? 1 : 0;
        une = une || dans;
    }
    return une;
}

bool memePlanIsole(const TfigureKorimble& f, const Tplan& plan) {
    const auto& e = f.equationPlanIsole;
    return memePlan(plan[0], plan[1], plan[2], plan[3], e[0], e[1], e[2], e[3]);
}

// The plane of face k (from 0) of the object's polyhedron or net; false when it has none.
bool planFace(const TfigureKorimble& f, int n, std::size_t k, Tplan& plan) {
    // The object's category and the solid's genre must agree before the cast. On a false return,
    // plan has not been written.
    const Tsolide* s = solideObjet(f, n);
    if (!s) return false;
    if (objetNumero(f, n).categorie == categoriePatron) {
        if (s->genre != solidePatron) return false;
        const auto& p = static_cast<const TsolidePatron&>(*s);
        if (k >= p.nombreFaces) return false;
        plan = p.faces[k].plan;
        return true;
    }
    if (s->genre != solidePolyedre) return false;
    const auto& p = static_cast<const TsolidePolyedre&>(*s);
    if (k >= p.nombreFaces) return false;
    plan = p.faces[k].plan;
    return true;
}

void restreintPolyedre(const TfigureKorimble& f, int n, TpreDessinPolyedre& p) {
    p.dansPlanIsole = marqueAretes(f, p) ? 1 : 0;
    // Hatchings are marked only for a hatched style; otherwise their marks keep their earlier
    // values.
    if (!surfaceHachuree(objetNumero(f, n).style)) return;
    const std::size_t faces = std::min<std::size_t>(p.nombreFaces, capaciteFacesPreDessin);
    for (std::size_t k = 0; k < faces; ++k) {
        THachures* h = p.faces[k];
        if (!h) continue;
        Tplan plan{};
        // The face's own plane is compared with the isolated one, rather than the hatching lines.
        // A face whose plane cannot be found is marked as not in it.
        h->dansPlanIsole = planFace(f, n, k, plan) && memePlanIsole(f, plan) ? 1 : 0;
    }
}

void restreintRevolution(const TfigureKorimble& f, int n, TpreDessinRevolution& p) {
    const Tsolide* s = solideObjet(f, n);
    // Without a revolution solid there are no base planes to compare, so all three marks are
    // cleared instead of being left from an earlier call.
    if (!s || s->genre != solideRevolution) {
        p.premiereBaseDansPlanIsole = p.secondeBaseDansPlanIsole = p.dansPlanIsole = 0;
        return;
    }
    const auto& r = static_cast<const TsolideRevolution&>(*s);
    const auto& a = r.axe;
    // Both bases share the axis as normal and differ only in the constant: with constanteAxe -2
    // and hauteur 3, the constants compared are -2 and 1. The solid counts as in the plane when
    // either base matches.
    p.premiereBaseDansPlanIsole = memePlanIsole(f, {a[0], a[1], a[2], r.constanteAxe}) ? 1 : 0;
    p.secondeBaseDansPlanIsole = memePlanIsole(f, {a[0], a[1], a[2], r.constanteAxe + r.hauteur}) ? 1 : 0;
    p.dansPlanIsole = p.premiereBaseDansPlanIsole || p.secondeBaseDansPlanIsole ? 1 : 0;
}

}  // namespace

int axeDominant(double x, double y, double z) {
    const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
    // A tie between x and z goes to x once x exceeds y: (2, 1, 2) gives 1, while (2, -2, 1) gives
    // 2.
    if (ax > ay && ax >= az) return 1;
    if (ay >= az) return 2;
    return 3;
}

bool pointDansLaBoite(const TfigureKorimble& f, double x, double y, double z) {
    return !horsDesBornes(f, x) && !horsDesBornes(f, y) && !horsDesBornes(f, z);
}

void decoupeSegmentDansLaBoite(const TfigureKorimble& f, int objetLimite, TpointEntier& premiere, bool& horsBoite,
                               TpointEntier& seconde, double x1, double y1, double z1, double x2, double y2,
                               double z2) {
    horsBoite = false;
    Tpoint3 p1{x1, y1, z1}, p2{x2, y2, z2};
    // A coordinate no double holds (an object computed to infinity) cannot be cut: nothing of it
    // is drawn, rather than an end that no integer coordinate holds.
    if (!fini(p1) || !fini(p2)) {
        horsBoite = true;
        return;
    }
    // The clipper runs only when an end is out of the box, and stops at the first axis that
    // rejects the segment. Each axis works on the ends left by the previous one.
    if (!pointDansLaBoite(f, x1, y1, z1) || !pointDansLaBoite(f, x2, y2, z2))
        for (std::size_t c = 0; c < 3 && !horsBoite; ++c) decoupeAxe(f, p1, p2, c, horsBoite);
    // The solid cuts what the box has left, and can itself set horsBoite. An objetLimite of 0 or
    // an invalid object skips this step.
    if (!horsBoite && objetValide(f, objetLimite)) restreintSegmentASolide(f, objetLimite, p1, horsBoite, p2);
    if (horsBoite) return;
    if (!presDeLaBoite(f, p1) || !presDeLaBoite(f, p2)) {
        horsBoite = true;
        return;
    }
    premiere = {coordonneeEntiere(f, p1[0]), coordonneeEntiere(f, p1[1]), coordonneeEntiere(f, p1[2])};
    seconde = {coordonneeEntiere(f, p2[0]), coordonneeEntiere(f, p2[1]), coordonneeEntiere(f, p2[2])};
}

void calculePlanIsole(TfigureKorimble& f) {
    f.planIsoleModifie = 0;
    if (!f.planIsoleActif) return;
    const int a = f.planIsole[0], b = f.planIsole[1], c = f.planIsole[2];
    bool indefini = !objetValide(f, a);
    // With b at 0 the plane depends on object a alone; otherwise all three objects must be valid.
    if (b != 0) indefini = indefini || !objetValide(f, b) || !objetValide(f, c);
    std::array<double, 4> e{};
    if (!indefini) {
        bool nul = false;
        equationPlan(f, a, b, c, nul, e);
        indefini = nul;
    }
    auto& stockee = f.equationPlanIsole;
    if (indefini) {
        // Only the passage from defined to undefined counts as a change. On later calls
        // planIsoleModifie stays 0 while the plane remains undefined.
        if (!f.planIsoleIndefini) f.planIsoleModifie = f.planIsoleIndefini = 1;
        return;
    }
    if (f.planIsoleIndefini) {
        // The stored equation dates from before the plane became undefined, so it is replaced
        // without comparing orientation or distance.
        f.planIsoleModifie = 1;
        f.planIsoleIndefini = 0;
    } else {
        // The same plane given by its points in another order keeps the stored orientation.
        bool oppose = false;
        // Only components above one half are trusted for the sign, as tiny ones can change sign
        // through rounding. With (0, 0, 1, -2) stored and (0, 0, -1, 2) computed, the z product is
        // -1, the equation is reversed, and the plane has not moved.
        for (std::size_t k = 0; k < 3; ++k)
            if (std::fabs(e[k]) > orientationSignificative && e[k] * stockee[k] < 0) oppose = true;
        if (oppose)
            for (double& x : e) x = -x;
        for (std::size_t k = 0; k < 4; ++k)
            if (std::fabs(e[k] - stockee[k]) > ecartPlanModifie) f.planIsoleModifie = 1;
        // The stored equation is left alone here, so successive tiny shifts are measured from the
        // same reference and are noticed once their sum exceeds the threshold.
        if (!f.planIsoleModifie) return;
    }
    stockee = e;
    // The constant is a length and has to follow the scale of the integer coordinates.
    f.constantePlanIsoleEntiere = e[3] * f.echelleEntiere;
}

void restreintObjetAuPlanIsole(TfigureKorimble& f, int n) {
    TpreDessin* p = preDessinObjet(f, n);
    if (!p || !f.planIsoleActif || !objetDessinable(objetNumero(f, n))) return;
    if (f.planIsoleIndefini) {
        // Only the overall mark is cleared; marks of single edges, hatchings and bases are not
        // touched.
        p->dansPlanIsole = 0;
        return;
    }
    switch (p->genre) {
    case genrePreDessinPoint: p->dansPlanIsole = dansLePlan(f, commePreDessin<TpreDessinPoint>(*p).point); break;
    case genrePreDessinSegment: {
        const auto& s = commePreDessin<TpreDessinSegment>(*p);
        p->dansPlanIsole = dansLePlan(f, s.premiere) && dansLePlan(f, s.seconde);
        break;
    }
    case genrePreDessinAxeGradue: {
        const auto& s = commePreDessin<TpreDessinAxeGradue>(*p);
        p->dansPlanIsole = dansLePlan(f, s.premiere) && dansLePlan(f, s.seconde);
        break;
    }
    case genrePreDessinCourbe: p->dansPlanIsole = courbeDansLePlan(f, commePreDessin<TpreDessinCourbe>(*p)); break;
    case genrePreDessinPolyedre: restreintPolyedre(f, n, commePreDessin<TpreDessinPolyedre>(*p)); break;
    case genrePreDessinRevolution: restreintRevolution(f, n, commePreDessin<TpreDessinRevolution>(*p)); break;
    default: p->dansPlanIsole = 0; break;  // spheres and meshes never lie in a plane
    }
}

void restreintTracesAuPlanIsole(TfigureKorimble& f) {
    // This loop runs to capaciteObjets, not nombreObjets, and the function does not test
    // planIsoleActif itself: restreintDessinsAuPlanIsole does that before calling it.
    for (int n = premierObjetTrace; n <= capaciteObjets; ++n) {
        Ttrace* t = traceObjet(f, n);
        if (!t || !objetDessinable(objetNumero(f, n))) continue;
        const int nombre = std::clamp(t->nombre, 0, capaciteTrace(t->genre));
        switch (t->genre) {
        case genreTracePoint: {
            auto& r = commeTrace<TtracePoint>(*t);
            for (int i = 1; i <= nombre; ++i) {
                TpositionPoint& p = positionTrace(r, i);
                p.dansPlanIsole = dansLePlan(f, p.point);
            }
            break;
        }
        case genreTraceLigne: {
            auto& r = commeTrace<TtraceLigne>(*t);
            for (int i = 1; i <= nombre; ++i) {
                TpositionLigne& p = positionTrace(r, i);
                p.dansPlanIsole = dansLePlan(f, p.premiere) && dansLePlan(f, p.seconde);
            }
            break;
        }
        case genreTraceCourbe:
            // The copied genres visit the whole positions array instead of the first nombre
            // entries, so an empty place is recognised by its null copy.
            for (TpositionCopie& p : commeTrace<TtraceCourbe>(*t).positions)
                if (p.copie) p.copie->dansPlanIsole = courbeDansLePlan(f, commePreDessin<TpreDessinCourbe>(*p.copie));
            break;
        case genreTracePolyedre:
            for (TpositionCopie& p : commeTrace<TtracePolyedre>(*t).positions)
                if (p.copie) {
                    auto& a = commePreDessin<TpreDessinAretes>(*p.copie);
                    a.dansPlanIsole = marqueAretes(f, a) ? 1 : 0;
                }
            break;
        case genreTraceMaillage:
            for (TpositionCopie& p : commeTrace<TtraceMaillage>(*t).positions)
                if (p.copie) p.copie->dansPlanIsole = 0;
            break;
        default: break;
        }
    }
}

void restreintDessinsAuPlanIsole(TfigureKorimble& f) {
    if (!f.planIsoleActif) return;
    for (int n = premierObjetPreDessine; n <= f.nombreObjets; ++n)
        if (objetDessinable(objetNumero(f, n)) && preDessinObjet(f, n)) restreintObjetAuPlanIsole(f, n);
    if (f.traces) restreintTracesAuPlanIsole(f);
}

}  // namespace kr
