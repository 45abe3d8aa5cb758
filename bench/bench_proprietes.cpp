// A test in general position on the 250-object figure of testdata: two points always equal,
// so the whole road runs: the copy, 51 evaluations, 50 recomputations of every dependant of
// the free points, the restoration (goal: under 30 ms).
#include <benchmark/benchmark.h>

#include "figuresbench.h"
#include "plane/properties/executiontest.h"
#include "plane/text/lecture.h"
#include "textebench.h"

namespace {

using namespace vr;

void BM_TestEnPositionGenerale(benchmark::State& state) {
    bench::chargeBibliotheque();
    bench::Figure figure;
    const std::string texte = bench::fichierFigure("grande-figure.v2w");
    if (texte.empty() || litTexteFigure(*figure.f, texte.c_str(), origineTexte) != 0) {
        state.SkipWithError("testdata/figures/grande-figure.v2w does not read");
        return;
    }
    // Once outside the timing: how many evaluations and recomputed objects one test makes.
    {
        TresultatTest r{};
        std::uint8_t ok = 1;
        TargumentsTest a{};
        analyseArgumentsDeTest(*figure.f, 7, "M70;M70", ok, a);
        TfigureVarenda* copie = nullptr;
        copieFigure(*figure.f, copie);
        const TlisteNomsTest libres = listeObjetsLibresNonCites(*figure.f, "");
        state.counters["libres"] = libres.nombre;
        state.counters["evaluations"] = effectueEssaisAleatoires(*figure.f, 7, a, libres, nombreAgitations, r);
        restaureCopieFigure(*figure.f, copie);
    }
    for (auto _ : state) {
        const int issue = executeDemandeDeTest(*figure.f, "M70;M70", categoriePoint, 0, modeEnGeneral);
        if (issue != issueVraie) state.SkipWithError("the points are always equal");
        benchmark::DoNotOptimize(issue);
    }
    state.counters["objets"] = figure.f->nbObjets;
}
BENCHMARK(BM_TestEnPositionGenerale)->Unit(benchmark::kMillisecond);

}  // namespace
