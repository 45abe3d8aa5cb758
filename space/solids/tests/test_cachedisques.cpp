#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "cacheessai.h"
#include "space/solids/cache.h"

namespace kr {
namespace {

using Points = std::vector<std::array<std::int32_t, 2>>;
using P3 = std::array<double, 3>;
using std::numbers::pi;

class CacheDisques : public essai::Caches {
protected:
    // The split of a b (world) by every hiding solid, before it goes to the screen.
    TdecoupageSegment coupe(P3 a, P3 b) {
        TdecoupageSegment s;
        initialiseDecoupage(f, s, entier(a), entier(b));
        appliqueSolidesCachants(f, s, 0);
        return s;
    }
    std::uint8_t patronDe(int polyedre, double ouverture) {
        const std::string texte = std::to_string(ouverture);
        return objet(codePatron, "n" + std::to_string(++patrons_), {static_cast<std::uint8_t>(polyedre)}, {ouverture},
                     {texte});
    }
    const TsolideSphere& solideSphereDe(int n) { return static_cast<const TsolideSphere&>(*solideObjet(f, n)); }
    const TsolideDisque& solideDisqueDe(int n) { return static_cast<const TsolideDisque&>(*solideObjet(f, n)); }

private:
    int patrons_ = 0;
};

// The breakpoints of a split and whether its first piece is hidden.
void attendu(const TdecoupageSegment& s, const std::vector<double>& t, bool premierCache, const std::string& cas,
             double tolerance = 1e-9) {
    ASSERT_EQ(s.n + 1u, t.size()) << cas;
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(s.t[i], t[i], tolerance) << cas << ", breakpoint " << i;
    EXPECT_EQ(s.premierCache != 0, premierCache) << cas;
}

// ---- Spheres -----------------------------------------------------------------------------------

// Seen from +x: the sphere hides what lies behind it within its outline, and what lies in it.
TEST_F(CacheDisques, uneSphereOpaqueCacheCeQuiEstDerriereEtCeQuiEstDedans) {
    opaque(sphere({0, 0, 0}, 1));
    vueDeFace();
    prepare();
    ASSERT_EQ(f.nombreSolidesCachants, 1);
    EXPECT_TRUE(cache({0.5, 0, 0}));
    EXPECT_TRUE(cache({-1.5, 0, 0}));
    EXPECT_FALSE(cache({1.5, 0, 0}));
    EXPECT_FALSE(cache({-1.5, 0, 1.2}));
    const TsegmentDecoupe devant = decoupe({2, -3, 0}, {2, 3, 0});
    EXPECT_EQ(devant.nombreMorceaux, 1);
    EXPECT_EQ(devant.premierCache, 0);

    // One integer unit is the margin: R is the radius in integer units, x the depth from the
    // plane through the centre facing the viewer.
    const std::int32_t R = coordonneeEntiere(f, 1);
    struct Cas {
        const char* nom;
        TpointEntier p;
        bool cache;
    } const cas[] = {
        {"one unit in front, at the centre (inside)", {1, 0, 0}, true},
        {"one unit in front, one unit in from the rim (outside)", {1, R - 1, 0}, false},
        {"on the near surface", {R, 0, 0}, false},
        {"two units behind, one in from the outline", {-2, R - 1, 0}, true},
        {"two units behind, on the outline", {-2, R, 0}, false},
        {"one unit behind, one in from the outline", {-1, R - 1, 0}, false},
    };
    for (const Cas& c : cas) EXPECT_EQ(pointCache(f, c.p), c.cache) << c.nom;
}

TEST_F(CacheDisques, unSegmentDevantLaSphereResteVisibleUnSegmentQuiLaPerceEstCacheDesSonEntree) {
    opaque(sphere({0, 0, 0}, 1));
    vueDeFace();
    prepare();
    const double entree = (2 - 1 / std::numbers::sqrt2) / 4;  // where (2 - 4t)^2 + (4t - 2)^2 = 1
    struct Cas {
        const char* nom;
        P3 a, b;
        std::vector<double> t;
        bool premierCache;
    } const cas[] = {
        {"in front, across the outline", {1.5, -3, 0.5}, {1.5, 3, 0.5}, {0, 1}, false},
        {"behind, across the outline", {-2, -3, 0}, {-2, 3, 0}, {0, 1.0 / 3 - 0.001, 2.0 / 3 + 0.001, 1}, false},
        // Enters the outline in front of the sphere at t = 1/4, the sphere itself later, and leaves
        // the outline behind it at t = 3/4.
        {"piercing it", {2, -2, 0}, {-2, 2, 0}, {0, entree - 0.001, 0.75 + 0.001, 1}, false},
        {"piercing it, the other way", {-2, 2, 0}, {2, -2, 0}, {0, 0.25 - 0.001, 1 - entree + 0.001, 1}, false},
        {"beside it", {-2, -3, 1.5}, {-2, 3, 1.5}, {0, 1}, false},
    };
    for (const Cas& c : cas) attendu(coupe(c.a, c.b), c.t, c.premierCache, c.nom);
}

// A segment along the view direction is a point on the screen: it is hidden from where it
// meets the hiding surface, never dividing by its length on the screen.
TEST_F(CacheDisques, unSegmentVuEnBoutEstCacheDesQuIlPasseDerriere) {
    const int s = sphere({0, 0, 0}, 1);
    const int d = cercle({5, 0, 0}, {0.05, 0, std::sqrt(1 - 0.0025)}, 1, {0, 1, 0});
    vueDeFace();
    struct Cas {
        const char* nom;
        int solide;
        P3 a, b;
        std::vector<double> t;
        bool premierCache;
    } const cas[] = {
        {"through the sphere, going away", s, {3, 0, 0}, {-3, 0, 0}, {0, 1.0 / 3 - 0.001, 1}, false},
        {"through the sphere, coming closer", s, {-3, 0, 0}, {3, 0, 0}, {0, 2.0 / 3 + 0.001, 1}, true},
        {"off its centre", s, {3, 0.6, 0}, {-3, 0.6, 0}, {0, (3 - 0.8) / 6 - 0.001, 1}, false},
        {"beside the sphere", s, {3, 2, 0}, {-3, 2, 0}, {0, 1}, false},
        {"through the disc", d, {6, 0, 0}, {3, 0, 0}, {0, 1.0 / 3 - 0.001, 1}, false},
        {"beside the disc", d, {6, 1.5, 0}, {3, 1.5, 0}, {0, 1}, false},
    };
    for (const Cas& c : cas) {
        for (const int n : {s, d}) sansRemplissage(n);
        opaque(c.solide);
        prepare();
        ASSERT_EQ(f.nombreSolidesCachants, 1) << c.nom;
        attendu(coupe(c.a, c.b), c.t, c.premierCache, c.nom);
    }
}

// ---- Discs -------------------------------------------------------------------------------------

// A filled circle in z = 0 and the flat net of the unit cube, seen edge-on from +x, hide
// nothing. The net is a cross in z = 0: face 1 on [0,1]^2, a face on each of its sides, and the
// sixth beyond the one on y in [-1, 0].
TEST_F(CacheDisques, unDisqueEtUnPatronPlatVusDeChantNeCachentRien) {
    const int c = cercle({0, 0, 0}, {0, 0, 1}, 1, {1, 0, 0});
    const int n = patronDe(cubeEn({0, 0, 0}, 1), 1);
    ASSERT_TRUE(valide(n)) << raison(n);
    vueDeFace();
    for (const int o : {c, n}) {
        sansRemplissage(c);
        sansRemplissage(n);
        opaque(o);
        prepare();
        ASSERT_EQ(f.nombreSolidesCachants, 1);
        EXPECT_FALSE(cache({-2, 0.5, 0})) << o;
        EXPECT_FALSE(cache({-2, 0.5, 0.001})) << o;
        attendu(coupe({-2, -3, 0}, {-2, 3, 0}), {0, 1}, false, "behind, in its plane");
        const TsegmentDecoupe m = decoupe({-2, -3, 0}, {-2, 3, 0});
        EXPECT_EQ(m.nombreMorceaux, 1) << o;
        EXPECT_EQ(m.premierCache, 0) << o;
    }
    EXPECT_EQ(solideDisqueDe(c).cache, 0);
    EXPECT_EQ(patron(n).nombrePlansCachants, 0);
}

// Turned by a little from edge-on (its normal's x is 0.05), the disc is a thin ellipse on the
// screen, 1 wide and 0.05 high; it hides only what lies at least one unit behind its plane.
TEST_F(CacheDisques, unDisqueUnPeuTourneCacheDansSonContourAUneUniteDeSonPlan) {
    const int c = cercle({0, 0, 0}, {0.05, 0, std::sqrt(1 - 0.0025)}, 1, {0, 1, 0});
    opaque(c);
    vueDeFace();
    prepare();
    ASSERT_EQ(solideDisqueDe(c).cache, 1);
    struct Cas {
        const char* nom;
        TpointEntier p;
        bool cache;
    } const cas[] = {
        {"0.95 unit behind its plane", {-19, 0, 0}, false},
        {"1.05 units behind its plane", {-21, 0, 0}, true},
        {"in front of it", {100, 0, 0}, false},
        {"behind, inside the outline's height", entier({-2, 0, 0.04}), true},
        {"behind, above the outline", entier({-2, 0, 0.06}), false},
        {"behind, inside its width", entier({-2, 0.9, 0}), true},
        {"behind, beyond its width", entier({-2, 1.1, 0}), false},
    };
    for (const Cas& u : cas) EXPECT_EQ(pointCache(f, u.p), u.cache) << u.nom;
    attendu(coupe({-2, -3, 0}, {-2, 3, 0}), {0, 1.0 / 3 - 0.001, 2.0 / 3 + 0.001, 1}, false, "behind, across");
    attendu(coupe({2, -3, 0}, {2, 3, 0}), {0, 1}, false, "in front, across");
    const TsegmentDecoupe m = decoupe({-2, -3, 0}, {-2, 3, 0});
    EXPECT_EQ(m.nombreMorceaux, 3);
    EXPECT_EQ(m.premierCache, 0);
}

// ---- Nets --------------------------------------------------------------------------------------

// Opaque in turn, the cube [0,2]^3 and its closed net split the same segments alike.
TEST_F(CacheDisques, unPatronFermeCacheCommeSonPolyedre) {
    const int c = cubeEn({0, 0, 0}, 2);
    const int n = patronDe(c, 0);
    ASSERT_TRUE(valide(n)) << raison(n);
    const std::vector<std::array<P3, 2>> segments = {
        {P3{-2, -2, 1}, P3{-2, 4, 1}}, {P3{-3, 1, 1}, P3{3, 1, 1}},   {P3{-2, -1, -1}, P3{4, 3, 3}},
        {P3{3, -1, 2.5}, P3{-3, 3, 0.5}}, {P3{1, -1, 3}, P3{1, 3, -1}}, {P3{-1, 3, 3}, P3{3, -1, -1}},
    };
    const std::vector<P3> points = {{-1, 1, 1}, {1, 1, 1}, {3, 1, 1}, {-1, 3, 1}, {-1, 1.9, 0.1}, {2.5, 2.5, -0.5}};
    const auto avecOpaque = [&](int o) {
        sansRemplissage(c);
        sansRemplissage(n);
        opaque(o);
        prepare();
        EXPECT_EQ(f.nombreSolidesCachants, 1);
        std::vector<TsegmentDecoupe> m;
        for (const auto& s : segments) m.push_back(decoupe(s[0], s[1]));
        std::vector<bool> caches;
        for (const P3& p : points) caches.push_back(cache(p));
        return std::make_pair(m, caches);
    };
    for (const std::array<double, 3>& angles : {std::array<double, 3>{0, 0, 0}, {0.5, 0.7, 0}, {-0.3, 2.2, 0.4}}) {
        vue(angles[0], angles[1], angles[2]);
        const auto [parCube, cachesCube] = avecOpaque(c);
        const auto [parPatron, cachesPatron] = avecOpaque(n);
        const std::string vueTexte = "view " + std::to_string(angles[0]) + " " + std::to_string(angles[1]);
        EXPECT_EQ(cachesPatron, cachesCube) << vueTexte;
        for (std::size_t k = 0; k < segments.size(); ++k) {
            const TsegmentDecoupe &a = parPatron[k], &b = parCube[k];
            ASSERT_EQ(a.nombreMorceaux, b.nombreMorceaux) << vueTexte << ", segment " << k;
            EXPECT_EQ(a.premierCache, b.premierCache) << vueTexte << ", segment " << k;
            for (int i = 0; i <= a.nombreMorceaux; ++i) {
                EXPECT_NEAR(a.x[static_cast<std::size_t>(i)], b.x[static_cast<std::size_t>(i)], 1)
                    << vueTexte << ", segment " << k;
                EXPECT_NEAR(a.y[static_cast<std::size_t>(i)], b.y[static_cast<std::size_t>(i)], 1)
                    << vueTexte << ", segment " << k;
            }
        }
    }
    // The cube's own check, through the net.
    vueDeFace();
    avecOpaque(n);
    const TsegmentDecoupe m = decoupe({-2, -2, 1}, {-2, 4, 1});
    EXPECT_EQ(essai::pointsDecoupe(m), (Points{{193, 105}, {245, 105}, {298, 105}, {351, 105}}));
    EXPECT_EQ(m.premierCache, 0);
}


TEST_F(CacheDisques, unPatronOuvertCacheParChacuneDeSesFaces) {
    const int n = patronDe(cubeEn({0, 0, 0}, 1), 1);
    opaque(n);
    vue(0, pi / 2, 0);  // from above
    prepare();
    ASSERT_NEAR(f.directionVue[2], 1, 1e-12);
    EXPECT_EQ(patron(n).nombrePlansCachants, 6 * 5);
    EXPECT_TRUE(cache({-0.5, 0.5, -1}));   // behind the face on x in [-1, 0]
    EXPECT_FALSE(cache({-0.5, 1.5, -1}));  // behind the gap between two arms of the cross
    EXPECT_FALSE(cache({-0.5, 0.5, 1}));   // in front
    // The line y = x + 1.2 passes behind the face on x in [-1, 0] for x in [-1, -0.2], then
    // outside the net, then behind the face on y in [1, 2] for x in [0, 0.8]. A side reaches
    // two units past it: about 1e-4 of the parameter here.
    attendu(coupe({-1.5, -0.3, -1}, {1.5, 2.7, -1}),
            {0, 0.5 / 3 - 0.001, 1.3 / 3 + 0.001, 1.5 / 3 - 0.001, 2.3 / 3 + 0.001, 1}, false, "two faces apart",
            2e-4);
    const TsegmentDecoupe m = decoupe({-1.5, -0.3, -1}, {1.5, 2.7, -1});
    EXPECT_EQ(m.nombreMorceaux, 5);
    EXPECT_EQ(m.premierCache, 0);
}

// Flat and seen face on, the net of a ball of 37 points (70 triangles, 105 edges) needs a plane
// for each face and each of its sides: 280, more than a byte counts.
TEST_F(CacheDisques, unPatronGardeTousSesPlansCachants) {
    std::vector<std::uint8_t> sommets;
    constexpr int nombre = 37;
    for (int i = 0; i < nombre; ++i) {
        const double z = 1 - (2 * i + 1.0) / nombre, r = std::sqrt(1 - z * z), a = i * pi * (3 - std::sqrt(5.0));
        sommets.push_back(point("s" + std::to_string(i), r * std::cos(a), r * std::sin(a), z));
    }
    const int boule = objet(codePolyedreSommets, "boule", sommets);
    ASSERT_EQ(polyedre(boule).nombreFaces, 70);
    const int n = patronDe(boule, 1);
    ASSERT_TRUE(valide(n)) << raison(n);
    TsolidePatron& p = static_cast<TsolidePatron&>(*solideObjet(f, n));
    vueDeFace();
    // Face 1 turned away from the viewer, straight on.
    for (std::size_t i = 0; i < 3; ++i) f.directionVue[i] = -p.faces[0].plan[i];
    prepareVuePatron(p, f);
    EXPECT_EQ(p.nombrePlansCachants, 70 + 2 * 105);
    // A point one unit behind the middle of each face is hidden; the last face's planes are the
    // last of the record.
    for (int g = 0; g < p.nombreFaces; ++g) {
        const TfacePatron& face = p.faces[static_cast<std::size_t>(g)];
        P3 milieu{};
        for (int k = 0; k < face.nombreCotes; ++k)
            for (std::size_t i = 0; i < 3; ++i)
                milieu[i] += p.sommets[face.sommets[static_cast<std::size_t>(k)] - 1u][i] / face.nombreCotes;
        const P3 derriere = {milieu[0] - 0.01 * f.directionVue[0], milieu[1] - 0.01 * f.directionVue[1],
                             milieu[2] - 0.01 * f.directionVue[2]};
        EXPECT_TRUE(pointCachePatron(p, entier(derriere))) << "face " << g + 1;
    }
}

// ---- The hatching of a sphere ------------------------------------------------------------------

// Seen from +x, the hatched unit sphere's parallels are written on the half x > 0 only; a cube
// in front of it, over y and z in [0, 2], hides the part of them behind it.
TEST_F(CacheDisques, uneSphereHachureeNEcritQueSaMoitieAvant) {
    const int s = sphere({0, 0, 0}, 1);
    hachure(s);
    opaque(cubeEn({1.2, 0, 0}, 2));
    vueDeFace();
    prepare();
    ASSERT_EQ(f.nombreSolidesCachants, 2);
    TdessinSphere d;
    morceauxCachesSphere(f, s, d);
    const std::unique_ptr<TreseauEcran> reseau(d.reseau);
    ASSERT_NE(reseau, nullptr);

    const auto& paralleles = *commePreDessin<TpreDessinSphere>(*preDessinObjet(f, s)).paralleles;
    const std::int32_t marge = 10;  // integer units from the cube's outline
    int k = 0, caches = 0, visibles = 0, devant = 0, derriere = 0;
    for (int i = -paralleles.l; i <= paralleles.l; ++i) {
        const TcercleParallele& cercle = paralleles.parallele(i);
        bool premier = true, apresCache = false;
        for (int j = 0; j < cercle.nombre; ++j) {
            const TpointPreDessin& p = cercle.points[static_cast<std::size_t>(j)];
            if (p.x < 0) {
                ++derriere;
                premier = true;
                continue;
            }
            ++devant;
            ASSERT_LT(k, reseau->nombre);
            const TsommetEcran& v = reseau->sommets[static_cast<std::size_t>(k++)];
            EXPECT_NEAR(xSommetEcranEntier(v), xEcranPoint(f, {p.x, p.y, p.z}), 1);
            EXPECT_NEAR(ySommetEcranEntier(v), yEcranPoint(f, {p.x, p.y, p.z}), 1);
            if (p.y > marge && p.z > marge) {
                EXPECT_TRUE(sommetCache(v)) << "parallel " << i << ", point " << j;
                ++caches;
            } else if (p.y < -marge || p.z < -marge) {
                EXPECT_FALSE(sommetCache(v)) << "parallel " << i << ", point " << j;
                ++visibles;
            }
            if (premier || apresCache || sommetCache(v)) {
                EXPECT_TRUE(sommetDebutDeTrait(v)) << "parallel " << i << ", point " << j;
            }
            premier = false;
            apresCache = sommetCache(v);
        }
    }
    EXPECT_EQ(reseau->nombre, k);
    // Built again, the record keeps its hatching and writes it afresh.
    morceauxCachesSphere(f, s, d);
    EXPECT_EQ(d.reseau, reseau.get());
    EXPECT_EQ(reseau->nombre, k);
    EXPECT_GT(caches, 20);
    EXPECT_GT(visibles, 20);
    EXPECT_GT(derriere, 100);
    EXPECT_GT(devant, 100);
}

// However many points its parallels hold in front, the hatching keeps the record's 4368.
TEST_F(CacheDisques, lesHachuresDUneSphereSArretentALaCapaciteDuReseau) {
    const int s = sphere({0, 0, 0}, 1);
    hachure(s);
    vueDeFace();
    prepare();
    TpreDessinSphere& pre = commePreDessin<TpreDessinSphere>(*preDessinObjet(f, s));
    ASSERT_NE(pre.paralleles, nullptr);
    TparallelesSphere& paralleles = *pre.paralleles;
    paralleles.l = nombreMaxParalleles;
    for (TcercleParallele& cercle : paralleles.cercles) {
        cercle.nombre = capacitePointsParallele;
        for (int j = 0; j < cercle.nombre; ++j) {
            const TpointPreDessin devant = {0, coordonneeEntiere(f, 0.9), coordonneeEntiere(f, j / 300.0), 0};
            cercle.points[static_cast<std::size_t>(j)] = devant;
        }
    }
    TdessinSphere d;
    morceauxCachesSphere(f, s, d);
    const std::unique_ptr<TreseauEcran> reseau(d.reseau);
    ASSERT_NE(reseau, nullptr);
    EXPECT_EQ(reseau->nombre, capaciteSommetsReseau);
    // The last is point 29 of the nineteenth circle.
    const TpointEntier dernier = {coordonneeEntiere(f, 0.9), coordonneeEntiere(f, 29 / 300.0), 0};
    EXPECT_NEAR(xSommetEcranEntier(reseau->sommets.back()), xEcranPoint(f, dernier), 1);
}

// ---- Against the ray towards the viewer --------------------------------------------------------

P3 moinsP(const P3& a, const P3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double scalaireP(const P3& a, const P3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// What the viewer sees, from the solid's own shape (world units): hidden when the point lies in
// the solid or the ray from it towards the viewer meets it.
using Verite = std::function<bool(const P3& p, const P3& vue)>;

Verite veriteSphere(P3 c, double r) {
    return [=](const P3& p, const P3& vue) {
        const P3 e = moinsP(c, p);
        const double l = scalaireP(e, vue);
        return scalaireP(e, e) < r * r || (l > 0 && scalaireP(e, e) - l * l < r * r);
    };
}

// The ray meets the convex polygon of the given vertices.
bool rayonDansPolygone(const P3& p, const P3& vue, const std::vector<P3>& sommets, const P3& n, double d) {
    const double taux = scalaireP(n, vue);
    if (std::fabs(taux) < 1e-12) return false;
    const double l = -(scalaireP(n, p) + d) / taux;
    if (l <= 0) return false;
    const P3 q = {p[0] + l * vue[0], p[1] + l * vue[1], p[2] + l * vue[2]};
    int positifs = 0, negatifs = 0;
    for (std::size_t k = 0; k < sommets.size(); ++k) {
        const P3 a = moinsP(sommets[(k + 1) % sommets.size()], sommets[k]), b = moinsP(q, sommets[k]);
        const P3 c = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        (scalaireP(c, n) >= 0 ? positifs : negatifs)++;
    }
    return positifs == 0 || negatifs == 0;
}

Verite veriteDisque(P3 c, P3 n, double r) {
    return [=](const P3& p, const P3& vue) {
        const double taux = scalaireP(n, vue);
        if (std::fabs(taux) < 1e-12) return false;
        const double l = -scalaireP(n, moinsP(p, c)) / taux;
        const P3 q = moinsP({p[0] + l * vue[0], p[1] + l * vue[1], p[2] + l * vue[2]}, c);
        return l > 0 && scalaireP(q, q) < r * r;
    };
}

Verite veritePatron(const TsolidePatron& patron) {
    struct Face {
        std::vector<P3> sommets;
        P3 n;
        double d;
    };
    std::vector<Face> faces;
    for (int g = 0; g < patron.nombreFaces; ++g) {
        const TfacePatron& face = patron.faces[static_cast<std::size_t>(g)];
        Face& f = faces.emplace_back(Face{{}, {face.plan[0], face.plan[1], face.plan[2]}, face.plan[3]});
        for (int k = 0; k < face.nombreCotes; ++k)
            f.sommets.push_back(patron.sommets[face.sommets[static_cast<std::size_t>(k)] - 1u]);
    }
    return [faces, ferme = patron.ferme != 0](const P3& p, const P3& vue) {
        bool dedans = ferme;
        for (const Face& face : faces) {
            if (rayonDansPolygone(p, vue, face.sommets, face.n, face.d)) return true;
            dedans = dedans && scalaireP(face.n, p) + face.d < 0;
        }
        return dedans;
    };
}

// Every answer of each kind's point test and split, far from its surface and outline, agrees
// with the ray from the point towards the viewer, in fixed and random views.
TEST_F(CacheDisques, lesTestsSuiventLeRayonVersLObservateur) {
    struct Solide {
        int objet;
        Verite verite;
    };
    std::vector<Solide> solides = {
        {sphere({0.3, -0.2, 0.1}, 1.2), veriteSphere({0.3, -0.2, 0.1}, 1.2)},
        {sphere({1.5, 1, -1}, 0.4), veriteSphere({1.5, 1, -1}, 0.4)},
        {cercle({0, 0, 0}, {0, 0, 1}, 1.5, {1, 0, 0}), veriteDisque({0, 0, 0}, {0, 0, 1}, 1.5)},
        {cercle({0.5, -0.5, 0.5}, {1.0 / 3, 2.0 / 3, 2.0 / 3}, 1, {2.0 / 3, 1.0 / 3, -2.0 / 3}),
         veriteDisque({0.5, -0.5, 0.5}, {1.0 / 3, 2.0 / 3, 2.0 / 3}, 1)},
    };
    const int cube = cubeEn({-1, -1, -1}, 2);
    const int pointe = objet(codePolyedreSommets, "pointe",
                             {point("p1", 0, 0, 0), point("p2", 2, 0, 0.3), point("p3", 0, 1.5, 0),
                              point("p4", 0.2, 0, 1.8), point("p5", 1.1, 1.2, 1.3)});
    for (const auto& [polyedre, ouverture] :
         {std::pair{cube, 0.0}, {cube, 0.4}, {cube, 1.0}, {pointe, 0.0}, {pointe, 0.7}}) {
        const int n = patronDe(polyedre, ouverture);
        ASSERT_TRUE(valide(n)) << raison(n);
        solides.push_back({n, veritePatron(patron(n))});
    }

    std::vector<std::array<double, 3>> vues = {
        {0.2, 0.3, 0}, {pi / 2 + 0.1, 0, 0}, {0, pi / 2 - 0.2, 0.3}, {-0.349, 0.436, 0}};
    std::mt19937 alea(123);
    std::uniform_real_distribution<double> angle(-pi, pi);
    for (int i = 0; i < 8; ++i) vues.push_back({angle(alea), angle(alea), angle(alea)});

    int comparesPoints = 0, comparesSegments = 0;
    for (const auto& a : vues) {
        vue(a[0], a[1], a[2]);
        const P3 vueMonde = f.directionVue;
        for (const Solide& solide : solides) {
            Tsolide& s = *solideObjet(f, solide.objet);
            prepareVueSolide(s, f);
            essai::ComparaisonRayon c{[&](const TpointEntier& p) { return pointCacheSolide(s, p); },
                                      [&](TdecoupageSegment& d) { intervalleCacheSolide(s, d); },
                                      [&](const P3& p) { return solide.verite(p, vueMonde); }};
            essai::compareAuRayon(f, c, alea,
                                  "view " + std::to_string(a[0]) + " " + std::to_string(a[1]) + " " +
                                      std::to_string(a[2]) + ", solid " + std::to_string(solide.objet));
            comparesPoints += c.points;
            comparesSegments += c.segments;
        }
    }
    EXPECT_GT(comparesPoints, 15000);
    EXPECT_GT(comparesSegments, 100000);
}

}  // namespace
}  // namespace kr
