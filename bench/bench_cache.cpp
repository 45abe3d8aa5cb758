// The hidden parts of a figure of 100 overlapping solids with segments and arcs, default view in
// a 1000 x 700 window, as every change of view rebuilds them: the hiding solids collected and
// prepared, then every edge, outline, hatch line and segment split, every sphere's hatching
// screened and every arc point asked. Goal, opaque: under 6 ms; hatched: under 20 ms.
#include <benchmark/benchmark.h>

#include "figurecentsolides.h"
#include "space/foundation/repereecran.h"
#include "space/solids/cache.h"
#include "space/solids/dessinecran.h"

namespace {

using namespace kr;

// Drawing records allocated once and reused for every solid and every iteration, so that their
// allocation stays out of the timing. The structure owns them and frees them at its end; it cannot
// be copied, since two owners would free the same records.
struct Enregistrements {
    TdessinObjet* polyedre = nullptr;
    TdessinObjet* cylindre = nullptr;
    TdessinObjet* sphere = nullptr;
    Enregistrements() {
        alloueDessinObjet(categoriePolyedre, polyedre);
        alloueDessinObjet(categorieCylindre, cylindre);
        alloueDessinObjet(categorieSphere, sphere);
    }
    ~Enregistrements() {
        libereDessinObjet(polyedre);
        libereDessinObjet(cylindre);
        libereDessinObjet(sphere);
    }
    Enregistrements(const Enregistrements&) = delete;
    Enregistrements& operator=(const Enregistrements&) = delete;
};

// One full pass over the figure, each kind of pre-drawing sent to its own splitting function. The
// records in e are overwritten from one object to the next: nothing is kept of the pieces found.
void decoupeTout(TfigureKorimble& f, Enregistrements& e) {
    auto& polyedre = commeDessin<TdessinPolyedre>(*e.polyedre);
    // Must come before the loop, whose calls split against the hiding solids prepared here.
    prepareSolidesCachants(f);
    int caches = 0;
    for (int n = premierObjetPreDessine; n <= f.nombreObjets; ++n) {
        const TpreDessin* p = preDessinObjet(f, n);
        // An object without a pre-drawing has nothing to split.
        if (!p) continue;
        switch (p->genre) {
        case genrePreDessinPolyedre: {
            const auto& pre = commePreDessin<TpreDessinPolyedre>(*p);
            // The record is shared by all the polyhedra, so the edge count and the outside edges
            // of this one replace those of the last before the split.
            polyedre.nombreAretes = static_cast<std::uint8_t>(pre.nombreAretes);
            polyedre.areteNonDessinee = pre.areteDehors;
            morceauxCachesPolyedre(f, n, polyedre);
            break;
        }
        case genrePreDessinRevolution:
            morceauxCachesRevolution(f, n, commeDessin<TdessinCylindre>(*e.cylindre));
            break;
        case genrePreDessinSphere:
            if (commePreDessin<TpreDessinSphere>(*p).paralleles)
                morceauxCachesSphere(f, n, commeDessin<TdessinSphere>(*e.sphere));
            break;
        case genrePreDessinSegment: {
            const auto& pre = commePreDessin<TpreDessinSegment>(*p);
            TsegmentDecoupe m;
            separeMorceauxCaches(f, pre.premiere, pre.seconde, m);
            // Added up, like the answers for the curve points, only so that the compiler cannot
            // remove the work as unused.
            caches += m.premierCache;
            break;
        }
        case genrePreDessinCourbe: {
            const auto& pre = commePreDessin<TpreDessinCourbe>(*p);
            for (int i = 0; i < pre.nombrePoints; ++i) {
                const TpointPreDessin& q = pre.points[static_cast<std::size_t>(i)];
                caches += pointCache(f, {q.x, q.y, q.z});
            }
            break;
        }
        default: break;
        }
    }
    benchmark::DoNotOptimize(caches);
}

// The figure is pre-drawn once before the loop, so the time covers the hidden parts alone. The
// window size is set before calculeRepereEcran, and the screen frame before the pre-drawing.
void mesure(benchmark::State& state, int remplissage) {
    bench::FigureCentSolides figure;
    figure.remplit(remplissage);
    TfigureKorimble& f = *figure;
    f.largeurFenetre = 1000;
    f.hauteurFenetre = 700;
    calculeRepereEcran(f);
    preDessineTout(f);
    Enregistrements e;
    for (auto _ : state) decoupeTout(f, e);
    state.counters["solides"] = f.nombreSolidesCachants;
}

// The two runs differ only in the fill style given to the solids.
void BM_CacheCentSolidesOpaques(benchmark::State& state) { mesure(state, commandeStyleOpaque); }
void BM_CacheCentSolidesHachures(benchmark::State& state) { mesure(state, commandeStyleDiagonal); }

BENCHMARK(BM_CacheCentSolidesOpaques)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheCentSolidesHachures)->Unit(benchmark::kMillisecond);

}  // namespace
