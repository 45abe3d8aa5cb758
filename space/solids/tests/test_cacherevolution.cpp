#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "cacheessai.h"
#include "space/solids/cache.h"

namespace kr {
namespace {

using std::numbers::pi;
using P3 = std::array<double, 3>;

class CacheRevolution : public essai::Caches {
protected:
    // A cylinder from a to b (a the first end), a cone of apex s over the disc of centre o, a
    // frustum between the discs of centres a and b.
    int cylindre(P3 a, P3 b, double r) {
        return objet(codeCylindre, nom(), {point(nom(), a[0], a[1], a[2]), point(nom(), b[0], b[1], b[2])}, {r},
                     {std::to_string(r)});
    }
    int cone(P3 s, P3 o, double r) {
        return objet(codeCone, nom(), {point(nom(), s[0], s[1], s[2]), point(nom(), o[0], o[1], o[2])}, {r},
                     {std::to_string(r)});
    }
    int tronc(P3 a, P3 b, double ra, double rb) {
        return objet(codeTroncCone, nom(), {point(nom(), a[0], a[1], a[2]), point(nom(), b[0], b[1], b[2])},
                     {ra, rb}, {std::to_string(ra), std::to_string(rb)});
    }
    TsolideRevolution& solide(int n) { return static_cast<TsolideRevolution&>(*solideObjet(f, n)); }
    // The solid alone prepared for the current view.
    TsolideRevolution& vuDe(int n) {
        TsolideRevolution& r = solide(n);
        prepareVueRevolution(r, f);
        return r;
    }

