// Undo and the update of dependants on the 250-object figure of testdata: a snapshot pushed
// (goal: under 2 ms), an undo that empties the figure and puts its snapshot back (goal: under
// 2 ms), and the recomputation after a move of the free point 203 objects depend on, with empty
// drawing hooks (goal: under 0.5 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "figuresbench.h"
#include "plane/model/annulation.h"
#include "plane/model/miseajour.h"
#include "plane/model/objets.h"
#include "plane/text/lecture.h"
#include "textebench.h"

namespace {

using namespace vr;

const std::string& texteGrandeFigure() {
    static const std::string texte = bench::fichierFigure("grande-figure.v2w");
    return texte;
}

// The figure read, or false with the benchmark skipped.
bool litGrandeFigure(benchmark::State& state, TfigureVarenda& f) {
    bench::chargeBibliotheque();
    if (texteGrandeFigure().empty() || litTexteFigure(f, texteGrandeFigure().c_str(), origineTexte) != 0) {
        state.SkipWithError("testdata/figures/grande-figure.v2w does not read");
        return false;
    }
    return true;
}

void BM_EmpileAnnulation(benchmark::State& state) {
    bench::Figure f;
    if (!litGrandeFigure(state, *f.f)) return;
    for (auto _ : state)
        if (!empileAnnulation(*f.f, *f.f)) state.SkipWithError("no snapshot");
    state.counters["objets"] = f.f->nbObjets;
}
BENCHMARK(BM_EmpileAnnulation)->Unit(benchmark::kMillisecond);

void BM_Annule(benchmark::State& state) {
    bench::Figure f;
    if (!litGrandeFigure(state, *f.f)) return;
    for (auto _ : state) {
        state.PauseTiming();
        empileAnnulation(*f.f, *f.f);
        state.ResumeTiming();
        if (!annule(*f.f)) state.SkipWithError("nothing undone");
    }
    state.counters["objets"] = f.f->nbObjets;
}
BENCHMARK(BM_Annule)->Unit(benchmark::kMillisecond);

void BM_RecalculeEtRedessineDependants(benchmark::State& state) {
    bench::Figure f;
    if (!litGrandeFigure(state, *f.f)) return;
    const int a = numeroObjetDesigne(*f.f, "A");
    const TensembleObjets change = TensembleObjets::de({static_cast<unsigned>(a)});
    double t = 0;
    for (auto _ : state) {
        t += 0.01;
        fixeReelObjet(*f.f, a, 1, -3 + 0.2 * std::cos(t));
        fixeReelObjet(*f.f, a, 2, -2 + 0.2 * std::sin(t));
        recalculeEtRedessineDependants(*f.f, change);
        benchmark::DoNotOptimize(f.f->reels[static_cast<std::size_t>(f.f->nbReels - 1)]);
    }
    int nonValides = 0;
    for (int k = nombreObjetsPredefinis + 1; k <= f.f->nbObjets; ++k) nonValides += f.f->objets[static_cast<std::size_t>(k)].nonValide;
    state.counters["objets"] = f.f->nbObjets;
    state.counters["non_valides"] = nonValides;
}
BENCHMARK(BM_RecalculeEtRedessineDependants)->Unit(benchmark::kMicrosecond);

}  // namespace
