#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "cacheessai.h"
#include "space/solids/boite.h"
#include "space/solids/cache.h"
#include "space/solids/dessinecran.h"

namespace kr {
namespace {

using Points = std::vector<std::array<std::int32_t, 2>>;

class Cache : public essai::Caches {};

// The opaque cube [0,2]^3 seen from +x in front of the segment x = -2, z = 1.
TEST_F(Cache, unCubeOpaqueCacheLeMilieuDuSegmentDerriereLui) {
    const int c = cubeEn({0, 0, 0}, 2);
    opaque(c);
    vueDeFace();
    prepare();
    ASSERT_EQ(f.nombreSolidesCachants, 1);
    const TsegmentDecoupe m = decoupe({-2, -2, 1}, {-2, 4, 1});
    EXPECT_EQ(essai::pointsDecoupe(m), (Points{{193, 105}, {245, 105}, {298, 105}, {351, 105}}));
    EXPECT_EQ(m.premierCache, 0);
    EXPECT_EQ(m.nombreMorceaux, 3);
    EXPECT_TRUE(cache({-1, 1, 1}));
    EXPECT_TRUE(cache({1, 1, 1}));  // inside
    EXPECT_FALSE(cache({3, 1, 1}));  // in front
    EXPECT_FALSE(cache({-1, 3, 1}));  // beside
}

TEST_F(Cache, lesSegmentsDevantDerriereEtATraversLeCube) {
    const int c = cubeEn({0, 0, 0}, 2);
    opaque(c);
    vueDeFace();
    prepare();
    struct Cas {
        const char* nom;
        P3 a, b;
        int morceaux;
        int premierCache;
    };
    for (const Cas& cas : {Cas{"in front", {3, -2, 1}, {3, 4, 1}, 1, 0},
                           Cas{"beside", {-2, 3, 1}, {-2, 5, 1}, 1, 0},
                           Cas{"wholly behind", {-1, 1, 1}, {-2, 1.5, 1.5}, 1, 1},
                           Cas{"inside", {1, 1, 1}, {1, 1.5, 1}, 1, 1},
                           Cas{"through the front face", {3, 1, 1}, {-1, 1.5, 1}, 2, 0},
                           Cas{"out through the back", {-1, 1, 1}, {-1, 1, 3}, 2, 1},
                           Cas{"upright behind", {-2, 1, -2}, {-2, 1, 4}, 3, 0},
                           Cas{"diagonal behind", {-2, -2, -2}, {-2, 4, 4}, 3, 0}}) {
        const TsegmentDecoupe m = decoupe(cas.a, cas.b);
        EXPECT_EQ(m.nombreMorceaux, cas.morceaux) << cas.nom;
        EXPECT_EQ(m.premierCache, cas.premierCache) << cas.nom;
    }
}

TEST_F(Cache, sansSolideCachantLeSegmentResteEntier) {
    struct Cas {
        const char* nom;
        void (*regle)(essai::Caches&, TfigureKorimble&, int);
    };
    const int c = cubeEn({0, 0, 0}, 2);
    opaque(c);
    vueDeFace();
    for (const Cas& cas : {Cas{"wire frame", [](essai::Caches&, TfigureKorimble& g, int) { g.filDeFer = 1; }},
                           Cas{"plane isolated", [](essai::Caches&, TfigureKorimble& g, int) { g.planIsoleActif = 1; }},
                           Cas{"not filled", [](essai::Caches&, TfigureKorimble& g, int n) {
                                   appliqueStyle(objetNumero(g, n).style, commandeStyleSansRemplissage);
                               }}}) {
        f.filDeFer = f.planIsoleActif = 0;
        opaque(c);
        cas.regle(*this, f, c);
        prepare();
        EXPECT_EQ(f.nombreSolidesCachants, 0) << cas.nom;
        const TsegmentDecoupe m = decoupe({-2, -2, 1}, {-2, 4, 1});
        EXPECT_EQ(essai::pointsDecoupe(m), (Points{{193, 105}, {351, 105}})) << cas.nom;
        EXPECT_EQ(m.premierCache, 0) << cas.nom;
    }
    f.filDeFer = f.planIsoleActif = 0;
}

// The screen record of a polyhedron as its builder leaves it before the hiding: its edges and
// which of them are drawn.
struct DessinPolyedre {
    TdessinObjet* d = nullptr;
    DessinPolyedre(const TfigureKorimble& f, int n) {
        alloueDessinObjet(categoriePolyedre, d);
        const auto& pre = commePreDessin<TpreDessinPolyedre>(*preDessinObjet(f, n));
        auto& p = commeDessin<TdessinPolyedre>(*d);
        p.nombreAretes = static_cast<std::uint8_t>(pre.nombreAretes);
        for (int k = 0; k < pre.nombreAretes; ++k) p.areteNonDessinee[static_cast<std::size_t>(k)] = pre.areteDehors[static_cast<std::size_t>(k)];
    }
    ~DessinPolyedre() { libereDessinObjet(d); }
    DessinPolyedre(const DessinPolyedre&) = delete;
    DessinPolyedre& operator=(const DessinPolyedre&) = delete;
    TdessinPolyedre& operator*() { return commeDessin<TdessinPolyedre>(*d); }
};

TEST_F(Cache, lesTroisAretesArriereDuCubeOpaqueSontCacheesSansAutreSolide) {
    const int c = cubeEn({0, 0, 0}, 2);
    opaque(c);
    prepare();  // the default view
    ASSERT_EQ(f.nombreSolidesCachants, 1);
    for (const bool filDeFer : {false, true}) {
        f.filDeFer = filDeFer;
        prepare();
        DessinPolyedre d(f, c);
        morceauxCachesPolyedre(f, c, *d);
        const auto& pre = commePreDessin<TpreDessinPolyedre>(*preDessinObjet(f, c));
        ASSERT_EQ(pre.nombreAretes, 12);
        int cachees = 0;
        for (int k = 0; k < 12; ++k) {
            const auto i = static_cast<std::size_t>(k);
            const bool origine = pre.premieres[i] == entier({0, 0, 0}) || pre.secondes[i] == entier({0, 0, 0});
            const TsegmentDecoupe& m = (*d).aretes[i];
            EXPECT_EQ(m.nombreMorceaux, 1) << k;
            EXPECT_EQ(m.premierCache, origine && !filDeFer) << k;
            cachees += m.premierCache;
        }
        EXPECT_EQ(cachees, filDeFer ? 0 : 3);
    }
    f.filDeFer = 0;
}

TEST_F(Cache, unSegmentTropLongEstDAbordCoupeALaFenetre) {
    vue(0, 0, 0, 1);
    prepare();
    TsegmentDecoupe m = decoupe({0, -5, 0}, {0, 5, 0});
    EXPECT_EQ(essai::pointsDecoupe(m), (Points{{0, 132}, {491, 132}}));
    EXPECT_EQ(m.premierCache, 0);
    // Wholly beyond the window along its own dominant axis, either way: no piece at all.
    for (const auto& [a, b] : {std::array<P3, 2>{P3{0, 1, 0}, P3{0, 4, 0}}, std::array<P3, 2>{P3{0, 4, 0}, P3{0, 1, 0}},
                               std::array<P3, 2>{P3{0, -4, 0}, P3{0, -1, 0}}, std::array<P3, 2>{P3{0, 0, 1}, P3{0, 0, 4}}}) {
        m = decoupe(a, b);
        EXPECT_EQ(m.nombreMorceaux, 0) << a[1] << " " << a[2];
    }
    // Going the other way round it is cut the same.
    m = decoupe({0, 5, 0}, {0, -5, 0});
    EXPECT_EQ(essai::pointsDecoupe(m), (Points{{491, 132}, {0, 132}}));
}

TEST_F(Cache, leCubeCoupeALaFenetreCacheToujoursSaPartie) {
    const int c = cubeEn({0, 0, 0}, 2);
    opaque(c);
    vue(0, 0, 0, 1);
    prepare();
    // At zoom 1, 263 pixels to the unit: the cube covers x 245.5..771.5, cut at the window's 491.
    const TsegmentDecoupe m = decoupe({-2, -5, 1}, {-2, 5, 1});
    ASSERT_EQ(m.nombreMorceaux, 2);
    EXPECT_EQ(m.premierCache, 0);
    EXPECT_EQ(m.x[0], 0);
    EXPECT_NEAR(m.x[1], 245, 1);
    EXPECT_EQ(m.x[2], 491);
}

TEST_F(Cache, revueEtapesEtSolideLimiteNeCachentPas) {
    const int a = cubeEn({0, 0, 0}, 2);
    const int b = cubeEn({0, 3, 0}, 2);
    opaque(a);
    opaque(b);
    vueDeFace();
    prepare();
    ASSERT_EQ(f.nombreSolidesCachants, 2);
    EXPECT_EQ(positionSolideCachant(f, a), 1);
    EXPECT_EQ(positionSolideCachant(f, b), 2);
    EXPECT_TRUE(cache({-1, 4, 1}));

    // Reviewing the step that ends with the first cube.
    f.revueEtapes = 1;
    f.etapeRevue = 1;
    f.objetsEtapes[0] = static_cast<std::uint8_t>(a);
    prepare();
    EXPECT_EQ(f.nombreSolidesCachants, 1);
    EXPECT_EQ(positionSolideCachant(f, b), 0);
    EXPECT_TRUE(cache({-1, 1, 1}));
    EXPECT_FALSE(cache({-1, 4, 1}));
    f.revueEtapes = 0;

    // The second drawn only inside the first.
    objetNumero(f, b).boiteLimite = static_cast<std::uint8_t>(a);
    prepareSolidesCachants(f);
    EXPECT_EQ(f.nombreSolidesCachants, 1);
    EXPECT_FALSE(cache({-1, 4, 1}));
    // A limit that is not valid limits nothing.
    objetNumero(f, a).objetInvalide = 1;
    prepareSolidesCachants(f);
    EXPECT_EQ(f.nombreSolidesCachants, 1);
    EXPECT_EQ(positionSolideCachant(f, b), 1);
    EXPECT_TRUE(cache({-1, 4, 1}));
}

TEST_F(Cache, unPointCacheParLesAutresSolidesSeulement) {
    const int a = cubeEn({0, 0, 0}, 2);
    const int b = cubeEn({-3, 0, 0}, 2);
    opaque(a);
    opaque(b);
    vueDeFace();
    prepare();
    const TpointEntier derriere = entier({-2, 1, 1});  // inside b, behind a
    EXPECT_TRUE(pointCacheParAutres(f, 0, derriere));
    EXPECT_TRUE(pointCacheParAutres(f, positionSolideCachant(f, b), derriere));
    EXPECT_TRUE(pointCacheParAutres(f, positionSolideCachant(f, a), derriere));
    const TpointEntier devant = entier({-0.5, 1, 1});  // between them: only a hides it
    EXPECT_FALSE(pointCacheParAutres(f, positionSolideCachant(f, a), devant));
    EXPECT_TRUE(pointCacheParAutres(f, positionSolideCachant(f, b), devant));
}

TEST_F(Cache, unPolygoneCacheDeFaceEtRienDeChant) {
    const int p = polygone({{0, 0, 0}, {0, 2, 0}, {0, 2, 2}, {0, 0, 2}});
    ASSERT_TRUE(valide(p)) << raison(p);
    opaque(p);
    vueDeFace();
    prepare();
    ASSERT_EQ(f.nombreSolidesCachants, 1);
    TsegmentDecoupe m = decoupe({-1, -2, 1}, {-1, 4, 1});
    EXPECT_EQ(m.nombreMorceaux, 3);
    EXPECT_EQ(m.premierCache, 0);
    EXPECT_TRUE(cache({-1, 1, 1}));
    EXPECT_FALSE(cache({1, 1, 1}));  // in front of it
    // Turned a quarter round the vertical, the square is edge-on.
    vue(std::numbers::pi / 2, 0, 0);
    ASSERT_NEAR(std::fabs(f.directionVue[1]), 1, 1e-9);
    prepare();
    EXPECT_EQ(polyedre(p).nombrePlansCachants, 0);
    m = decoupe({-1, 1, -2}, {1, 1, 4});
    EXPECT_EQ(m.nombreMorceaux, 1);
    EXPECT_EQ(m.premierCache, 0);
}

// Where the splitting would ask every solid about a segment of no length (both ends the same
// integer point), the point itself is asked, as pointCache asks it.
TEST_F(Cache, unSegmentReduitAUnPointEstCacheCommeLePoint) {
    const int c = cubeEn({0, 0, 0}, 2);
    opaque(c);
    vueDeFace();
    prepare();
    const double e = f.echelleEntiere;
    struct Cas {
        const char* nom;
        TpointEntier p;
        bool cache;
    };
    // Four units behind the front face is hidden for a point and not yet for a crossing.
    const std::int32_t j = static_cast<std::int32_t>(e);
    for (const Cas& cas : {Cas{"behind", entier({-1, 1, 1}), true}, Cas{"in front", entier({3, 1, 1}), false},
                           Cas{"just behind the front face", {static_cast<std::int32_t>(2 * e) - 5, j, j}, true},
                           Cas{"on the front face", {static_cast<std::int32_t>(2 * e), j, j}, false}}) {
        ASSERT_EQ(pointCache(f, cas.p), cas.cache) << cas.nom;
        TsegmentDecoupe m{};
        separeMorceauxCaches(f, cas.p, cas.p, m);
        EXPECT_EQ(m.nombreMorceaux, 1) << cas.nom;
        EXPECT_EQ(m.premierCache, cas.cache) << cas.nom;
        EXPECT_EQ(m.x[0], m.x[1]) << cas.nom;
    }
}

// Planes for every face turned to the viewer and every silhouette edge: 79 front faces and 160
// edges between a front face and a back one make 239 planes, all kept.
TEST(PrepareVuePolyedre, garde239PlansCachants) {
    TfigureKorimble f{};
    f.directionVue = {1, 0, 0};
    f.echelleEntiere = 10;
    auto p = std::make_unique<TsolidePolyedre>();
    p->nombreFaces = 80;
    for (int k = 0; k < 80; ++k) p->faces[static_cast<std::size_t>(k)].plan = {k < 79 ? 1.0 : -1.0, 0, 0, -1};
    p->nombreSommets = 160;
    for (int k = 0; k < 160; ++k) p->sommets[static_cast<std::size_t>(k)] = {0, std::cos(k * 0.04), std::sin(k * 0.04)};
    p->nombreAretes = 160;
    for (int k = 0; k < 160; ++k) {
        TaretePolyedre& a = p->aretes[static_cast<std::size_t>(k)];
        a.premierSommet = static_cast<std::uint8_t>(k + 1);
        a.secondSommet = static_cast<std::uint8_t>((k + 1) % 160 + 1);
        a.premiereFace = static_cast<std::uint8_t>(k % 79 + 1);
        a.secondeFace = 80;
    }
    prepareVuePolyedre(*p, f);
    ASSERT_EQ(p->nombrePlansCachants, 239);
    // The last is the last edge's silhouette: its normal across x, the centre on its inner side.
    const Tplan& dernier = p->plansCachants[238];
    EXPECT_NEAR(dernier[0], 0, 1e-12);
    EXPECT_NEAR(std::hypot(dernier[1], dernier[2]), 1, 1e-12);
    EXPECT_LT(dernier[3], 0);
    for (int k = 0; k < 160; ++k) EXPECT_EQ(p->aretes[static_cast<std::size_t>(k)].deFace, 1) << k;
}

// Whether some piece of the split is hidden, and some visible.
bool avecCache(const TsegmentDecoupe& m) { return m.nombreMorceaux > 1 || (m.nombreMorceaux == 1 && m.premierCache); }
bool avecVisible(const TsegmentDecoupe& m) { return m.nombreMorceaux > 1 || (m.nombreMorceaux == 1 && !m.premierCache); }

TEST_F(Cache, lesHachuresDesFacesDeFaceSeulementEtCacheesParLesAutres) {
    const int devant = cubeEn({0, 0, 0}, 2);
    const int derriere = cubeEn({-4, 1, 1}, 2);
    opaque(devant);
    hachure(derriere);
    vueDeFace();
    prepare();
    ASSERT_EQ(f.nombreSolidesCachants, 2);
    DessinPolyedre d(f, derriere);
    morceauxCachesPolyedre(f, derriere, *d);
    const auto& pre = commePreDessin<TpreDessinPolyedre>(*preDessinObjet(f, derriere));
    ASSERT_EQ((*d).nombreFaces, pre.nombreFaces);
    int hachurees = 0;
    for (int k = 0; k < pre.nombreFaces; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const ThachuresEcran* h = (*d).faces[i];
        const bool deFace = polyedre(derriere).faces[i].plan[0] > 0.5;  // only x = -2 faces the viewer
        ASSERT_EQ(h != nullptr, deFace) << k;
        if (!h) continue;
        ++hachurees;
        ASSERT_EQ(h->nombre, pre.faces[i]->nombre);
        // The front cube covers y and z 0..2 of the face's 1..3: every line it crosses has a hidden piece.
        bool cache = false, visible = false;
        for (int l = 0; l < h->nombre; ++l) {
            cache = cache || avecCache(h->segments[static_cast<std::size_t>(l)]);
            visible = visible || avecVisible(h->segments[static_cast<std::size_t>(l)]);
        }
        EXPECT_TRUE(cache);
        EXPECT_TRUE(visible);
    }
    EXPECT_EQ(hachurees, 1);
    // Its own back edges: wholly hidden; its front edges behind the front cube partly hidden.
    int entieres = 0, partielles = 0;
    for (int k = 0; k < pre.nombreAretes; ++k) {
        const TsegmentDecoupe& m = (*d).aretes[static_cast<std::size_t>(k)];
        if (m.nombreMorceaux == 1 && m.premierCache) ++entieres;
        if (m.nombreMorceaux > 1) ++partielles;
    }
    EXPECT_EQ(entieres, 8);  // seen straight on, only the 4 edges of the front face turn to the viewer
    EXPECT_EQ(partielles, 2);

    // A second pass frees the first hatchings (the sanitizer build checks it); in wire frame
    // there are none.
    morceauxCachesPolyedre(f, derriere, *d);
    f.filDeFer = 1;
    prepare();
    morceauxCachesPolyedre(f, derriere, *d);
    for (const ThachuresEcran* h : (*d).faces) EXPECT_EQ(h, nullptr);
    f.filDeFer = 0;
}

TEST_F(Cache, lesAretesGardeesSontToutesDecoupees) {
    const int c = cubeEn({0, 0, 0}, 2);
    opaque(c);
    vueDeFace();
    prepare();
    auto aretes = std::make_unique<TpreDessinAretes>();
    aretes->nombreAretes = 3;
    aretes->premieres = {entier({-2, -2, 1}), entier({-2, -2, 3}), entier({-1, 1, 1})};
    aretes->secondes = {entier({-2, 4, 1}), entier({-2, 4, 3}), entier({-1, 1.5, 1})};
    TdessinObjet* o = nullptr;
    alloueDessinObjet(categoriePolyedre, o);
    auto& d = commeDessin<TdessinPolyedre>(*o);
    d.nombreAretes = 3;
    d.areteNonDessinee[1] = 1;
    d.aretes[1].nombreMorceaux = 7;  // left as it was
    morceauxCachesSegments(f, *aretes, d);
    EXPECT_EQ(d.aretes[0].nombreMorceaux, 3);
    EXPECT_EQ(d.aretes[0].premierCache, 0);
    EXPECT_EQ(d.aretes[1].nombreMorceaux, 7);
    EXPECT_EQ(d.aretes[2].nombreMorceaux, 1);
    EXPECT_EQ(d.aretes[2].premierCache, 1);
    libereDessinObjet(o);
}

TEST_F(Cache, lesHachuresDUnDisqueDerriereUnCube) {
    const int c = cubeEn({0, 0, 0}, 2);
    opaque(c);
    const int disque = cercle({-2, 1, 1}, {1, 0, 0}, 1.5, {0, 1, 0});
    hachure(disque);
    vueDeFace();
    prepare();
    TdessinObjet* o = nullptr;
    alloueDessinObjet(categorieCercle, o);
    auto& d = commeDessin<TdessinCourbe>(*o);
    morceauxCachesHachures(f, disque, d);
    ASSERT_NE(d.hachures, nullptr);
    const THachures& pre = *commePreDessin<TpreDessinCourbe>(*preDessinObjet(f, disque)).hachures;
    ASSERT_EQ(d.hachures->nombre, pre.nombre);
    int partielles = 0;
    for (int l = 0; l < d.hachures->nombre; ++l) partielles += avecCache(d.hachures->segments[static_cast<std::size_t>(l)]);
    EXPECT_GT(partielles, 0);
    f.filDeFer = 1;
    morceauxCachesHachures(f, disque, d);
    EXPECT_EQ(d.hachures, nullptr);
    f.filDeFer = 0;
    libereDessinObjet(o);
}

TEST_F(Cache, auPlusQuinzeMorceauxALEcran) {
    vueDeFace();
    prepare();
    TdecoupageSegment s;
    initialiseDecoupage(f, s, entier({0, -4, 0}), entier({0, 4, 0}));
    for (int k = 0; k < 10; ++k) ajouteIntervalleCache(s, 0.05 + k * 0.09, 0.08 + k * 0.09);
    ASSERT_EQ(s.n, 21);
    TsegmentDecoupe m{};
    morceauxVersEcran(f, s, m);
    EXPECT_EQ(m.nombreMorceaux, 15);
    EXPECT_EQ(m.premierCache, 0);
    // The 16th point closes the 15th piece: the start of the 8th hidden interval.
    const double t = 0.05 + 7 * 0.09 - 0.001;
    EXPECT_NEAR(m.x[15], 245.5 + (-4 + 8 * t) * 26.3, 1);
    s.dehors = 1;
    morceauxVersEcran(f, s, m);
    EXPECT_EQ(m.nombreMorceaux, 0);
}

// A cylinder in front of a cube: each solid hides its own part, in list order, and the cube's
// edges are split by the cylinder but not by the cube itself.
TEST_F(Cache, unCylindreDevantUnCube) {
    const int c = cubeEn({0, 0, 0}, 2);
    const int cy = objet(codeCylindre, "cy", {point("cy1", 3, 3, -1), point("cy2", 3, 3, 3)}, {0.5}, {"0.5"});
    ASSERT_TRUE(valide(cy)) << raison(cy);
    opaque(c);
    opaque(cy);
    vueDeFace();
    prepare();
    ASSERT_EQ(f.nombreSolidesCachants, 2);
    EXPECT_EQ(positionSolideCachant(f, cy), 2);
    // Behind both: hidden by the cube over y 0..2, by the cylinder over 2.5..3.5.
    const TsegmentDecoupe m = decoupe({-2, -2, 1}, {-2, 5, 1});
    ASSERT_EQ(m.nombreMorceaux, 5);
    EXPECT_EQ(m.premierCache, 0);
    const double pixels = f.pixelsParUnite;
    const double bords[] = {-2, 0, 2, 2.5, 3.5, 5};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(m.x[i], 245.5 + bords[i] * pixels, 1) << i;
    EXPECT_TRUE(cache({-1, 3, 1}));
    EXPECT_FALSE(cache({-1, 2.25, 1}));

    // The cube moved behind the cylinder: its front top edge (x = 2, z = 2) is hidden where the
    // cylinder passes, around y = 3.
    const int d = cubeEn({0, 2, 0}, 2);
    opaque(d);
    prepare();
    DessinPolyedre r(f, d);
    morceauxCachesPolyedre(f, d, *r);
    const auto& pre = commePreDessin<TpreDessinPolyedre>(*preDessinObjet(f, d));
    int coupees = 0;
    for (int k = 0; k < pre.nombreAretes; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (pre.premieres[i][0] != entier({2, 0, 0})[0] || pre.secondes[i][0] != pre.premieres[i][0]) continue;
        if (pre.premieres[i][1] == pre.secondes[i][1]) continue;  // the vertical ones
        const TsegmentDecoupe& a = (*r).aretes[i];
        EXPECT_EQ(a.nombreMorceaux, 3) << k;
        EXPECT_EQ(a.premierCache, 0) << k;
        ++coupees;
    }
    EXPECT_EQ(coupees, 2);
}

// The nets of the cube [0,2]^3 in the default view: closed, it hides its back edges as the cube
// does; flat, it never hides itself; half open, its front edges are not asked of itself.
TEST_F(Cache, unPatronNeSeCacheQueQuandIlEstOuvert) {
    const int c = cubeEn({0, 0, 0}, 2);
    sansRemplissage(c);
    struct Cas {
        const char* ouverture;
        int arriereCachees;  // back edges wholly hidden
    };
    for (const Cas& cas : {Cas{"0", 3}, Cas{"1", 0}}) {
        const int n = objet(codePatron, std::string("n") + cas.ouverture, {static_cast<std::uint8_t>(c)},
                            {std::stod(cas.ouverture)}, {cas.ouverture});
        ASSERT_TRUE(valide(n)) << raison(n);
        opaque(n);
        prepare();
        ASSERT_EQ(f.nombreSolidesCachants, 1) << cas.ouverture;
        DessinPolyedre d(f, n);
        morceauxCachesPatron(f, n, *d);
        const auto& pre = commePreDessin<TpreDessinPolyedre>(*preDessinObjet(f, n));
        int cachees = 0;
        for (int k = 0; k < pre.nombreAretes; ++k) {
            const TsegmentDecoupe& m = (*d).aretes[static_cast<std::size_t>(k)];
            if (m.nombreMorceaux == 0) continue;
            EXPECT_EQ(m.nombreMorceaux, 1) << cas.ouverture << " edge " << k;
            cachees += m.premierCache;
        }
        EXPECT_EQ(cachees, cas.arriereCachees) << cas.ouverture;
        objetNumero(f, n).style.motStyle |= styleNonDessine;
    }
}

TEST_F(Cache, unPatronOuvertPeutCacherSesAretesArriereMaisPasCellesDeFace) {
    const int c = cubeEn({0, 0, 0}, 2);
    sansRemplissage(c);
    const int n = objet(codePatron, "n", {static_cast<std::uint8_t>(c)}, {0.5}, {"0.5"});
    ASSERT_TRUE(valide(n)) << raison(n);
    hachure(n);
    prepare();
    ASSERT_EQ(f.nombreSolidesCachants, 1);
    DessinPolyedre d(f, n);
    morceauxCachesPatron(f, n, *d);
    const TsolidePatron& p = patron(n);
    const auto& pre = commePreDessin<TpreDessinPolyedre>(*preDessinObjet(f, n));
    int arriereCachees = 0;
    for (int k = 0; k < pre.nombreAretes; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const TsegmentDecoupe& m = (*d).aretes[i];
        if (p.aretes[i].deFace) {
            EXPECT_EQ(m.nombreMorceaux, 1) << k;
            EXPECT_EQ(m.premierCache, 0) << k;
        } else {
            arriereCachees += avecCache(m);
        }
    }
    EXPECT_GT(arriereCachees, 0);
    // An open net shows the hatch lines of every face, front or back.
    for (int k = 0; k < pre.nombreFaces; ++k) {
        const auto i = static_cast<std::size_t>(k);
        EXPECT_EQ((*d).faces[i] != nullptr, pre.faces[i] && pre.faces[i]->nombre > 0) << k;
    }
}

// While a plane is isolated nothing hides, and the hatch lines are those of the faces in that
// plane, front or back.
TEST_F(Cache, avecUnPlanIsoleLesHachuresDesFacesDansCePlan) {
    const int c = cubeEn({0, 0, 0}, 2);
    hachure(c);
    vueDeFace();
    prepare();
    auto& pre = commePreDessin<TpreDessinPolyedre>(*preDessinObjet(f, c));
    int arriere = -1;  // the face x = 0, turned away
    for (int k = 0; k < pre.nombreFaces; ++k)
        if (polyedre(c).faces[static_cast<std::size_t>(k)].plan[0] < -0.5) arriere = k;
    ASSERT_GE(arriere, 0);
    f.planIsoleActif = 1;
    prepareSolidesCachants(f);
    EXPECT_EQ(f.nombreSolidesCachants, 0);
    for (int k = 0; k < pre.nombreFaces; ++k) pre.faces[static_cast<std::size_t>(k)]->dansPlanIsole = k == arriere;
    DessinPolyedre d(f, c);
    morceauxCachesPolyedre(f, c, *d);
    for (int k = 0; k < pre.nombreFaces; ++k) EXPECT_EQ((*d).faces[static_cast<std::size_t>(k)] != nullptr, k == arriere) << k;
    for (int k = 0; k < pre.nombreAretes; ++k) EXPECT_EQ((*d).aretes[static_cast<std::size_t>(k)].premierCache, 0) << k;
    f.planIsoleActif = 0;
}

// Pieces: the breakpoints and whether the first piece is hidden.
struct Decoupage {
    std::vector<double> t;
    bool premierCache;
};

Decoupage etat(const TdecoupageSegment& s) {
    return {std::vector<double>(s.t.begin(), s.t.begin() + s.n + 1), s.premierCache != 0};
}

void attendu(const TdecoupageSegment& s, const Decoupage& d, const char* cas) {
    const Decoupage e = etat(s);
    ASSERT_EQ(e.t.size(), d.t.size()) << cas;
    for (std::size_t i = 0; i < d.t.size(); ++i) EXPECT_NEAR(e.t[i], d.t[i], 1e-12) << cas << " breakpoint " << i;
    EXPECT_EQ(e.premierCache, d.premierCache) << cas;
}

TdecoupageSegment segmentNeuf() {
    TdecoupageSegment s;
    s.t[0] = 0;
    s.t[1] = 1;
    s.n = 1;
    return s;
}

TEST(AjouteIntervalleCache, insereEtFusionneLesIntervalles) {
    struct Cas {
        const char* nom;
        std::vector<std::array<double, 2>> intervalles;
        Decoupage resultat;
    };
    const Cas cas[] = {
        {"inside", {{0.3, 0.5}}, {{0, 0.299, 0.501, 1}, false}},
        {"from the start", {{0, 0.5}}, {{0, 0.501, 1}, true}},
        {"to the end", {{0.5, 1}}, {{0, 0.499, 1}, false}},
        {"whole", {{0, 1}}, {{0, 1}, true}},
        {"near the ends, not widened", {{0.0005, 0.9995}}, {{0, 0.0005, 0.9995, 1}, false}},
        {"two apart", {{0.2, 0.3}, {0.6, 0.7}}, {{0, 0.199, 0.301, 0.599, 0.701, 1}, false}},
        {"overlapping", {{0.2, 0.4}, {0.3, 0.6}}, {{0, 0.199, 0.601, 1}, false}},
        {"bridging two", {{0.2, 0.3}, {0.6, 0.7}, {0.25, 0.65}}, {{0, 0.199, 0.701, 1}, false}},
        {"within a hidden piece", {{0.2, 0.6}, {0.3, 0.4}}, {{0, 0.199, 0.601, 1}, false}},
        {"from a hidden start", {{0, 0.3}, {0.2, 0.5}}, {{0, 0.501, 1}, true}},
        {"over a visible piece", {{0.2, 0.3}, {0.1, 0.9}}, {{0, 0.099, 0.901, 1}, false}},
        {"empty interval", {{0.5, 0.4}}, {{0, 1}, false}},
    };
    for (const Cas& c : cas) {
        TdecoupageSegment s = segmentNeuf();
        for (const auto& i : c.intervalles) ajouteIntervalleCache(s, i[0], i[1]);
        attendu(s, c.resultat, c.nom);
    }
}

TEST(AjouteIntervalleCache, auPlusCentMorceauxEtQuinzeALEcran) {
    TdecoupageSegment s = segmentNeuf();
    // Each interval adds two pieces: 49 of them make 99 pieces, the 50th would make 101.
    for (int k = 0; k < 50; ++k) {
        const double a = 0.01 + k * 0.0195;
        ajouteIntervalleCache(s, a, a + 0.005);
    }
    EXPECT_EQ(s.n, 99);
    EXPECT_EQ(s.premierCache, 0);
    for (int k = 0; k < s.n; ++k) EXPECT_LT(s.t[static_cast<std::size_t>(k)], s.t[k + 1u]) << k;
    EXPECT_EQ(s.t[99], 1);
    // One reaching the end adds a single piece: 100.
    ajouteIntervalleCache(s, 0.99, 1);
    EXPECT_EQ(s.n, 100);
    // Merging still works at the capacity.
    ajouteIntervalleCache(s, 0.005, 0.03);
    EXPECT_LT(s.n, 100);
}

}  // namespace
}  // namespace kr