    // What the viewer sees, from the solid itself: the point is inside it or the ray from it
    // towards the viewer meets it. Along the ray, between the two base planes, the distance
    // from the axis less the radius there is convex: its least value decides.
    bool cacheParRayon(const TsolideRevolution& r, const P3& p) const {
        const auto& d = f.directionVue;
        P3 q{};
        for (std::size_t i = 0; i < 3; ++i) q[i] = p[i] - r.c1[i];
        const double t0 = q[0] * r.axe[0] + q[1] * r.axe[1] + q[2] * r.axe[2];
        const double td = d[0] * r.axe[0] + d[1] * r.axe[1] + d[2] * r.axe[2];
        double lo = 0, hi = 10;
        if (std::fabs(td) < 1e-12) {
            if (t0 > 0 || t0 < -r.hauteur) return false;
        } else {
            const double s1 = -t0 / td, s2 = (-r.hauteur - t0) / td;
            lo = std::max(lo, std::min(s1, s2));
            hi = std::min(hi, std::max(s1, s2));
            if (lo > hi) return false;
        }
        const auto ecart = [&](double s) {
            P3 x{};
            for (std::size_t i = 0; i < 3; ++i) x[i] = q[i] + s * d[i];
            const double t = x[0] * r.axe[0] + x[1] * r.axe[1] + x[2] * r.axe[2];
            for (std::size_t i = 0; i < 3; ++i) x[i] -= t * r.axe[i];
            const double rayon = r.cylindre ? r.rayon1 : (t / r.longueur + 1) * r.rayon1;
            return std::hypot(x[0], x[1], x[2]) - rayon;
        };
        // Golden section.
        const double g = (std::sqrt(5.0) - 1) / 2;
        double m1 = hi - g * (hi - lo), m2 = lo + g * (hi - lo);
        double e1 = ecart(m1), e2 = ecart(m2);
        while (hi - lo > 1e-3) {
            if (e1 < e2) {
                hi = m2;
                m2 = m1;
                e2 = e1;
                m1 = hi - g * (hi - lo);
                e1 = ecart(m1);
            } else {
                lo = m1;
                m1 = m2;
                e1 = e2;
                m2 = lo + g * (hi - lo);
                e2 = ecart(m2);
            }
        }
        return std::min({e1, e2, ecart(lo), ecart(hi)}) < 0;
    }
    // The same answer at the point and a little way off along each axis: far from the surface
    // and from the outline, where the margins of the tests do not count.
    bool clair(const TsolideRevolution& r, const P3& p, bool& cache) const {
        cache = cacheParRayon(r, p);
        constexpr double ecart = 0.01;
        for (std::size_t i = 0; i < 3; ++i)
            for (const double s : {-ecart, ecart}) {
                P3 q = p;
                q[i] += s;
                if (cacheParRayon(r, q) != cache) return false;
            }
        return true;
    }
    P3 monde(const TpointEntier& p) const {
        return {p[0] / f.echelleEntiere, p[1] / f.echelleEntiere, p[2] / f.echelleEntiere};
    }

private:
    std::string nom() { return "r" + std::to_string(++noms_); }
    int noms_ = 0;
};

// Seen from +x along its axis, the cylinder hides what lies behind its disc; seen across its
// axis, its back plane faces the viewer.
TEST_F(CacheRevolution, unCylindreVuEnBoutEtDeCote) {
    const int c = cylindre({0, 0, 0}, {2, 0, 0}, 1);
    ASSERT_TRUE(valide(c)) << raison(c);
    opaque(c);
    vueDeFace();
    prepare();
    ASSERT_EQ(f.nombreSolidesCachants, 1);
    const TvueRevolution& v = solide(c).vue;
    EXPECT_TRUE(v.vueEnBout);
    EXPECT_TRUE(v.sansContour);
    EXPECT_FALSE(v.vueDeCote);
    EXPECT_TRUE(cache({-1, 0, 0.99}));
    EXPECT_TRUE(cache({-1, 0.99, 0}));
    EXPECT_TRUE(cache({1, 0.5, 0.5}));  // inside
    EXPECT_FALSE(cache({-1, 0, 1.01}));
    EXPECT_FALSE(cache({3, 0, 0}));

    vue(pi / 2, 0, 0);
    prepare();
    EXPECT_FALSE(v.vueEnBout);
    EXPECT_FALSE(v.sansContour);
    EXPECT_TRUE(v.vueDeCote);
    EXPECT_NEAR(v.q[0], 0, 1e-12);
    EXPECT_NEAR(v.q[1], -1, 1e-12);
    EXPECT_NEAR(v.q[2], 0, 1e-12);
    // The outline generatrices run along the axis at a radius on either side of it.
    const double e = f.echelleEntiere;
    EXPECT_NEAR(std::fabs(valeurPlanContourRevolution(solide(c), entier({1, 0, 1}))), 0, 1);
    EXPECT_NEAR(valeurPlanContourRevolution(solide(c), entier({1, -0.5, 0})), 0.5 * e, 1);
    EXPECT_TRUE(cache({1, 2, 0}));      // behind
    EXPECT_TRUE(cache({1, 0.5, 0.5}));  // inside
    EXPECT_FALSE(cache({1, -2, 0}));    // in front
    EXPECT_FALSE(cache({3, 2, 0}));     // beyond its end
    EXPECT_FALSE(cache({1, 2, 1.1}));   // beyond its side
}

// Seen across its axis, the cone hides within its triangle: half-width 0.75 at height 0.5.
TEST_F(CacheRevolution, unConeVuDeCote) {
    const int c = cone({0, 0, 2}, {0, 0, 0}, 1);
    ASSERT_TRUE(valide(c)) << raison(c);
    opaque(c);
    vueDeFace();
    prepare();
    ASSERT_EQ(f.nombreSolidesCachants, 1);
    EXPECT_TRUE(solide(c).vue.vueDeCote);
    EXPECT_TRUE(cache({-2, 0, 0.5}));
    EXPECT_TRUE(cache({-2, 0.7, 0.5}));
    EXPECT_TRUE(cache({-2, -0.7, 0.5}));
    EXPECT_FALSE(cache({-2, 0.8, 0.5}));
    EXPECT_FALSE(cache({-2, -0.8, 0.5}));
    EXPECT_TRUE(cache({0.2, 0, 0.5}));  // inside
    EXPECT_FALSE(cache({2, 0, 0.5}));
    EXPECT_FALSE(cache({-2, 0, 2.1}));  // above the apex
    EXPECT_FALSE(cache({-2, 0, -0.1}));  // below the base
}

// A cone or frustum seen nearly along its axis shows no outline: the apex falls inside the big
// base's image. Tilted further, the outline comes back.
TEST_F(CacheRevolution, presDeLAxePasDeContour) {
    const int c = cone({2, 0, 0}, {0, 0, 0}, 1);
    const int t = tronc({0, 0, 5}, {2, 0, 5}, 1, 0.5);
    ASSERT_TRUE(valide(c) && valide(t));
    for (const double angle : {0.0, 0.2, -0.2}) {
        vue(angle, 0, 0);
        EXPECT_TRUE(vuDe(c).vue.sansContour) << angle;
        EXPECT_TRUE(vuDe(t).vue.sansContour) << angle;
        EXPECT_EQ(solide(c).vue.vueEnBout, angle == 0) << angle;
    }
    vue(0.6, 0, 0);
    EXPECT_FALSE(vuDe(c).vue.sansContour);
    EXPECT_FALSE(vuDe(t).vue.sansContour);
    // The outline touches the big base's circle and meets the apex.
    const TvueRevolution& v = solide(c).vue;
    const TsolideRevolution& r = solide(c);
    for (std::size_t k = 0; k < 2; ++k) {
        const P3 t1{v.contourGrandeBase[0][k], v.contourGrandeBase[1][k], v.contourGrandeBase[2][k]};
        EXPECT_NEAR(std::hypot(t1[1], t1[2]), 1, 1e-12);
        EXPECT_NEAR(t1[0], 0, 1e-12);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(v.contourPetiteBase[i][k], r.sommet[i], 1e-12);
    }
    // Both outline points and the apex lie in the back plane.
    for (std::size_t k = 0; k < 2; ++k)
        EXPECT_NEAR(valeurPlanContourRevolution(
                        r, entier({v.contourGrandeBase[0][k], v.contourGrandeBase[1][k], v.contourGrandeBase[2][k]})),
                    0, 1);
    EXPECT_NEAR(valeurPlanContourRevolution(r, entier(r.sommet)), 0, 1);
}

// A point of the lateral surface that faces the viewer is not hidden by it: the limit of the
// ratio is 0.9999. Ten units inside, it is.
TEST_F(CacheRevolution, unPointDeLaSurfaceNEstPasCache) {
    const int c = cylindre({-1, 0, 0}, {1, 0, 0}, 1);
    const int k = cone({0, 0, 2}, {0, 0, -2}, 2);
    vue(0.3, 0.2, 0);
    const TsolideRevolution& r = vuDe(c);
    const TsolideRevolution& s = vuDe(k);
    const auto& d = f.directionVue;
    const double dedans = 1 - 10 / f.echelleEntiere;
    int vus = 0;
    for (int i = 0; i < 360; i += 5) {
        const double a = i * pi / 180, x = std::cos(a), y = std::sin(a);
        // On the cylinder at mid-length, on the cone at mid-height (radius 1, normal (x, y, 1/2)).
        if (y * d[1] + x * d[2] > 0.05) {
            ++vus;
            EXPECT_FALSE(pointCacheRevolution(r, entier({0, y, x}))) << i;
            EXPECT_TRUE(pointCacheRevolution(r, entier({0, dedans * y, dedans * x}))) << i;
        }
        if (x * d[0] + y * d[1] + 0.5 * d[2] > 0.05) {
            ++vus;
            EXPECT_FALSE(pointCacheRevolution(s, entier({x, y, 0}))) << i;
            EXPECT_TRUE(pointCacheRevolution(s, entier({dedans * x, dedans * y, 0}))) << i;
        }
    }
    EXPECT_GT(vus, 60);
}

// A plane that a segment crosses by less than two integer units is parallel to it: the start
// value decides. Across the axis, f_M is the height z in integer units and R1 = 10239.
TEST_F(CacheRevolution, unSegmentParalleleEstDecideParSonDebut) {
    const int c = cylindre({0, 0, 0}, {2, 0, 0}, 1);
    vue(pi / 2, 0, 0);  // the viewer on the side of -y
    const TsolideRevolution& r = vuDe(c);
    ASSERT_TRUE(r.vue.vueDeCote);
    ASSERT_NEAR(std::fabs(r.vue.m[2]), 1, 1e-12);
    const std::int32_t e = 10240;
    struct Cas {
        std::int32_t z0;
        std::int32_t z1;
        std::int32_t y;
        int morceaux;
    };
    for (const Cas& cas : {Cas{10239, 10240, 2 * e, 3},   // starts within: hidden along the axis
                           Cas{10240, 10239, 2 * e, 1},   // starts beyond
                           Cas{10239, 10240, -2 * e, 1},  // in front
                           Cas{-10239, -10240, 2 * e, 3}, Cas{-10240, -10239, 2 * e, 1}}) {
        TdecoupageSegment s{};
        initialiseDecoupage(f, s, {-e, cas.y, cas.z0}, {3 * e, cas.y, cas.z1});
        intervalleCacheRevolution(r, s);
        EXPECT_EQ(s.n, cas.morceaux) << cas.z0 << " " << cas.y;
        EXPECT_EQ(s.premierCache, 0);
        if (s.n == 3) {
            EXPECT_NEAR(s.t[1], 0.25 - 0.001, 1e-4);
            EXPECT_NEAR(s.t[2], 0.75 + 0.001, 1e-4);
        }
    }
}

// Seen across its axis, a cylinder splits a segment behind it and leaves one in front whole.
TEST_F(CacheRevolution, unSegmentDerriereUnCylindreVuDeCote) {
    const int c = cylindre({0, 0, 0}, {0, 2, 0}, 1);
    opaque(c);
    vueDeFace();
    prepare();
    ASSERT_TRUE(solide(c).vue.vueDeCote);
    TsegmentDecoupe m = decoupe({-2, -2, 0}, {-2, 4, 0});
    ASSERT_EQ(m.nombreMorceaux, 3);
    EXPECT_EQ(m.premierCache, 0);
    // The hidden piece is y from 0 to 2, widened by 0.001 of the segment.
    const std::int32_t x0 = xEcranPoint(f, entier({-2, 0, 0})), x2 = xEcranPoint(f, entier({-2, 2, 0}));
    EXPECT_NEAR(m.x[1], x0, 1);
    EXPECT_NEAR(m.x[2], x2, 1);
    m = decoupe({2, -2, 0}, {2, 4, 0});
    EXPECT_EQ(m.nombreMorceaux, 1);
    EXPECT_EQ(m.premierCache, 0);
    // Through it: hidden from where it enters.
    m = decoupe({2, 1, 0}, {-2, 1, 0});
    EXPECT_EQ(m.nombreMorceaux, 2);
    EXPECT_EQ(m.premierCache, 0);
}

// A frustum seen from its small base and from its big base.
TEST_F(CacheRevolution, unTroncDeCone) {
    const int t = tronc({0, 0, 0}, {2, 0, 0}, 1, 0.5);
    opaque(t);
    vueDeFace();
    prepare();
    const TvueRevolution& v = solide(t).vue;
    EXPECT_TRUE(v.vueEnBout);
    EXPECT_FALSE(v.axeVersObservateur);  // the small base faces the viewer
    EXPECT_TRUE(cache({-1, 0, 0.9}));    // behind the big base
    EXPECT_TRUE(cache({1, 0, 0.7}));     // inside, radius 0.75 there
    EXPECT_FALSE(cache({1, 0, 0.8}));    // on the slanted side, which faces the viewer
    EXPECT_FALSE(cache({3, 0, 0}));
    EXPECT_TRUE(cache({1.5, 0.4, 0.4}));

    vue(pi, 0, 0);  // from -x: the big base faces the viewer
    prepare();
    EXPECT_TRUE(v.axeVersObservateur);
    EXPECT_TRUE(cache({3, 0, 0.9}));
    EXPECT_FALSE(cache({-1, 0, 0.5}));
    EXPECT_FALSE(cache({3, 0, 1.1}));
}

// Seen from its apex with no outline, a cone leaves visible a segment that runs outside it
// in front of its base, though the line meets the cone's mirror image beyond the apex.
TEST_F(CacheRevolution, unConeVuDeSonSommetLaisseVoirCeQuiEstDevantLui) {
    const int c = cone({2, 0, 0}, {0, 0, 0}, 1);
    opaque(c);
    vueDeFace();
    prepare();
    ASSERT_TRUE(solide(c).vue.sansContour);
    ASSERT_FALSE(solide(c).vue.axeVersObservateur);
    TsegmentDecoupe m = decoupe({2.5, 0, 0.3}, {1.5, 0, 0.9});
    EXPECT_EQ(m.nombreMorceaux, 1);
    EXPECT_EQ(m.premierCache, 0);
    // Into the cone and out through its base: hidden from where it enters.
    m = decoupe({1.5, 0, 0.9}, {-1, 0, 0});
    EXPECT_EQ(m.nombreMorceaux, 2);
    EXPECT_EQ(m.premierCache, 0);
}

// Segments that pass beside a cone or frustum while their line meets its whole cone beyond the
// base, beyond the apex, or nearly along a generatrix: nothing of them is hidden.
TEST_F(CacheRevolution, unSegmentQuiPasseACoteDUnConeResteVisible) {
    const int penche = cone({0, 0, 2}, {0.2, 0.1, 0}, 1.3);
    const int couche = cone({-2, 0, 0}, {0, 0, 0}, 1);
    const int tronque = tronc({0.5, 0, 0}, {0, 1.5, 0.5}, 0.4, 1.1);
    struct Cas {
        int solide;
        std::array<double, 3> vue;
        TpointEntier a;
        TpointEntier b;
    };
    for (const Cas& cas : {Cas{penche, {-0.413511, 1.568908, 0.152930}, {-2979, -10845, 21418}, {-17224, 3440, -12804}},
                           Cas{couche, {0.843044, 2.382509, 0.544389}, {8721, 7584, 26300}, {-29938, 3207, -3282}},
                           Cas{tronque, {1.2932, -0.398961, -0.596505}, {11168, -11395, -30643}, {-22345, 24279, 23415}},
                           Cas{couche, {2.222425, 2.216049, -2.311078}, {-19213, 1250, 5877}, {13740, 17761, 5766}}}) {
        vue(cas.vue[0], cas.vue[1], cas.vue[2]);
        const TsolideRevolution& r = vuDe(cas.solide);
        TdecoupageSegment s{};
        for (std::size_t i = 0; i < 3; ++i) {
            s.p0[i] = cas.a[i];
            s.d[i] = static_cast<double>(cas.b[i]) - cas.a[i];
        }
        s.t[1] = 1;
        s.n = 1;
        intervalleCacheRevolution(r, s);
        EXPECT_EQ(s.n, 1) << cas.vue[0];
        EXPECT_EQ(s.premierCache, 0) << cas.vue[0];
        for (int j = 0; j <= 20; ++j) {
            const double u = j / 20.0;
            EXPECT_FALSE(cacheParRayon(r, {(s.p0[0] + u * s.d[0]) / f.echelleEntiere, (s.p0[1] + u * s.d[1]) / f.echelleEntiere,
                                           (s.p0[2] + u * s.d[2]) / f.echelleEntiere}))
                << cas.vue[0] << " " << u;
        }
    }
}

// Below one integer unit of radius or of length, the solid hides nothing: its margins swallow
// it, and the tests would divide by zero.
TEST_F(CacheRevolution, unSolideDUneUniteNeCacheRien) {
    const double u = 1 / 10240.0;
    const int petitRayon = cylindre({0, 0, 0}, {2, 0, 0}, u);
    const int courtCone = cone({0.5 * u, 0, 0}, {0, 0, 0}, 1);
    const int courtTronc = tronc({0, 0, 0}, {0.4 * u, 0, 0}, 1, 0.5);  // 0.8 unit to its apex
    vue(0.3, 0.4, 0);
    for (const int n : {petitRayon, courtCone, courtTronc}) {
        ASSERT_TRUE(valide(n)) << raison(n);
        const TsolideRevolution& r = vuDe(n);
        EXPECT_FALSE(pointCacheRevolution(r, entier({-1, 0, 0}))) << n;
        EXPECT_FALSE(pointCacheRevolution(r, entier({0, 0, 0}))) << n;
        TdecoupageSegment s{};
        initialiseDecoupage(f, s, entier({-3, -0.5, 0}), entier({-3, 0.5, 0}));
        intervalleCacheRevolution(r, s);
        EXPECT_EQ(s.n, 1) << n;
        EXPECT_EQ(s.premierCache, 0) << n;
    }
}

// A segment whose ends are the same integer point is that point, hidden or not, for every kind;
// the cone's test never divides by its length.
TEST_F(CacheRevolution, unSegmentDeLongueurNulleEstUnPoint) {
    const int c = cone({0, 0, 2}, {0, 0, 0}, 1);
    const int t = tronc({0, 0, 4}, {0, 0, 6}, 1, 0.5);
    const int y = cylindre({0, 4, 0}, {0, 6, 0}, 1);
    vue(0.3, 0.4, 0);
    for (const int n : {c, t, y}) {
        const TsolideRevolution& r = vuDe(n);
        const P3 centre{(r.c1[0] + r.c2[0]) / 2, (r.c1[1] + r.c2[1]) / 2, (r.c1[2] + r.c2[2]) / 2};
        for (const double dx : {-3.0, 0.0, 3.0}) {
            const P3 p{centre[0] + dx, centre[1], centre[2]};
            TdecoupageSegment s{};
            s.p0 = monde(entier(p));
            for (double& x : s.p0) x *= f.echelleEntiere;
            s.t[1] = 1;
            s.n = 1;
            intervalleCacheRevolution(r, s);
            EXPECT_EQ(s.premierCache != 0, pointCacheRevolution(r, entier(p))) << n << " " << dx;
            EXPECT_EQ(s.n, 1);
        }
    }
}

// Every answer of the point test and of the split, far from the surface, agrees with the ray
// from the point towards the viewer: cylinders, cones and frustums in both directions, seen
// along, across and at random angles.
TEST_F(CacheRevolution, lesTestsSuiventLeRayonVersLObservateur) {
    const std::vector<int> solides = {
        cylindre({0, 0, 0}, {2, 0, 0}, 1),   cylindre({0, 0, 0}, {-1.5, 0.5, 0.3}, 0.7),
        cone({2, 0, 0}, {0, 0, 0}, 1),       cone({-2, 0, 0}, {0, 0, 0}, 1),
        cone({0, 0, 2}, {0.2, 0.1, 0}, 1.3), tronc({0, 0, 0}, {2, 0, 0}, 1, 0.5),
        tronc({0, 0, 0}, {-2, 0, 0}, 1, 0.5), tronc({0.5, 0, 0}, {0, 1.5, 0.5}, 0.4, 1.1),
    };
    for (const int n : solides) ASSERT_TRUE(valide(n)) << raison(n);
    std::vector<std::array<double, 3>> vues = {{0, 0, 0},   {pi, 0, 0},       {pi / 2, 0, 0}, {0, pi / 2, 0},
                                               {0.2, 0, 0}, {pi - 0.3, 0, 0}, {0.6, 0, 0},    {pi + 0.7, 0.1, 0},
                                               {-0.349, 0.436, 0}};
    std::mt19937 alea(67);
    std::uniform_real_distribution<double> angle(-pi, pi);
    for (int i = 0; i < 4; ++i) vues.push_back({angle(alea), angle(alea), angle(alea)});

    int comparesPoints = 0, comparesSegments = 0;
    for (const auto& a : vues) {
        vue(a[0], a[1], a[2]);
        for (const int n : solides) {
            const TsolideRevolution& r = vuDe(n);
            essai::ComparaisonRayon c{[&](const TpointEntier& p) { return pointCacheRevolution(r, p); },
                                      [&](TdecoupageSegment& s) { intervalleCacheRevolution(r, s); },
                                      [&](const P3& x) { return cacheParRayon(r, x); }};
            essai::compareAuRayon(f, c, alea,
                                  "view " + std::to_string(a[0]) + " " + std::to_string(a[1]) + " " +
                                      std::to_string(a[2]) + ", solid " + std::to_string(n));
            comparesPoints += c.points;
            comparesSegments += c.segments;
        }
    }
    EXPECT_GT(comparesPoints, 10000);
    EXPECT_GT(comparesSegments, 30000);
}

}  // namespace
}  // namespace kr

