// Space curves: sampling a parametric curve of 1000 points whose three formulas have 5 to 10
// instructions each, the continuity test included (the midpoint runs where the curve turns).
// Goal: under 1 ms for the whole curve. The median of the repetitions is printed.
#include <benchmark/benchmark.h>

#include <vector>

#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/model/constructions/courbes.h"
#include "space/model/tests/objetessai.h"

namespace {

using kr::essai::FormuleObjet;

void BM_CourbeParametree1000Points(benchmark::State& state) {
    kr::essai::FigureNeuve figure;
    kr::TfigureKorimble& f = *figure;
    // A spiral that winds and climbs: the continuity test turns often.
    const std::vector<FormuleObjet> formules{
        "0", "10", "1000",
        FormuleObjet("3*cos(2*t)+t/5-1", "t"),   // 6 instructions
        FormuleObjet("3*sin(2*t)-t/7+0.5", "t"),  // 6
        FormuleObjet("t*t/10-sin(3*t)*2+1", "t"),  // 8
    };
    const int c = kr::essai::creeObjetAvecPoints(f, kr::nombreMaxPointsCourbe, kr::codeCourbeParametree, "c",
                                                 {kr::objetRxyz}, {1000, 0, 0, 10, 0, 0, 0}, formules);
    for (auto _ : state) {
        kr::calculeCourbe(f, c);
        benchmark::DoNotOptimize(f.pointsCourbes->data());
    }
    if (kr::reelObjet2(f, c) != 1000) state.SkipWithError("not every point was stored");
}
BENCHMARK(BM_CourbeParametree1000Points)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
