/*
 * Turns the calculated objects of a figure into pre-drawing records: integer points, segments and
 * hatch lines, clipped to the drawing box and to the object's limiting solid. preDessineObjet
 * drives one object: it frees the old record, settles the colour, creates a record whose kind
 * follows from the category, lets echantillonne pick the sampler, and stores the record only if
 * the sampler did not set echec, so an empty place means nothing to draw. Records own their
 * hatchings and parallels through raw pointers, which is why creation, copying and freeing all
 * switch on genre and must stay in step. The partial passes calculate the isolated plane before
 * redoing objects and restrict the drawings to it afterwards.
 */
#include "space/solids/predessin.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "base/noyau.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/styles.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/listeprototypes.h"
#include "space/model/nouvellefigure.h"
#include "space/model/solides.h"
#include "space/model/stockage.h"
#include "space/solids/boite.h"
#include "space/solids/interieur.h"
#include "space/solids/traces.h"

namespace kr {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double unSurRacine2 = 1 / std::numbers::sqrt2;
constexpr int pasParTour = 500;           // sample count of a full turn: size x 500 x zoom
// Bounds on the sample counts. Small curves are raised to the minimum so that they still look
// round, while a count above the maximum for its kind makes the object fail instead of being
// sampled more coarsely.
constexpr int etapesMin = 10;
constexpr int etapesMaxCercle = 10000;
constexpr int etapesMaxSphere = 5000;
// Tables and parallels are filled for k = 0..n inclusive, so n may reach only the capacity minus
// one.
constexpr int etapesMaxTablesSphere = capaciteTablesSphere - 1;
constexpr int etapesMaxParallele = capacitePointsParallele - 1;
constexpr double demiEtendueAxes = 0.47;  // the predefined axes span +-0.47 / zoom
// An axis whose range holds more than this many graduation steps is drawn without marks.
constexpr double graduationsMax = 49;
constexpr double parametreGraduationMin = -32000;
constexpr int generatricesMin = 10;
constexpr int generatricesMax = 50;

// Fill codes of the hatchings.
enum : int { hachuresHorizontales = 41, hachuresVerticales = 42, hachuresDiagonales = 43, hachuresInverses = 44 };

// Deletes through the concrete type. The record's genre is the only thing that says which type was
// allocated, so it must never change after creation.
template <class T>
void detruitComme(TpreDessin* p) {
    delete static_cast<T*>(p);
}

// Frees what the record owns but not the record itself, and nulls each pointer on the way. The
// record can therefore be refilled afterwards, as recopiePreDessin does, and a second call does
// nothing.
void libereExtensions(TpreDessin& p) {
    switch (p.genre) {
    case genrePreDessinCourbe: delete std::exchange(static_cast<TpreDessinCourbe&>(p).hachures, nullptr); break;
    case genrePreDessinPolyedre:
        for (THachures*& h : static_cast<TpreDessinPolyedre&>(p).faces) delete std::exchange(h, nullptr);
        break;
    case genrePreDessinSphere: delete std::exchange(static_cast<TpreDessinSphere&>(p).paralleles, nullptr); break;
    case genrePreDessinRevolution:
        delete std::exchange(static_cast<TpreDessinRevolution&>(p).hachures, nullptr);
        break;
    default: break;
    }
}

template <class T>
T* copieSimple(const TpreDessin& source) {
    return new T(static_cast<const T&>(source));
}

// The source's content by kind in a new record, sharing what the source owns: the caller
// replaces those pointers at once.
TpreDessin* copieContenu(const TpreDessin& s) {
    switch (s.genre) {
    case genrePreDessinPoint: return copieSimple<TpreDessinPoint>(s);
    case genrePreDessinSegment: return copieSimple<TpreDessinSegment>(s);
    case genrePreDessinCourbe: return copieSimple<TpreDessinCourbe>(s);
    case genrePreDessinAxeGradue: return copieSimple<TpreDessinAxeGradue>(s);
    case genrePreDessinPolyedre: return copieSimple<TpreDessinPolyedre>(s);
    case genrePreDessinSphere: return copieSimple<TpreDessinSphere>(s);
    case genrePreDessinRevolution: return copieSimple<TpreDessinRevolution>(s);
    case genrePreDessinAretes: return copieSimple<TpreDessinAretes>(s);
    case genrePreDessinMaillage: return copieSimple<TpreDessinMaillage>(s);
    // An unknown kind gives null, which both callers test before touching the copy.
    default: return nullptr;
    }
}

// The pointers to what a record owns, set to null without freeing (they belong to another).
void oublieExtensions(TpreDessin& p) {
    switch (p.genre) {
    case genrePreDessinCourbe: static_cast<TpreDessinCourbe&>(p).hachures = nullptr; break;
    case genrePreDessinPolyedre: static_cast<TpreDessinPolyedre&>(p).faces.fill(nullptr); break;
    case genrePreDessinSphere: static_cast<TpreDessinSphere&>(p).paralleles = nullptr; break;
    case genrePreDessinRevolution: static_cast<TpreDessinRevolution&>(p).hachures = nullptr; break;
    default: break;
    }
}

// Deep copy of one owned extension; an absent one stays absent.
template <class T>
T* dupliqueSiPresent(const T* p) {
    return p ? new T(*p) : nullptr;
}

// A record being filled, freed unless it is handed over.
struct LiberePreDessin {
    // The pointer arrives by value, so liberePreDessin nulls only this local copy; the unique_ptr
    // forgets its own.
    void operator()(TpreDessin* p) const { liberePreDessin(p); }
};
using PreDessinEnCours = std::unique_ptr<TpreDessin, LiberePreDessin>;

// ---------------------------------------------------------------------------------------------
// Samplers.

Tvecteur3 vecteur(const Tpoint3& p) { return {p[0], p[1], p[2]}; }

// What every sampler of one object shares: the figure, the limiting object and the failed flag.
struct Echantillonnage {
    TfigureKorimble& f;
    int limite;  // a valid limiting object, else 0
    // Set by a sampler to say that the object must not be drawn; preDessineObjet then discards the
    // whole record, including whatever was already filled.
    bool echec = false;

