// Analysis and evaluation of typical expressions, and reading of sets of reals.
// Goals: evaluation under 50 ns per node; analysis of a 30-character expression under 2 us.
#include <benchmark/benchmark.h>

#include <string>

#include "plane/mathtext/ensembles.h"
#include "plane/mathtext/evaluateur.h"
#include "plane/mathtext/expressions.h"

namespace {

const char* const expressions[] = {
    "(1+sqrt(5))/(2*sqrt(3)+1)",     // a fraction with a radical
    "1+2+3+4+5+6+7+8+9+10+11+12",    // a sum
    "1<2<=3 et 2<3 et (4>3)",        // a condition chain
    "2*sin(pi/6)+cos(pi/3)^2-ln(2)", // functions and a power
};

void BM_Analyse(benchmark::State& state) {
    const std::string texte = "(1+sqrt(5))/(2*sqrt(3)+1)+a*b1";  // 30 characters
    for (auto _ : state) {
        vr::TarbreAnalyse a;
        a.texteSource = texte;
        vr::analyseArbre(a);
        benchmark::DoNotOptimize(a.racine);
    }
}
BENCHMARK(BM_Analyse);

void BM_Evaluation(benchmark::State& state) {
    vr::TarbreAnalyse a;
    a.texteSource = expressions[state.range(0)];
    vr::analyseArbre(a);
    const auto noeuds = static_cast<std::int64_t>(a.noeuds.taille());
    double v = 0;
    bool ok = false;
    for (auto _ : state) {
        vr::evalueArbreAnalyse(a, v, ok);
        benchmark::DoNotOptimize(v);
    }
    // Items are nodes: the rate gives the time per node.
    state.SetItemsProcessed(state.iterations() * noeuds);
    state.counters["noeuds"] = static_cast<double>(noeuds);
}
BENCHMARK(BM_Evaluation)->DenseRange(0, 3);

void BM_ReunionEnsembles(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(vr::normaliseTexteEnsemble("[0,1[U]1,2]U{5}U[3,4]"));
}
BENCHMARK(BM_ReunionEnsembles);

}  // namespace