namespace kr {
namespace {

// The screen record of a solid of revolution as its builder leaves it before the hiding: the
// outline generatrices of the view in the pre-drawing, drawn unless there is no outline.
class DessinRevolution : public CacheRevolution {
protected:
    TdessinObjet* o = nullptr;
    void TearDown() override {
        libereDessinObjet(o);
        CacheRevolution::TearDown();
    }
    TdessinCylindre& cache(int n) {
        if (!o) alloueDessinObjet(categorieCylindre, o);
        auto& d = commeDessin<TdessinCylindre>(*o);
        auto& p = commePreDessin<TpreDessinRevolution>(*preDessinObjet(f, n));
        if (positionSolideCachant(f, n) == 0) prepareVueRevolution(solide(n), f);
        const TvueRevolution& v = solide(n).vue;
        for (std::size_t i = 0; i < 2; ++i) {
            d.generatriceNonDessinee[i] = v.sansContour;
            p.premieresGeneratrices[i] = entier({v.contourGrandeBase[0][i], v.contourGrandeBase[1][i], v.contourGrandeBase[2][i]});
            p.secondesGeneratrices[i] = entier({v.contourPetiteBase[0][i], v.contourPetiteBase[1][i], v.contourPetiteBase[2][i]});
        }
        morceauxCachesRevolution(f, n, d);
        return d;
    }
};

struct Sommets {
    int total = 0;
    int caches = 0;
    bool traitsCoupes = true;  // every hidden vertex starts a stroke, and so does the one after it
};
Sommets compte(const std::array<TsommetEcran, capaciteSommetsCourbeEcran>& s, int n) {
    Sommets c;
    c.total = n;
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!sommetCache(s[k])) {
            if (i > 0 && sommetCache(s[k - 1]) && !sommetDebutDeTrait(s[k])) c.traitsCoupes = false;
            continue;
        }
        ++c.caches;
        if (!sommetDebutDeTrait(s[k])) c.traitsCoupes = false;
    }
    return c;
}

