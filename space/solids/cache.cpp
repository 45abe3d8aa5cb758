/*
 * Splits a segment into alternating visible and hidden pieces according to the solids standing in
 * front of it, and answers the same question for single points. prepareSolidesCachants must run
 * first: it builds the occluder list in the figure and has each listed solid compute its view
 * data, which the queries then only read. A segment passes through initialiseDecoupage, which cuts
 * it to the window, appliqueSolidesCachants, which merges in each solid's hidden interval, and
 * morceauxVersEcran, which projects the breakpoints. The work on each solid is dispatched on its
 * genre, and the polyhedron's version is implemented here.
 */
#include "space/solids/cache.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "space/foundation/styles.h"
#include "space/solids/points3.h"

namespace kr {

namespace {

constexpr double elargissement = 0.001;  // of the segment's parameter, at each inner end

Tsolide* solideDuStock(const TfigureKorimble& f, int place) {
    // Places count from 1, so 0 or an out-of-range place yields null, as does a figure without a
    // solid store.
    if (place < 1 || place > capaciteSolides || !f.solides) return nullptr;
    return f.solides->solides[static_cast<std::size_t>(place - 1)];
}

// The solid at position k (1-based) of the occluder list.
const Tsolide* solideCachant(const TfigureKorimble& f, int k) {
    // f.solides is read without a test: k must lie in 1..nombreSolidesCachants, a count that
    // prepareSolidesCachants leaves at 0 when there is no store.
    return solideDuStock(f, f.solides->listeSolidesCachants[static_cast<std::size_t>(k - 1)]);
}

// Piece k runs from t[k] to t[k + 1], and pieces alternate, so the state of the first one settles
// all of them: with premierCache at 0, pieces 1, 3, 5 are hidden.
bool morceauCache(const TdecoupageSegment& s, int k) { return ((k % 2) == 0) == (s.premierCache != 0); }

using points3::scalaire;

bool solideRetenu(const TfigureKorimble& f, int n, int dernier) {
    const TdescripteurObjet& d = objetNumero(f, n);
    if (!codeSolide(d.codeConstruction) || d.objetInvalide || !objetDessine(d.style) || !surfaceRemplie(d.style))
        return false;
    if (n > dernier) return false;
    const int limite = d.boiteLimite;
    // A solid cut by a valid limiting object hides nothing.
    if (limite != 0 && limite <= f.nombreObjets && !objetNumero(f, limite).objetInvalide) return false;
    return solideObjet(f, n) != nullptr;
}

}  // namespace

void prepareSolidesCachants(TfigureKorimble& f) {
    // The count is reset before the early returns, so a wireframe figure or one with an isolated
    // plane has no occluders and everything counts as visible.
    f.nombreSolidesCachants = 0;
    if (f.filDeFer || f.planIsoleActif || !f.solides) return;
    int dernier = f.nombreObjets;
    // While steps are being reviewed, objects numbered above the step's last object must not hide
    // anything.
    if (f.revueEtapes && f.etapeRevue >= 1 && f.etapeRevue <= capaciteEtapes)
        dernier = f.objetsEtapes[static_cast<std::size_t>(f.etapeRevue - 1)];
    int nombre = 0;
    for (int n = 14; n <= f.nombreObjets && nombre < capaciteSolides; ++n)
        if (solideRetenu(f, n, dernier))
            f.solides->listeSolidesCachants[static_cast<std::size_t>(nombre++)] = objetNumero(f, n).rangementObjet;
    f.nombreSolidesCachants = static_cast<std::uint8_t>(nombre);
    for (int k = 1; k <= nombre; ++k) {
        // View data depend on the view direction and the integer scale, so this whole preparation
        // has to be repeated when either changes.
        Tsolide* s = solideDuStock(f, f.solides->listeSolidesCachants[static_cast<std::size_t>(k - 1)]);
        if (s) prepareVueSolide(*s, f);
    }
}

bool pointCache(const TfigureKorimble& f, const TpointEntier& p) { return pointCacheParAutres(f, 0, p); }

bool pointCacheParAutres(const TfigureKorimble& f, int exclu, const TpointEntier& p) {
    for (int k = 1; k <= f.nombreSolidesCachants; ++k) {
        // exclu is a position in the occluder list, not an object number; 0 matches no position
        // and excludes nothing.
        if (k == exclu) continue;
        const Tsolide* s = solideCachant(f, k);
        if (s && pointCacheSolide(*s, p)) return true;
    }
    return false;
}

int positionSolideCachant(const TfigureKorimble& f, int objet) {
    // The 0 returned for an object that is not an occluder can be passed on as exclu, where it
    // excludes nothing.
    if (!solideObjet(f, objet)) return 0;
    const std::uint8_t place = objetNumero(f, objet).rangementObjet;
    for (int k = 1; k <= f.nombreSolidesCachants; ++k)
        if (f.solides->listeSolidesCachants[static_cast<std::size_t>(k - 1)] == place) return k;
    return 0;
}

void initialiseDecoupage(const TfigureKorimble& f, TdecoupageSegment& s, const TpointEntier& a,
                         const TpointEntier& b) {
    for (std::size_t i = 0; i < 3; ++i) {
        s.p0[i] = a[i];
        s.d[i] = static_cast<double>(b[i]) - a[i];
    }
    s.t[0] = 0;
    s.t[1] = 1;
    s.n = 1;
    s.premierCache = 0;
    s.dehors = 0;
    s.ta = 0;
    s.tb = 1;
    const double v = scalaire(f.ligneEcranX, s.d), w = scalaire(f.ligneEcranY, s.d);
    const double largeur = f.largeurFenetre, hauteur = f.hauteurFenetre;
    // A segment whose extent is smaller than the window in both directions is kept whole, without
    // looking at where it lies.
    if (std::fabs(v) < largeur && std::fabs(w) < hauteur) return;
    // The cut is made along one screen axis only, the one where the segment is longer relative to
    // the window. The ratios are cross-multiplied: in an 800 by 600 window, extents 1000 and 900
    // give 600000 against 720000, so y is chosen.
    const bool axeX = std::fabs(v) * hauteur >= std::fabs(w) * largeur;
    const double x = axeX ? scalaire(f.ligneEcranX, s.p0) + f.decalageX : scalaire(f.ligneEcranY, s.p0) + f.decalageY;
    const double e = axeX ? v : w;
    const double l = axeX ? largeur : hauteur;
    if ((e > 0 && (x > l - 1 || x + e < 1)) || (e < 0 && (x < 1 || x + e > l - 1))) {
        s.dehors = 1;
        return;
    }
    // These are the parameters where the segment crosses 0 and then l. With x = -500, e = 2000 and
    // l = 1000 they are 0.25 and 0.75, which become ta and tb; a negative e exchanges their roles.
    double t = -x / e;
    if (e > 0 && t > 0) s.ta = t;
    if (e <= 0 && t < 1) s.tb = t;
    t = (l - x) / e;
    if (e > 0 && t < 1) s.tb = t;
    if (e <= 0 && t > 0) s.ta = t;
    if (s.ta == 0 && s.tb == 1) return;
    // The origin moves before the direction is shortened, since it needs the full d. The
    // breakpoints 0 and 1 then refer to the shortened segment.
    for (std::size_t i = 0; i < 3; ++i) {
        s.p0[i] += s.ta * s.d[i];
        s.d[i] *= s.tb - s.ta;
    }
}

void appliqueSolidesCachants(const TfigureKorimble& f, TdecoupageSegment& s, int exclu) {
    if (s.dehors || f.nombreSolidesCachants == 0) return;
    // Shorter than one integer unit (the same integer point at both ends): one point, which
    // the interval routines, dividing by the length, cannot take.
    if (scalaire(s.d, s.d) < 1) {
        const TpointEntier m = {static_cast<std::int32_t>(std::lround(s.p0[0] + s.d[0] / 2)),
                                static_cast<std::int32_t>(std::lround(s.p0[1] + s.d[1] / 2)),
                                static_cast<std::int32_t>(std::lround(s.p0[2] + s.d[2] / 2))};
        if (pointCacheParAutres(f, exclu, m)) ajouteIntervalleCache(s, 0, 1);
        return;
    }
    for (int k = 1; k <= f.nombreSolidesCachants; ++k) {
        // A single hidden piece means nothing is left to hide, so the remaining solids are
        // skipped.
        if (s.premierCache && s.n == 1) return;
        if (k == exclu) continue;
        const Tsolide* solide = solideCachant(f, k);
        if (solide) intervalleCacheSolide(*solide, s);
    }
}

void ajouteIntervalleCache(TdecoupageSegment& s, double ta, double tb) {
    // Widening makes intervals that meet end to end overlap, so no sliver of visible line is left
    // between them. Ends at or very near 0 and 1 are not moved.
    if (ta > elargissement) ta -= elargissement;
    if (tb < 1 - elargissement) tb += elargissement;
    const int n = s.n;
    // Written as a negation, the first test also rejects an interval with a NaN end.
    if (!(ta < tb) || ta >= s.t[static_cast<std::size_t>(n)] || tb <= s.t[0]) return;
    auto t = [&](int i) -> double& { return s.t[static_cast<std::size_t>(i)]; };

    // The hidden piece runs from the last breakpoint kept before it (the head, ending with ta
    // when it falls in a visible piece) to the first kept after it (the tail, starting with tb
    // when it falls in a visible piece).
    int debut = 0;  // last breakpoint of the head taken from t
    bool insereTa = false;
    // Starting from one visible piece, hiding 0.3 to 0.6 inserts both ends and gives 0, 0.299,
    // 0.601, 1. Hiding 0.5 to 0.8 next finds ta in the hidden piece, so only 0.801 is inserted and
    // 0.601 is dropped: 0, 0.299, 0.801, 1.
    if (ta > t(0)) {
        while (debut + 1 < n && t(debut + 1) < ta) ++debut;
        insereTa = !morceauCache(s, debut);
    }
    int suite = n;  // first breakpoint of the tail taken from t
    bool insereTb = false;
    if (tb < t(n)) {
        int i = 0;
        while (i + 1 < n && t(i + 1) <= tb) ++i;
        insereTb = !morceauCache(s, i);
        suite = i + 1;
    }
    const int tete = debut + 1 + (insereTa ? 1 : 0);
    const int queue = (insereTb ? 1 : 0) + (n - suite + 1);
    const int pieces = tete + queue - 1;
    // This return precedes any write to t, so the record stays consistent and the new interval is
    // simply not hidden.
    if (pieces > capaciteMorceauxDecoupage) return;  // the record holds no more

    // The tail is saved first because writing ta and tb may overwrite its entries before they are
    // moved.
    std::array<double, capaciteMorceauxDecoupage + 1> fin;
    const int reste = n - suite + 1;
    std::copy_n(s.t.begin() + suite, reste, fin.begin());
    int k = debut + 1;
    if (insereTa) t(k++) = ta;
    if (insereTb) t(k++) = tb;
    std::copy_n(fin.begin(), reste, s.t.begin() + k);
    s.n = static_cast<std::uint8_t>(pieces);
    // When nothing precedes the hidden interval it becomes the first piece. Otherwise the head is
    // unchanged and premierCache still holds.
    if (debut == 0 && !insereTa) s.premierCache = 1;
}

void morceauxVersEcran(const TfigureKorimble& f, const TdecoupageSegment& s, TsegmentDecoupe& morceaux) {
    morceaux.premierCache = s.premierCache;
    // n pieces need n + 1 points, hence the limit of one less than the point capacity.
    morceaux.nombreMorceaux =
        s.dehors ? 0 : static_cast<std::uint8_t>(std::min<int>(s.n, capacitePointsSegmentDecoupe - 1));
    if (s.dehors) return;
    for (int i = 0; i <= morceaux.nombreMorceaux; ++i) {
        const double t = s.t[static_cast<std::size_t>(i)];
        const TpointEntier p = {static_cast<std::int32_t>(std::lround(s.p0[0] + t * s.d[0])),
                                static_cast<std::int32_t>(std::lround(s.p0[1] + t * s.d[1])),
                                static_cast<std::int32_t>(std::lround(s.p0[2] + t * s.d[2]))};
        morceaux.x[static_cast<std::size_t>(i)] = xEcranPoint(f, p);
        morceaux.y[static_cast<std::size_t>(i)] = yEcranPoint(f, p);
    }
}

void separeMorceauxCaches(const TfigureKorimble& f, const TpointEntier& a, const TpointEntier& b,
                          TsegmentDecoupe& morceaux) {
    TdecoupageSegment s;
    initialiseDecoupage(f, s, a, b);
    appliqueSolidesCachants(f, s, 0);
    morceauxVersEcran(f, s, morceaux);
}

void prepareVueSolide(Tsolide& s, const TfigureKorimble& f) {
    // The casts are unchecked, so genre must match the object's real type.
    switch (s.genre) {
    case solidePolyedre: prepareVuePolyedre(static_cast<TsolidePolyedre&>(s), f); break;
    case solideSphere: prepareVueSphere(static_cast<TsolideSphere&>(s), f); break;
    case solideDisque: prepareVueDisque(static_cast<TsolideDisque&>(s), f); break;
    case solidePatron: prepareVuePatron(static_cast<TsolidePatron&>(s), f); break;
    case solideRevolution: prepareVueRevolution(static_cast<TsolideRevolution&>(s), f); break;
    default: break;
    }
}

bool pointCacheSolide(const Tsolide& s, const TpointEntier& p) {
    switch (s.genre) {
    case solidePolyedre: return pointCachePolyedre(static_cast<const TsolidePolyedre&>(s), p);
    case solideSphere: return pointCacheSphere(static_cast<const TsolideSphere&>(s), p);
    case solideDisque: return pointCacheDisque(static_cast<const TsolideDisque&>(s), p);
    case solidePatron: return pointCachePatron(static_cast<const TsolidePatron&>(s), p);
    case solideRevolution: return pointCacheRevolution(static_cast<const TsolideRevolution&>(s), p);
    default: return false;
    }
}

void intervalleCacheSolide(const Tsolide& s, TdecoupageSegment& d) {
    switch (s.genre) {
    case solidePolyedre: intervalleCachePolyedre(static_cast<const TsolidePolyedre&>(s), d); break;
    case solideSphere: intervalleCacheSphere(static_cast<const TsolideSphere&>(s), d); break;
    case solideDisque: intervalleCacheDisque(static_cast<const TsolideDisque&>(s), d); break;
    case solidePatron: intervalleCachePatron(static_cast<const TsolidePatron&>(s), d); break;
    case solideRevolution: intervalleCacheRevolution(static_cast<const TsolideRevolution&>(s), d); break;
    default: break;
    }
}

void prepareVuePolyedre(TsolidePolyedre& p, const TfigureKorimble& f) {
    const Tpoint3& vue = f.directionVue;
    int nombre = 0;
    auto ajoute = [&](const Tplan& plan) {
        if (nombre < capacitePlansCachants) p.plansCachants[static_cast<std::size_t>(nombre++)] = plan;
    };
    for (int k = 0; k < p.nombreFaces; ++k) {
        TfacePolyedre& face = p.faces[static_cast<std::size_t>(k)];
        // Edge-on faces fall under the threshold and count as turned away.
        face.deFace = scalaire(vue, {face.plan[0], face.plan[1], face.plan[2]}) > 1e-4 ? 1 : 0;
        if (face.deFace) ajoute(face.plan);
    }
    // Face numbers count from 1, and an absent one counts as turned away, so an edge with a single
    // front face still gives a silhouette plane.
    auto deFace = [&](int face) { return face >= 1 && face <= p.nombreFaces && p.faces[face - 1u].deFace != 0; };
    for (int k = 0; k < p.nombreAretes; ++k) {
        TaretePolyedre& a = p.aretes[static_cast<std::size_t>(k)];
        const bool premiere = deFace(a.premiereFace), seconde = deFace(a.secondeFace);
        a.deFace = (premiere || seconde || p.polygone) ? 1 : 0;
        // Only an edge between a front face and one that is not lies on the outline. Front planes
        // and outline planes together bound the hidden region; back faces add none, so it extends
        // without limit behind the solid.
        if (premiere == seconde) continue;
        Tplan plan;
        if (!planSilhouette(p.sommets[a.premierSommet - 1u], p.sommets[a.secondSommet - 1u], vue, p.centre, plan))
            continue;  // an edge seen end on bounds nothing
        ajoute(plan);
    }
    for (int k = 0; k < nombre; ++k) {
        double& c = p.plansCachants[static_cast<std::size_t>(k)][3];
        // The constant is brought to integer units and raised by 1, so the later test against -4
        // requires a value of at most -5 before this shift.
        c = c * f.echelleEntiere + 1;
    }
    p.nombrePlansCachants = static_cast<std::uint8_t>(nombre);
}

bool pointCachePolyedre(const TsolidePolyedre& p, const TpointEntier& x) {
    // With no planes the loops below would accept every point.
    if (p.nombrePlansCachants == 0) return false;
    auto valeur = [&](int k) {
        const Tplan& q = p.plansCachants[static_cast<std::size_t>(k)];
        return q[0] * x[0] + q[1] * x[1] + q[2] * x[2] + q[3];
    };
    if (p.polygone) {
        // Front faces were stored first, so plane 0 is the polygon's own plane and demands depth.
        // The others are its outline, where a limit of 1 cancels the shift and hides right up to
        // the edge.
        if (valeur(0) > -4) return false;
        for (int k = 1; k < p.nombrePlansCachants; ++k)
            if (valeur(k) > 1) return false;
        return true;
    }
    for (int k = 0; k < p.nombrePlansCachants; ++k)
        if (valeur(k) > -4) return false;
    return true;
}

void intervalleCachePolyedre(const TsolidePolyedre& p, TdecoupageSegment& s) {
    if (p.nombrePlansCachants == 0) return;
    // The interval starts as the whole segment for the planes to narrow. Writing it to s.ta and
    // s.tb replaces the window cut's values, which p0 and d have already absorbed.
    double ta = 0, tb = 1;
    if (!intervalleSousPlans(std::span<const Tplan>(p.plansCachants).first(p.nombrePlansCachants), s, -5, ta, tb))
        return;
    s.ta = ta;
    s.tb = tb;
    ajouteIntervalleCache(s, ta, tb);
}

}  // namespace kr
