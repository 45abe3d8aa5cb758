// Pre-drawing a whole figure of 100 opaque solids with segments and arcs at zoom 0.1, as a
// resize or a zoom rebuilds it: goal under 4 ms; with every surface hatched, under 10 ms.
#include <benchmark/benchmark.h>

#include "figurecentsolides.h"

namespace {

using namespace kr;

void mesure(benchmark::State& state, int remplissage) {
    bench::FigureCentSolides figure;
    figure.remplit(remplissage);
    TfigureKorimble& f = *figure;
    for (auto _ : state) {
        preDessineTout(f);
        benchmark::DoNotOptimize(f.preDessins);
    }
}

void BM_PreDessineCentSolidesOpaques(benchmark::State& state) { mesure(state, commandeStyleOpaque); }
void BM_PreDessineCentSolidesHachures(benchmark::State& state) { mesure(state, commandeStyleDiagonal); }

BENCHMARK(BM_PreDessineCentSolidesOpaques)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreDessineCentSolidesHachures)->Unit(benchmark::kMillisecond);

}  // namespace
