#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "cacheessai.h"
#include "space/solids/boite.h"
#include "space/solids/cache.h"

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