// Alone and opaque, a cylinder hides the back half of its far base and nothing else of itself;
// drawn as wire, nothing.
TEST_F(DessinRevolution, unCylindreCacheLaMoitieArriereDeSaBaseDuFond) {
    const int c = cylindre({0, 0, 0}, {-2, 0, 0}, 1);
    opaque(c);
    vue(0.5, 0.4, 0);
    prepare();
    ASSERT_EQ(f.nombreSolidesCachants, 1);
    const TvueRevolution& v = solide(c).vue;
    ASSERT_FALSE(v.sansContour);
    ASSERT_TRUE(v.axeVersObservateur);
    const TdessinCylindre& d = cache(c);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(d.generatrices[i].nombreMorceaux, 1) << i;
        EXPECT_EQ(d.generatrices[i].premierCache, 0) << i;
    }
    const Sommets devant = compte(d.sommets1, d.nombreSommets1), fond = compte(d.sommets2, d.nombreSommets2);
    EXPECT_GT(devant.total, 50);
    EXPECT_EQ(devant.caches, 0);
    EXPECT_EQ(fond.total, devant.total);
    EXPECT_NEAR(fond.caches, fond.total / 2, fond.total / 20 + 2);
    EXPECT_TRUE(fond.traitsCoupes);
    for (const auto h : d.hachures) EXPECT_EQ(h, nullptr);

    f.filDeFer = 1;
    prepare();
    const TdessinCylindre& fil = cache(c);
    EXPECT_EQ(compte(fil.sommets2, fil.nombreSommets2).caches, 0);
    f.filDeFer = 0;
}