    bool dedans(const Tvecteur3& p) const {
        if (!pointDansLaBoite(f, p.x, p.y, p.z)) return false;
        return limite == 0 || pointDansSolide(f, limite, p.x, p.y, p.z);
    }
    TpointEntier entier(const Tvecteur3& p) const {
        return {coordonneeEntiere(f, p.x), coordonneeEntiere(f, p.y), coordonneeEntiere(f, p.z)};
    }
    // False when nothing of the segment is left.
    bool decoupe(const Tvecteur3& a, const Tvecteur3& b, TpointEntier& premiere, TpointEntier& seconde) const {
        bool hors = false;
        decoupeSegmentDansLaBoite(f, limite, premiere, hors, seconde, a.x, a.y, a.z, b.x, b.y, b.z);
        return !hors;
    }
    // round(taille x 500 x zoom), clamped as every drawing coordinate.
    std::int32_t etapes(double taille) const { return base::arrondiCoordonnee(taille * pasParTour * f.zoom); }
};

// A polyline being sampled: an out point lifts the pen; a point past the capacity fails.
class Polyligne {
public:
    // The count is a reference into the record, reset here and kept up to date as points arrive,
    // so there is no closing step to call.
    Polyligne(TpointPreDessin* points, int capacite, std::uint16_t& nombre)
        : points_(points), capacite_(capacite), nombre_(nombre) {
        nombre_ = 0;
    }
    // A point outside is not a failure: it returns true and only breaks the stroke. False is kept
    // for a full array.
    bool ajoute(const Echantillonnage& e, const Tvecteur3& p) {
        if (!e.dedans(p)) {
            leve_ = true;
            return true;
        }
        return ajouteEntier(e.entier(p), false);
    }
    // A point kept as it is; coupe starts a new stroke.
    bool ajouteEntier(const TpointEntier& p, bool coupe) {
        if (nombre_ >= capacite_) return false;
        // The first field is 1 on the first point of a stroke and 0 on a point joined to the one
        // before. Since leve_ starts true, the first point kept always opens a stroke.
        points_[nombre_++] = {static_cast<std::uint8_t>(leve_ || coupe ? 1 : 0), p[0], p[1], p[2]};
        leve_ = false;
        return true;
    }
    void leve() { leve_ = true; }

private:
    TpointPreDessin* points_;
    int capacite_;
    std::uint16_t& nombre_;
    bool leve_ = true;
};

// The points centre + cos(k a / n) u + sin(k a / n) v, k = 0..n; false past the capacity.
bool echantillonneTour(const Echantillonnage& e, Polyligne& ligne, const Tvecteur3& centre, const Tvecteur3& u,
                       const Tvecteur3& v, double angle, int n) {
    // Writes up to n + 1 points, so a full turn in 100 steps uses 101 places and closes on its
    // first point. The vectors u and v carry the radius in their length, and n must not be zero;
    // the callers raise it to at least etapesMin.
    for (int k = 0; k <= n; ++k) {
        const double t = k * angle / n;
        if (!ligne.ajoute(e, centre + std::cos(t) * u + std::sin(t) * v)) return false;
    }
    return true;
}

// The base direction of hatch lines in a plane piece of unit axes u and v.
Tvecteur3 directionHachures(int code, const Tvecteur3& u, const Tvecteur3& v) {
    // The result is the direction along which successive lines are spaced; the lines themselves
    // run perpendicular to it. Horizontal hatching, like any unlisted code, is spaced along v and
    // so runs along u. The diagonal factor keeps the vector at unit length, so the spacing is the
    // same for all four directions.
    switch (code) {
    case hachuresVerticales: return u;
    case hachuresDiagonales: return unSurRacine2 * (u - v);
    case hachuresInverses: return unSurRacine2 * (u + v);
    default: return v;
    }
}

int codeHachures(const TstyleObjet& s) { return codeStyleRemplissage(typeRemplissage(s)); }

// Chords of a disc at the spacing s, each clipped and kept when something is left.
void hachureDisque(const Echantillonnage& e, THachures& h, const Tvecteur3& centre, Tvecteur3 u, const Tvecteur3& normale,
                   double r, int code, double s) {
    h.nombre = 0;
    // Callers pass a vector as long as the radius, so it is reduced to unit length here. The
    // normal must already be a unit vector, because t is not normalised and its length scales the
    // chords.
    unitaire(u);
    Tvecteur3 v = vectoriel(normale, u);
    unitaire(v);
    const Tvecteur3 w = directionHachures(code, u, v), t = vectoriel(normale, w);
    // Counts the levels strictly inside the disc, leaving out the one that would only touch the
    // far edge. With r = 1 and s = 0.5 the quotient is 4, but 4 x 0.5 reaches the diameter, so m
    // becomes 3 and the levels are -0.5, 0 and 0.5.
    int m = static_cast<int>(std::trunc(2 * r / s));
    if (m * s >= 2 * r) --m;
    // This cap is what lets the loop store chords without testing the capacity each time.
    m = std::min(m, capaciteSegmentsHachures);
    for (int i = 1; i <= m; ++i) {
        // Half chord by Pythagoras: for r = 1 at level 0.5 it is about 0.866. The max keeps a
        // rounding error near the edge from taking the root of a negative number.
        const double niveau = i * s - r, demiCorde = std::sqrt(std::max(0.0, r * r - niveau * niveau));
        const Tvecteur3 pied = centre + niveau * w;
        TpointEntier a{}, b{};
        if (!e.decoupe(pied + demiCorde * t, pied - demiCorde * t, a, b)) continue;
        h.premieres[h.nombre] = a;
        h.secondes[h.nombre] = b;
        ++h.nombre;
    }
}

void preDessinePoint(Echantillonnage& e, int n, TpreDessinPoint& p) {
    const Tvecteur3 x = pointObjet(e.f, n);
    if (!e.dedans(x)) {
        e.echec = true;
        return;
    }
    p.point = e.entier(x);
}

void segmentDecoupe(Echantillonnage& e, const Tvecteur3& a, const Tvecteur3& b, TpreDessinSegment& p) {
    if (!e.decoupe(a, b, p.premiere, p.seconde)) e.echec = true;
}

// A segment built on two points reads its ends from those two antecedents; other constructions
// give the ends from the object's own number. Either way x holds the first end in places 0..2 and
// the second in 3..5.
void preDessineSegment(Echantillonnage& e, int n, TpreDessinSegment& p) {
    const TdescripteurObjet& d = objetNumero(e.f, n);
    std::array<double, 6> x{};
    if (d.codeConstruction == codeSegmentDeuxPoints)
        extremitesObjet(e.f, antecedent1(e.f, n), antecedent2(e.f, n), x);
    else
        extremitesObjet(e.f, n, 0, x);
    segmentDecoupe(e, {x[0], x[1], x[2]}, {x[3], x[4], x[5]}, p);
}

double composante(const Tvecteur3& v, int axe) { return axe == 1 ? v.x : axe == 2 ? v.y : v.z; }

// An infinite line is first reduced to a finite segment by finding where its dominant coordinate
// meets the bounds, then clipped like any segment. Using the largest component of the direction
// keeps the division well conditioned. With bounds of +-1, a coordinate of 0.1 and a component of
// 0.5, the parameters are 1.8 and -2.2.
void preDessineDroite(Echantillonnage& e, int n, TpreDessinSegment& p, bool demiDroite) {
    const Tvecteur3 point = reels3(e.f, n, 1), d = reels3(e.f, n, 4);
    const int axe = axeDominant(d.x, d.y, d.z);
    const double pa = composante(point, axe), da = composante(d, axe);
    if (std::fabs(da) < 1e-300) {  // no direction: nothing to draw
        e.echec = true;
        return;
    }
    const TfigureKorimble& f = e.f;
    if (demiDroite) {
        // Only the bound on the side the direction points to is used, so a half-line starting
        // within the bounds gets a positive t and never extends behind its origin.
        const double t = ((da > 0 ? f.borneMax : f.borneMin) - pa) / da;
        segmentDecoupe(e, point, point + t * d, p);
    } else {
        segmentDecoupe(e, point + ((f.borneMax - pa) / da) * d, point + ((f.borneMin - pa) / da) * d, p);
    }
}

void preDessineAxeGradue(Echantillonnage& e, int n, TpreDessinAxeGradue& p) {
    TfigureKorimble& f = e.f;
    const Tvecteur3 point = reels3(f, n, 1), d = reels3(f, n, 7);
    const double g = reelObjet10(f, n);
    double t1 = reelObjet11(f, n), t2 = reelObjet12(f, n);
    // The predefined axes ignore their stored range: theirs shrinks as the zoom grows, for example
    // to +-0.235 at zoom 2.
    if (n == objetAxeX || n == objetAxeY || n == objetAxeZ) {
        t1 = -demiEtendueAxes / f.zoom;
        t2 = demiEtendueAxes / f.zoom;
    }
    // The marks are searched upwards from t1, so the range must be in increasing order.
    if (t1 > t2) std::swap(t1, t2);
    if (!e.decoupe(point + t1 * d, point + t2 * d, p.premiere, p.seconde)) {
        e.echec = true;
        return;
    }
    p.nombreGraduations = 0;
    if (!repereGradue(objetNumero(f, n).style)) return;
    // From here on, returning early leaves the axis drawn without marks; it is not a failure. The
    // negated comparison also rejects a unit that is not a number.
    if (!(g >= 1e-10) || (t2 - t1) / g > graduationsMax || t1 / g < parametreGraduationMin) return;
    // Counted in doubles: a far parameter overflows nothing.
    double premier = std::nearbyint(t1 / g) * g;
    // Rounding may land just before the range, so the first multiple inside it is taken. With t1 =
    // -0.47 and g = 0.1, the nearest multiple is -0.5, which moves up to -0.4; up to t2 = 0.47
    // this gives nine marks, -0.4 to 0.4.
    if (premier < t1) premier += g;
    for (int k = 0; k < capaciteGraduations && p.nombreGraduations < capaciteGraduations; ++k) {
        // Each position is computed from the first mark instead of by repeated addition, so
        // rounding errors do not build up along the axis.
        const double c = premier + k * g;
        if (!(c <= t2)) break;
        const Tvecteur3 marque = point + c * d;
        // A mark outside the box or the limiting solid is skipped, but the search goes on because
        // later ones may be inside.
        if (!e.dedans(marque)) continue;
        p.graduations[p.nombreGraduations++] = e.entier(marque);
    }
}

void preDessineArc(Echantillonnage& e, int n, TpreDessinCourbe& p) {
    TfigureKorimble& f = e.f;
    const Tvecteur3 centre = reels3(f, n, 1), normale = reels3(f, n, 4), a = reels3(f, n, 8);
    const double r = reelObjet7(f, n), angle = reelObjet11(f, n);
    // The count is that of the full circle in proportion to the angle: a quarter turn of radius
    // 0.4 at zoom 1 gives 0.1 x 500 = 50 steps. An arc that rounds to zero steps is too small to
    // draw.
    int etapes = e.etapes(r * angle / (2 * pi));
    if (etapes == 0 || etapes > etapesMaxCercle) {
        e.echec = true;
        return;
    }
    etapes = std::max(etapes, etapesMin);
    // The vector u goes from the centre to the arc's starting point and so carries the radius; the
    // cross product with the normal gives the perpendicular one in the direction of increasing
    // angle.
    const Tvecteur3 u = a - centre, v = vectoriel(normale, u);
    Polyligne ligne(p.points.data(), capacitePointsPolyligne, p.nombrePoints);
    if (!echantillonneTour(e, ligne, centre, u, v, angle, etapes)) e.echec = true;
}

void preDessineCercle(Echantillonnage& e, int n, TpreDessinCourbe& p) {
    TfigureKorimble& f = e.f;
    const Tsolide* s = solideObjet(f, n);
    // The kind is checked before the cast below, which has no check of its own.
    if (!s || s->genre != solideDisque) {
        e.echec = true;
        return;
    }
    const auto& disque = static_cast<const TsolideDisque&>(*s);
    const double r = disque.rayon;
    int etapes = e.etapes(r);
    // A circle of radius 0.002 at zoom 1 gives one step and is dropped; one of radius 0.01 gives
    // five, which are then raised to ten.
    if (etapes < 2 || etapes > etapesMaxCercle) {
        e.echec = true;
        return;
    }
    etapes = std::max(etapes, etapesMin);
    const Tvecteur3 centre = vecteur(disque.centre), normale = vecteur(disque.normale);
    const Tvecteur3 u = vecteur(disque.point) - centre, v = vectoriel(normale, u);
    Polyligne ligne(p.points.data(), capacitePointsPolyligne, p.nombrePoints);
    if (!echantillonneTour(e, ligne, centre, u, v, 2 * pi, etapes)) {
        e.echec = true;
        return;
    }
    const TstyleObjet& style = objetNumero(f, n).style;
    if (!surfaceHachuree(style)) return;
    double pas = f.pasHachures;
    // When the chords would not fit, the spacing widens so that they still cover the whole disc,
    // instead of stopping part of the way across when the array is full.
    if (2 * r / pas > capaciteSegmentsHachures) pas = 2 * r / (capaciteSegmentsHachures - 1);
    auto h = std::make_unique<THachures>();
    hachureDisque(e, *h, centre, u, normale, r, codeHachures(style), pas);
    // A disc too small for one chord, or whose chords all fall outside, is not drawn at all.
    if (h->nombre == 0) {
        e.echec = true;
        return;
    }
    // Ownership passes to the record; until this line an early return frees the hatchings by
    // itself.
    p.hachures = h.release();
}

void preDessineCourbe(Echantillonnage& e, int n, TpreDessinCourbe& p) {
    TfigureKorimble& f = e.f;
    const TdescripteurObjet& d = objetNumero(f, n);
    // No more points than the curve owns, whatever its real says.
    const double annonces = reelObjet2(f, n);
    // The test is written so that a value that is not a number counts as zero points, and the
    // limit of 1e9 is applied before lround so that the conversion cannot overflow.
    const long nombre = !(annonces > 0) ? 0 : std::min<long>(std::lround(std::min(annonces, 1e9)), d.nbPointsCourbe);
    Polyligne ligne(p.points.data(), capacitePointsPolyligne, p.nombrePoints);
    for (long k = 0; k < nombre; ++k) {
        const TpointCourbe& c = pointCourbeNumero(f, d.premierPointCourbe + k);
        // Curve points are already stored as integers, so they are divided by the scale to test
        // them in world coordinates. Only the limiting solid is tested here, not the box.
        if (e.limite != 0 && !pointDansSolide(f, e.limite, c.x / f.echelleEntiere, c.y / f.echelleEntiere,
                                              c.z / f.echelleEntiere)) {
            // Lifting the pen keeps the two sides of a removed stretch from being joined by a
            // straight line.
            ligne.leve();
            continue;
        }
        if (!ligne.ajouteEntier({c.x, c.y, c.z}, c.nouveauMorceau != 0)) {
            // A curve with too many points is dropped whole instead of being shown cut short.
            e.echec = true;
            return;
        }
    }
    // A single point makes no line.
    if (p.nombrePoints < 2) e.echec = true;
}

// The hatch segments of one face: two chains of vertices from the lowest to the highest level,
// cut at each level.
void hachureFace(const Echantillonnage& e, THachures& h, const std::vector<Tvecteur3>& sommets, const Tvecteur3& normale,
                 int code) {
    h.nombre = 0;
    const int c = static_cast<int>(sommets.size());
    if (c < 3) return;
    // The first edge sets the orientation of the hatching, so the order of the vertices matters. A
    // first edge of zero length gives no direction, and the face stays without lines.
    Tvecteur3 u = sommets[1] - sommets[0];
    if (!unitaire(u)) return;
    Tvecteur3 v = vectoriel(normale, u);
    unitaire(v);
    const Tvecteur3 w = directionHachures(code, u, v);
    std::vector<double> niveaux(sommets.size());
    int bas = 0, haut = 0;
    for (int k = 0; k < c; ++k) {
        niveaux[k] = scalaire(w, sommets[k]);
        if (niveaux[k] < niveaux[bas]) bas = k;
        if (niveaux[k] > niveaux[haut]) haut = k;
    }
    const double base = niveaux[bas], hauteur = niveaux[haut] - base;
    if (!(hauteur > 0)) return;
    double s = e.f.pasHachures;
    // The spacing widens on a tall face so that the lines still reach its top within the capacity.
    if (hauteur / s > capaciteSegmentsHachures) s = hauteur / capaciteSegmentsHachures;
    int m = static_cast<int>(std::trunc(hauteur / s));
    // A line at the top would shrink to a vertex or lie along an edge. With a height of 1 and a
    // spacing of 0.25, trunc gives 4 and this brings it to 3: levels 0.25, 0.5 and 0.75.
    if (m * s >= hauteur) --m;
    auto niveau = [&](int k) { return niveaux[k] - base; };
    auto precedent = [c](int k) { return k == 0 ? c - 1 : k - 1; };
    auto suivant = [c](int k) { return k == c - 1 ? 0 : k + 1; };
    // Both walks start at the lowest vertex, a going backwards round the face and b forwards. On a
    // convex face the level never falls along either chain, so each hatch line meets each chain
    // once.
    int a = bas, b = bas;
    auto pointAuNiveau = [&](int k, int l, double L) {
        const double d = niveau(l) - niveau(k);
        // An edge lying along the hatch direction has no height; t = 0 then takes its first vertex
        // instead of dividing by zero.
        const double t = d > 0 ? (L - niveau(k)) / d : 0;
        return sommets[k] + t * (sommets[l] - sommets[k]);
    };
    for (int i = 1; i <= m && h.nombre < capaciteSegmentsHachures; ++i) {
        // The levels only increase, so a and b carry on from where the previous line left them.
        // Each stops on the last vertex before the edge that reaches L.
        const double L = i * s;
        while (a != haut && niveau(precedent(a)) < L) a = precedent(a);
        while (b != haut && niveau(suivant(b)) < L) b = suivant(b);
        if (a == haut || b == haut) break;
        TpointEntier p1{}, p2{};
        if (!e.decoupe(pointAuNiveau(a, precedent(a), L), pointAuNiveau(b, suivant(b), L), p1, p2)) continue;
        h.premieres[h.nombre] = p1;
        h.secondes[h.nombre] = p2;
        ++h.nombre;
    }
}

// Edges, then the face hatchings, of a hull whose records name vertices from 1.
template <class Solide>
void preDessineAretesEtFaces(Echantillonnage& e, int n, const Solide& s, TpreDessinPolyedre& p, int nombreFaces) {
    // Edges and faces number their vertices from 1, while the array starts at 0.
    auto sommet = [&](int k) { return vecteur(s.sommets.at(static_cast<std::size_t>(k - 1))); };
    p.nombreAretes = std::min<std::uint16_t>(s.nombreAretes, capaciteAretesPreDessin);
    for (int i = 0; i < p.nombreAretes; ++i) {
        const TaretePolyedre& a = s.aretes[static_cast<std::size_t>(i)];
        const bool garde = e.decoupe(sommet(a.premierSommet), sommet(a.secondSommet), p.premieres[i], p.secondes[i]);
        // A clipped-out edge keeps its place and is only flagged, so index i still names the same
        // edge of the solid.
        p.areteDehors[i] = garde ? 0 : 1;
    }
    const TstyleObjet& style = objetNumero(e.f, n).style;
    if (!surfaceHachuree(style)) return;
    const int code = codeHachures(style);
    // The limit is applied before narrowing to eight bits, so a large count cannot wrap round.
    p.nombreFaces = static_cast<std::uint8_t>(std::min(nombreFaces, capaciteFacesPreDessin));
    std::vector<Tvecteur3> sommets;
    for (int k = 0; k < p.nombreFaces; ++k) {
        const auto& face = s.faces[static_cast<std::size_t>(k)];
        sommets.clear();
        for (int j = 0; j < face.nombreCotes && j < capaciteCotesFace; ++j)
            sommets.push_back(sommet(face.sommets[static_cast<std::size_t>(j)]));
        // Every face counted in nombreFaces gets its own hatching record, even when hachureFace
        // finds no line to put in it; its count is then zero.
        auto h = std::make_unique<THachures>();
        hachureFace(e, *h, sommets, {face.plan[0], face.plan[1], face.plan[2]}, code);
        p.faces[static_cast<std::size_t>(k)] = h.release();
    }
}

void preDessinePolyedre(Echantillonnage& e, int n, TpreDessinPolyedre& p) {
    TfigureKorimble& f = e.f;
    const Tsolide* s = solideObjet(f, n);
    const TstyleObjet& style = objetNumero(f, n).style;
    if (surfaceRemplie(style) && !f.planIsoleActif) f.surfacesPleinesPresentes = 1;
    if (s && s->genre == solidePolyedre) {
        const auto& poly = static_cast<const TsolidePolyedre&>(*s);
        p.plat = poly.polygone;
        // A flat polygon has a single surface to hatch, so only its first face record is used.
        preDessineAretesEtFaces(e, n, poly, p, poly.polygone ? 1 : poly.nombreFaces);
    } else if (s && s->genre == solidePatron) {
        const auto& patron = static_cast<const TsolidePatron&>(*s);
        p.plat = 0;
        preDessineAretesEtFaces(e, n, patron, p, patron.nombreFaces);
    } else {
        e.echec = true;
    }
}

void preDessineSphere(Echantillonnage& e, int n, TpreDessinSphere& p) {
    TfigureKorimble& f = e.f;
    const Tsolide* s = solideObjet(f, n);
    if (!s || s->genre != solideSphere) {
        e.echec = true;
        return;
    }
    const auto& sphere = static_cast<const TsolideSphere&>(*s);
    const double r = sphere.rayon;
    const std::int32_t etapes = e.etapes(r);
    if (etapes == 0 || etapes > etapesMaxSphere) {
        e.echec = true;
        return;
    }
    // The count is held to what the tables can store, so a sphere of up to etapesMaxSphere steps
    // is still drawn, if more coarsely.
    p.n = static_cast<std::uint16_t>(std::clamp(etapes, etapesMin, etapesMaxTablesSphere));
    // The entries already include the radius, and the last repeats the first angle so that a
    // circle can be closed without wrapping the index.
    for (int k = 0; k <= p.n; ++k) {
        const double t = k * 2 * pi / p.n;
        p.cosinus[static_cast<std::size_t>(k)] = r * std::cos(t);
        p.sinus[static_cast<std::size_t>(k)] = r * std::sin(t);
    }
    const TstyleObjet& style = objetNumero(f, n).style;
    if (!surfaceHachuree(style)) return;
    // This vector is the axis the parallels are stacked along, chosen by the hatching code. All
    // four choices have a zero x component, so the x axis is always perpendicular to it and the
    // cross product below has unit length.
    Tvecteur3 w{0, 0, 1};
    switch (codeHachures(style)) {
    case hachuresVerticales: w = {0, 1, 0}; break;
    case hachuresDiagonales: w = {0, -unSurRacine2, unSurRacine2}; break;
    case hachuresInverses: w = {0, unSurRacine2, unSurRacine2}; break;
    default: break;
    }
    const Tvecteur3 x{1, 0, 0}, ex = vectoriel(w, x), centre = vecteur(sphere.centre);
    auto paralleles = std::make_unique<TparallelesSphere>();
    // The number of parallels on each side of the equator grows with the size on screen: a radius
    // of 0.2 at zoom 1 gives l = 7, hence 15 circles counting the equator.
    const int l = std::clamp<int>(base::arrondiCoordonnee(r * f.zoom * 35), 1, nombreMaxParalleles);
    paralleles->l = static_cast<std::uint16_t>(l);
    for (int i = -l; i <= l; ++i) {
        // Dividing by l + 1 keeps the outermost parallels off the poles, where the circle would
        // shrink to a point. With l = 7 the step is 11.25 degrees and the last parallel lies at
        // 78.75.
        const double phi = i * (pi / 2) / (l + 1), rho = r * std::cos(phi);
        const int m = std::clamp<int>(e.etapes(rho), etapesMin, etapesMaxParallele);
        TcercleParallele& cercle = paralleles->parallele(i);
        Polyligne ligne(cercle.points.data(), capacitePointsParallele, cercle.nombre);
        // The result can be ignored: m is at most the capacity minus one, so its m + 1 points
        // always fit. A parallel entirely outside keeps a count of zero.
        echantillonneTour(e, ligne, centre + r * std::sin(phi) * w, rho * ex, rho * x, 2 * pi, m);
    }
    p.paralleles = paralleles.release();
}

void preDessineSolideDeRevolution(Echantillonnage& e, int n, TpreDessinRevolution& p) {
    TfigureKorimble& f = e.f;
    const Tsolide* s = solideObjet(f, n);
    if (!s || s->genre != solideRevolution) {
        e.echec = true;
        return;
    }
    const auto& sr = static_cast<const TsolideRevolution&>(*s);
    const Tvecteur3 c1 = vecteur(sr.c1), c2 = vecteur(sr.c2), p1 = vecteur(sr.r1U), q1 = vecteur(sr.r1W);
    const Tvecteur3 p2 = vecteur(sr.r2U), q2 = vecteur(sr.r2W), axe = vecteur(sr.axe);
    auto base = [&](const Tvecteur3& centre, const Tvecteur3& u, const Tvecteur3& v, double r, TpointPreDessin* points,
                    std::uint16_t& nombre) {
        int etapes = e.etapes(r);
        // A base too small or too large to sample makes the whole solid fail, not just that base.
        if (etapes == 0 || etapes > etapesMaxCercle) return false;
        etapes = std::max(etapes, etapesMin);
        Polyligne ligne(points, capacitePointsPolyligne, nombre);
        return echantillonneTour(e, ligne, centre, u, v, 2 * pi, etapes);
    };
    // A cone has one base only, so the second is neither sampled here nor hatched below.
    if (!base(c1, p1, q1, sr.rayon1, p.base1.data(), p.nombrePoints1) ||
        (!sr.cone && !base(c2, p2, q2, sr.rayon2, p.base2.data(), p.nombrePoints2))) {
        e.echec = true;
        return;
    }
    const TstyleObjet& style = objetNumero(f, n).style;
    if (!surfaceHachuree(style)) return;
    const int code = codeHachures(style);
    auto hachures = std::make_unique<THachuresRevolution>();
    auto hachureBase = [&](THachures& h, const Tvecteur3& centre, const Tvecteur3& u, double r) {
        double pas = f.pasHachures;
        // The widened spacing cuts the diameter into as many strips as there are places, and the
        // inner chords between them are one fewer, so they fit.
        if (2 * r / pas > capaciteSegmentsHachures) pas = 2 * r / capaciteSegmentsHachures;
        hachureDisque(e, h, centre, u, axe, r, code, pas);
    };
    // Places 0 and 1 hold the hatchings of the two bases, and place 2 the lines of the lateral
    // surface.
    hachureBase((*hachures)[0], c1, p1, sr.rayon1);
    if (!sr.cone) hachureBase((*hachures)[1], c2, p2, sr.rayon2);
    THachures& laterale = (*hachures)[2];
    // The lines are spaced round the first base at about the hatching pitch: a radius of 0.2 and a
    // pitch of 0.05 give 25. The limits keep a thin solid readable and a wide one from filling up.
    const int m = std::clamp<int>(base::arrondiCoordonnee(2 * pi * sr.rayon1 / f.pasHachures), generatricesMin,
                                  generatricesMax);
    // Starting at 1 covers the turn once; j = 0 would repeat the line of j = m.
    for (int j = 1; j <= m; ++j) {
        const double t = j * 2 * pi / m, co = std::cos(t), si = std::sin(t);
        TpointEntier a{}, b{};
        if (!e.decoupe(c1 + co * p1 + si * q1, c2 + co * p2 + si * q2, a, b)) continue;
        laterale.premieres[laterale.nombre] = a;
        laterale.secondes[laterale.nombre] = b;
        ++laterale.nombre;
    }
    p.hachures = hachures.release();
}

void preDessineMaillage(Echantillonnage& e, int n, TpreDessinMaillage& p) {
    TfigureKorimble& f = e.f;
    // The place in the figure's mesh table counts from 1, so zero means no mesh; a missing table
    // or a place out of range is treated the same way.
    const std::uint8_t place = objetNumero(f, n).rangementObjet;
    const Tmaillage* m = f.maillages && place >= 1 && place <= capaciteMaillages ? f.maillages->maillages[place - 1u]
                                                                                   : nullptr;
    p.maillageComplet = 1;
    // Without a mesh the object is not a failure: its record is kept with no points copied.
    if (!m) return;
    p.uneLigne = m->uneLigne;
    p.permute = m->permute;
    p.nombrePoints = m->nombrePoints;
    p.n1 = m->n1;
    p.n2 = m->n2;
    // The product is taken in long and then bounded by the record's capacity, which limits the
    // copy below.
    const long total = std::clamp<long>(static_cast<long>(m->n1) * m->n2, 0, capacitePointsMaillagePreDessin);
    for (long k = 0; k < total; ++k) {
        const auto i = static_cast<std::size_t>(k);
        TpointMaillagePreDessin& q = p.points[i];
        const double x = m->x[i], y = m->y[i], z = m->z[i];
        // A point is undefined when the mesh says so or when it falls outside the limiting solid.
        // One such point is enough to clear maillageComplet, and its coordinates are not written.
        q.indefini = m->indefini[i] != 0 || (e.limite != 0 && !pointDansSolide(f, e.limite, x, y, z)) ? 1 : 0;
        if (q.indefini) {
            p.maillageComplet = 0;
            continue;
        }
        q.x = base::arrondiCoordonnee(x * f.echelleEntiere);
        q.y = base::arrondiCoordonnee(y * f.echelleEntiere);
        q.z = base::arrondiCoordonnee(z * f.echelleEntiere);
    }
}

// The casts are unchecked: they hold because preDessineObjet creates the record from the same
// category. A category added here must get the matching kind in genrePreDessinDeCategorie.
void echantillonne(Echantillonnage& e, int n, TcategorieObjet categorie, TpreDessin& p) {
    switch (categorie) {
    case categoriePoint: preDessinePoint(e, n, static_cast<TpreDessinPoint&>(p)); break;
    case categorieSegment: preDessineSegment(e, n, static_cast<TpreDessinSegment&>(p)); break;
    case categorieDroite: preDessineDroite(e, n, static_cast<TpreDessinSegment&>(p), false); break;
    case categorieDemiDroite: preDessineDroite(e, n, static_cast<TpreDessinSegment&>(p), true); break;
    case categorieAxeGradue: preDessineAxeGradue(e, n, static_cast<TpreDessinAxeGradue&>(p)); break;
    case categorieCercle: preDessineCercle(e, n, static_cast<TpreDessinCourbe&>(p)); break;
    case categorieArc: preDessineArc(e, n, static_cast<TpreDessinCourbe&>(p)); break;
    case categorieCourbe: preDessineCourbe(e, n, static_cast<TpreDessinCourbe&>(p)); break;
    case categoriePolyedre:
    case categoriePolygone:
    case categoriePatron: preDessinePolyedre(e, n, static_cast<TpreDessinPolyedre&>(p)); break;
    case categorieSphere: preDessineSphere(e, n, static_cast<TpreDessinSphere&>(p)); break;
    case categorieCylindre:
    case categorieCone:
    case categorieTroncCone: preDessineSolideDeRevolution(e, n, static_cast<TpreDessinRevolution&>(p)); break;
    case categorieMaillage: preDessineMaillage(e, n, static_cast<TpreDessinMaillage&>(p)); break;
    default: e.echec = true; break;
    }
}

// An invalid limiting object counts as none, so the object is then drawn without that limit
// instead of disappearing with it.
int limiteValide(const TfigureKorimble& f, const TdescripteurObjet& d) {
    if (d.boiteLimite == 0) return 0;
    return objetNumero(f, d.boiteLimite).objetInvalide ? 0 : d.boiteLimite;
}

bool aPreDessiner(const TdescripteurObjet& d) { return objetDessinable(d) && d.categorie != categorieAffichage; }

// A solid whose filled surface is drawn; the redraw then has hiding to do.
void noteSurfacePleine(TfigureKorimble& f, const TdescripteurObjet& d, bool present) {
    // This only raises the flag; the two partial passes are what clear it, before they redo their
    // objects.
    if (codeSolide(d.codeConstruction) && !f.filDeFer && present && surfaceRemplie(d.style) && !f.planIsoleActif)
        f.surfacesPleinesPresentes = 1;
}

void liberePreDessinsFigure(TfigureKorimble& f) { libereTablePreDessins(f.preDessins); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Records and table.

std::uint8_t genrePreDessinDeCategorie(TcategorieObjet categorie) {
    // Several categories share a kind because they are drawn from the same data. Zero means no
    // record, and creePreDessinDeGenre then leaves the pointer as it was.
    switch (categorie) {
    case categoriePoint: return genrePreDessinPoint;
    case categorieSegment:
    case categorieDroite:
    case categorieDemiDroite: return genrePreDessinSegment;
    case categorieCercle:
    case categorieArc:
    case categorieCourbe: return genrePreDessinCourbe;
    case categorieAxeGradue: return genrePreDessinAxeGradue;
    case categoriePolyedre:
    case categoriePolygone:
    case categoriePatron: return genrePreDessinPolyedre;
    case categorieSphere: return genrePreDessinSphere;
    case categorieCylindre:
    case categorieCone:
    case categorieTroncCone: return genrePreDessinRevolution;
    case categorieMaillage: return genrePreDessinMaillage;
    default: return 0;
    }
}

void creePreDessinDeGenre(std::uint8_t genre, TpreDessin*& p) {
    // An existing record is kept whatever its kind, so a caller that wants another kind must free
    // it first.
    if (p) return;
    switch (genre) {
    case genrePreDessinPoint: p = new TpreDessinPoint; break;
    case genrePreDessinSegment: p = new TpreDessinSegment; break;
    case genrePreDessinCourbe: p = new TpreDessinCourbe; break;
    case genrePreDessinAxeGradue: p = new TpreDessinAxeGradue; break;
    case genrePreDessinPolyedre: p = new TpreDessinPolyedre; break;
    case genrePreDessinSphere: p = new TpreDessinSphere; break;
    case genrePreDessinRevolution: p = new TpreDessinRevolution; break;
    case genrePreDessinAretes: p = new TpreDessinAretes; break;
    case genrePreDessinMaillage: p = new TpreDessinMaillage; break;
    default: break;
    }
}

void creePreDessin(TcategorieObjet categorie, TpreDessin*& p) { creePreDessinDeGenre(genrePreDessinDeCategorie(categorie), p); }

void liberePreDessin(TpreDessin*& p) {
    if (!p) return;
    // The caller's pointer is cleared before anything is freed, so it never designates a record
    // that is half destroyed. The extensions must go first, while the record still holds their
    // addresses.
    TpreDessin* q = std::exchange(p, nullptr);
    libereExtensions(*q);
    switch (q->genre) {
    case genrePreDessinPoint: detruitComme<TpreDessinPoint>(q); break;
    case genrePreDessinSegment: detruitComme<TpreDessinSegment>(q); break;
    case genrePreDessinCourbe: detruitComme<TpreDessinCourbe>(q); break;
    case genrePreDessinAxeGradue: detruitComme<TpreDessinAxeGradue>(q); break;
    case genrePreDessinPolyedre: detruitComme<TpreDessinPolyedre>(q); break;
    case genrePreDessinSphere: detruitComme<TpreDessinSphere>(q); break;
    case genrePreDessinRevolution: detruitComme<TpreDessinRevolution>(q); break;
    case genrePreDessinAretes: detruitComme<TpreDessinAretes>(q); break;
    case genrePreDessinMaillage: detruitComme<TpreDessinMaillage>(q); break;
    default: break;  // made by nothing here: only forgotten
    }
}

void copiePreDessin(const TpreDessin* source, TpreDessin*& cible) {
    // The target is freed before the source is read, so the two must not be the same record. A
    // null source therefore just empties the target.
    liberePreDessin(cible);
    if (!source) return;
    TpreDessin* c = copieContenu(*source);
    if (!c) return;
    oublieExtensions(*c);
    // The guard takes over only once the shared pointers are cleared. If a later allocation
    // throws, it frees the new record and the duplicates made so far without touching what the
    // source owns.
    PreDessinEnCours garde(c);
    switch (source->genre) {
    case genrePreDessinCourbe:
        static_cast<TpreDessinCourbe&>(*c).hachures = dupliqueSiPresent(static_cast<const TpreDessinCourbe&>(*source).hachures);
        break;
    case genrePreDessinPolyedre: {
        const auto& s = static_cast<const TpreDessinPolyedre&>(*source);
        auto& d = static_cast<TpreDessinPolyedre&>(*c);
        for (std::size_t k = 0; k < s.faces.size(); ++k) d.faces[k] = dupliqueSiPresent(s.faces[k]);
        break;
    }
    case genrePreDessinSphere:
        static_cast<TpreDessinSphere&>(*c).paralleles =
            dupliqueSiPresent(static_cast<const TpreDessinSphere&>(*source).paralleles);
        break;
    case genrePreDessinRevolution:
        static_cast<TpreDessinRevolution&>(*c).hachures =
            dupliqueSiPresent(static_cast<const TpreDessinRevolution&>(*source).hachures);
        break;
    default: break;
    }
    cible = garde.release();
}

void recopiePreDessin(const TpreDessin& source, TpreDessin*& cible) {
    // Unlike copiePreDessin, this copies the content without hatchings or parallels, and reuses a
    // target of the same kind instead of allocating again.
    if (cible && cible->genre != source.genre) liberePreDessin(cible);
    if (!cible) {
        TpreDessin* c = copieContenu(source);
        if (c) oublieExtensions(*c);
        cible = c;
        return;
    }
    // Reused: what it owned goes, its content is replaced.
    libereExtensions(*cible);
    switch (source.genre) {
// The macro ends with its own break, so the cases below do not fall through.
#define KR_RECOPIE(T) static_cast<T&>(*cible) = static_cast<const T&>(source); break
    case genrePreDessinPoint: KR_RECOPIE(TpreDessinPoint);
    case genrePreDessinSegment: KR_RECOPIE(TpreDessinSegment);
    case genrePreDessinCourbe: KR_RECOPIE(TpreDessinCourbe);
    case genrePreDessinAxeGradue: KR_RECOPIE(TpreDessinAxeGradue);
    case genrePreDessinPolyedre: KR_RECOPIE(TpreDessinPolyedre);
    case genrePreDessinSphere: KR_RECOPIE(TpreDessinSphere);
    case genrePreDessinRevolution: KR_RECOPIE(TpreDessinRevolution);
    case genrePreDessinAretes: KR_RECOPIE(TpreDessinAretes);
    case genrePreDessinMaillage: KR_RECOPIE(TpreDessinMaillage);
#undef KR_RECOPIE
    default: break;
    }
    // The assignment has just copied the source's pointers into the target. They are cleared
    // without freeing; otherwise both records would free the same hatchings.
    oublieExtensions(*cible);
}

void creeTablePreDessins(TtablePreDessins*& table) {
    libereTablePreDessins(table);
    table = new TtablePreDessins{};
}

void libereTablePreDessins(TtablePreDessins*& table) {
    if (!table) return;
    // The table holds plain pointers, so its records are freed one by one before it is deleted.
    for (TpreDessin*& p : table->enregistrements) liberePreDessin(p);
    delete std::exchange(table, nullptr);
}

void copieTablePreDessins(const TtablePreDessins* source, TtablePreDessins*& cible) {
    // A null source leaves the target untouched, whereas copiePreDessin empties it in that case.
    if (!source) return;
    auto t = std::make_unique<TtablePreDessins>();
    // Frees the records copied so far if a copy throws. It is declared after t, so it runs while
    // the table still exists.
    struct Vide {
        TtablePreDessins* t;
        ~Vide() {
            if (t)
                for (TpreDessin*& p : t->enregistrements) liberePreDessin(p);
        }
    } vide{t.get()};
    for (std::size_t k = 0; k < source->enregistrements.size(); ++k)
        copiePreDessin(source->enregistrements[k], t->enregistrements[k]);
    // Disarmed only once every record is copied. The old table is replaced after that, so a
    // failure on the way leaves the target as it was.
    vide.t = nullptr;
    libereTablePreDessins(cible);
    cible = t.release();
}

TpreDessin* preDessinObjet(const TfigureKorimble& f, int n) {
    // Reading never creates anything: a missing table or a number out of range simply gives null.
    if (!f.preDessins || n < premierObjetPreDessine || n > capaciteObjets) return nullptr;
    return f.preDessins->enregistrements[static_cast<std::size_t>(n - premierObjetPreDessine)];
}

TpreDessin*& placePreDessin(TfigureKorimble& f, int n) {
    if (n < premierObjetPreDessine || n > capaciteObjets) throw base::ErreurIntervalle("pre-drawing object number");
    // The table is created on first use. The reference returned points into it, so it no longer
    // holds once the table is freed or replaced.
    if (!f.preDessins) creeTablePreDessins(f.preDessins);
    return f.preDessins->enregistrements[static_cast<std::size_t>(n - premierObjetPreDessine)];
}

void liberePreDessinObjet(TfigureKorimble& f, int n) {
    // Looking first avoids creating a table just to free an empty place, and keeps an out-of-range
    // number from throwing.
    if (preDessinObjet(f, n)) liberePreDessin(placePreDessin(f, n));
}

// Installs the function that lets a figure free its whole table of pre-drawings through the hook.
void enregistrePreDessins() { crochetsFigure().liberePreDessins = liberePreDessinsFigure; }

// ---------------------------------------------------------------------------------------------
// Colours and pre-drawing.

void evalueCouleurVariable(TfigureKorimble& f, int n) {
    TdescripteurObjet& d = objetNumero(f, n);
    if (d.prototypeObjet >= 1 && d.prototypeObjet <= capacitePrototypes) {
        const TlistePrototypes* liste = listePrototypesDe(f);
        const Tprototype* p = liste ? liste->prototypes[d.prototypeObjet - 1u] : nullptr;
        // A colour that the prototype has already worked out as a result is left alone.
        if (p && p->couleurVariableResultat) return;
    }
    TstyleObjet& s = d.style;
    marqueCouleurIndefinie(s, false);
    std::uint8_t* composantes[3] = {&s.rouge, &s.vert, &s.bleu};
    for (std::size_t c = 0; c < 3; ++c) {
        // Zero means that this component is fixed, and the value already in the style is kept.
        const std::uint8_t o = s.objetsCouleur[c];
        if (o == 0) continue;
        const double v = reelObjet1(f, o);
        // A small margin absorbs rounding in the calculated value: 255.05 is accepted and becomes
        // 255, while 256 makes the colour undefined. The negated test also catches a value that is
        // not a number. Components handled before the bad one keep their new values, but
        // preDessineObjet does not draw an object whose colour is undefined.
        if (objetNumero(f, o).objetInvalide || !(v >= -0.1) || v > 255.1) {
            marqueCouleurIndefinie(s, true);
            return;
        }
        // Halves to even, within 0..255 after the test above.
        *composantes[c] = static_cast<std::uint8_t>(std::clamp(std::nearbyint(v), 0.0, 255.0));
    }
}

void preDessineObjet(TfigureKorimble& f, int n) {
    if (n < premierObjetPreDessine || n > capaciteObjets) return;
    TdescripteurObjet& d = objetNumero(f, n);
    if (!aPreDessiner(d)) return;
    TpreDessin*& place = placePreDessin(f, n);
    // Remembered now because the record is freed below, before the last call to noteSurfacePleine.
    const bool avait = place != nullptr;
    if ((f.modeTrace || f.modeTraceALaDemande) && avait && traceGardee(d.style)) {
        // The trace position must be kept while the previous record is still in its place.
        if (objetDessine(d.style)) gardePositionTrace(f, n);
        // One position per demand.
        if (f.modeTraceALaDemande) d.style.motStyle &= static_cast<std::uint16_t>(~styleTrace);
    }
    // Called before the early returns, so a filled solid that had a record still counts even when
    // this update makes it disappear.
    noteSurfacePleine(f, d, avait);
    liberePreDessin(place);

    if (d.objetInvalide || !objetDessine(d.style)) return;
    // Objects numbered up to the z axis are hidden together when the frame object is not drawn,
    // whatever their own style says.
    if (n <= objetAxeZ && !objetDessine(objetNumero(f, objetRxyz).style)) return;
    TcategorieObjet categorie = d.categorie;
    // A line that carries a frame is sampled as a graduated axis, so both the kind of record and
    // the sampler follow the replaced category.
    if (categorie == categorieDroite && d.codeConstruction == codeDroiteMunieRepere) categorie = categorieAxeGradue;
    // A point without a mark still needs a record when names are displayed.
    if (categorie == categoriePoint && !marqueDessinee(d.style) && !f.nomsPointsAffiches) return;
    // Must come before the two reads of the colour below, the test for an undefined colour and
    // couleurRVB.
    evalueCouleurVariable(f, n);
    if (couleurIndefinie(d.style)) return;

    TpreDessin* nouveau = nullptr;
    creePreDessin(categorie, nouveau);
    if (!nouveau) return;
    PreDessinEnCours p(nouveau);
    Echantillonnage e{f, limiteValide(f, d)};
    echantillonne(e, n, categorie, *p);
    noteSurfacePleine(f, d, avait || !e.echec);
    // The guard frees the partly filled record, and the place stays empty since the old one is
    // already gone.
    if (e.echec) return;
    p->couleur = couleurRVB(d.style);
    place = p.release();
    // The restriction goes by object number, so the record has to be in its place first.
    if (f.planIsoleActif) restreintObjetAuPlanIsole(f, n);
}

void preDessineTout(TfigureKorimble& f) {
    // Goes through the objects in order without clearing the filled-surface flag or calculating
    // the isolated plane, unlike the two passes below.
    for (int n = premierObjetPreDessine; n <= f.nombreObjets; ++n)
        if (aPreDessiner(objetNumero(f, n))) preDessineObjet(f, n);
}

void preDessineDependantsDuPilote(TfigureKorimble& f) {
    f.surfacesPleinesPresentes = 0;
    // The plane comes first because preDessineObjet restricts each new record to it.
    if (f.planIsoleActif) calculePlanIsole(f);
    for (int n = premierObjetPreDessine; n <= f.nombreObjets; ++n) {
        const TdescripteurObjet& d = objetNumero(f, n);
        if (!aPreDessiner(d)) continue;
        // An object that does not move itself must still be redone when its limiting solid depends
        // on the driver, because its clipping changes with that solid.
        if (dependDuPilote(d) || (d.boiteLimite != 0 && dependDuPilote(objetNumero(f, d.boiteLimite))))
            preDessineObjet(f, n);
    }
    restreintDessinsAuPlanIsole(f);
}

void preDessineEnsemble(TfigureKorimble& f, const TensembleObjets& ensemble) {
    f.surfacesPleinesPresentes = 0;
    if (f.planIsoleActif) calculePlanIsole(f);
    for (int n = premierObjetPreDessine; n <= f.nombreObjets; ++n) {
        const TdescripteurObjet& d = objetNumero(f, n);
        if (!aPreDessiner(d)) continue;
        // The set need not list the objects limited by one of its members: they are redone as
        // well, since their clipping may have changed.
        if (ensemble.contient(static_cast<unsigned>(n)) ||
            (d.boiteLimite != 0 && ensemble.contient(d.boiteLimite)))
            preDessineObjet(f, n);
    }
    restreintDessinsAuPlanIsole(f);
}

}  // namespace kr