// Seen along its axis from its apex, an opaque cone hides its whole base; hatched, its lateral
// lines are all drawn and visible. Seen from its base, only the base is hatched.
TEST_F(DessinRevolution, unConeVuDeSonSommetCacheSaBase) {
    const int c = cone({2, 0, 0}, {0, 0, 0}, 1);
    hachure(c);
    vueDeFace();
    prepare();
    ASSERT_EQ(f.nombreSolidesCachants, 1);
    ASSERT_TRUE(solide(c).vue.sansContour);
    const TdessinCylindre& d = cache(c);
    const Sommets base = compte(d.sommets1, d.nombreSommets1);
    EXPECT_GT(base.total, 50);
    EXPECT_EQ(base.caches, base.total);
    EXPECT_EQ(d.nombreSommets2, 0);
    EXPECT_EQ(d.hachures[0], nullptr);
    EXPECT_EQ(d.hachures[1], nullptr);
    ASSERT_NE(d.hachures[2], nullptr);
    const auto& pre = commePreDessin<TpreDessinRevolution>(*preDessinObjet(f, c));
    EXPECT_EQ(d.hachures[2]->nombre, (*pre.hachures)[2].nombre);
    for (int i = 0; i < d.hachures[2]->nombre; ++i) {
        const TsegmentDecoupe& m = d.hachures[2]->segments[static_cast<std::size_t>(i)];
        EXPECT_EQ(m.premierCache, 0) << i;
        EXPECT_EQ(m.nombreMorceaux, 1) << i;
    }

    vue(pi, 0, 0);
    prepare();
    const TdessinCylindre& e = cache(c);
    EXPECT_EQ(compte(e.sommets1, e.nombreSommets1).caches, 0);
    ASSERT_NE(e.hachures[0], nullptr);
    EXPECT_EQ(e.hachures[2], nullptr);
}

// With an outline, only the generatrices in front of it are hatched; a cube in front hides part
// of the outline, which its own solid never does.
TEST_F(DessinRevolution, lesGeneratricesDeDevantEtUnCubeDevant) {
    const int c = cylindre({0, 0, 0}, {0, 0, 2}, 1);
    hachure(c);
    vue(0.3, 0.3, 0);
    prepare();
    const TvueRevolution& v = solide(c).vue;
    ASSERT_FALSE(v.sansContour);
    const auto& pre = commePreDessin<TpreDessinRevolution>(*preDessinObjet(f, c));
    const TdessinCylindre& d = cache(c);
    ASSERT_NE(d.hachures[2], nullptr);
    EXPECT_LT(d.hachures[2]->nombre, (*pre.hachures)[2].nombre * 0.6);
    EXPECT_GT(d.hachures[2]->nombre, (*pre.hachures)[2].nombre * 0.4);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(d.generatrices[i].nombreMorceaux, 1);

    // A cube between the viewer and the top of the cylinder.
    const int cube = cubeEn({3, -4, 0.8}, 8);
    opaque(cube);
    prepare();
    ASSERT_EQ(f.nombreSolidesCachants, 2);
    const TdessinCylindre& e = cache(c);
    int caches = 0;
    for (std::size_t i = 0; i < 2; ++i) caches += e.generatrices[i].nombreMorceaux > 1 || e.generatrices[i].premierCache;
    EXPECT_GT(caches, 0);
}

// While a plane is isolated nothing hides, only the base in that plane is drawn and hatched,
// and no generatrix is hatched, whatever the view.
TEST_F(DessinRevolution, unPlanIsoleNeGardeQueSaBase) {
    const int c = cylindre({0, 0, 0}, {0, 2, 0}, 1);
    hachure(c);
    vueDeFace();
    prepare();
    ASSERT_TRUE(solide(c).vue.vueDeCote);
    f.planIsoleActif = 1;
    prepare();
    EXPECT_EQ(f.nombreSolidesCachants, 0);
    auto& p = commePreDessin<TpreDessinRevolution>(*preDessinObjet(f, c));
    ASSERT_NE(p.hachures, nullptr);
    p.premiereBaseDansPlanIsole = 1;
    p.secondeBaseDansPlanIsole = 0;
    (*p.hachures)[0].dansPlanIsole = 1;
    (*p.hachures)[1].dansPlanIsole = 0;
    const TdessinCylindre& d = cache(c);
    EXPECT_GT(d.nombreSommets1, 50);
    EXPECT_EQ(compte(d.sommets1, d.nombreSommets1).caches, 0);
    EXPECT_EQ(d.nombreSommets2, 0);
    ASSERT_NE(d.hachures[0], nullptr);
    EXPECT_EQ(d.hachures[0]->nombre, (*p.hachures)[0].nombre);
    EXPECT_EQ(d.hachures[1], nullptr);
    EXPECT_EQ(d.hachures[2], nullptr);
    f.planIsoleActif = 0;
}

}  // namespace
}  // namespace kr
