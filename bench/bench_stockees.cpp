// Stored formulas: an object's formula run from the figure's pools, as the engine does for every
// dependant at every mouse move, and the successive terms of a recurrent sequence.
// Goals: valeurExpressionObjet under 150 ns per call for a formula of 5 instructions with two
// operand objects; u(1) ... u(1000) under 50 ns per term.
#include <benchmark/benchmark.h>

#include <string>

#include "plane/foundation/partagefigures.h"
#include "plane/model/expressionsstockees.h"
#include "plane/model/fonctionsobjets.h"
#include "plane/model/formules.h"
#include "plane/model/tests/outils.h"

namespace {

// a+b, then terms +a*2, -b*3 ...: two instructions per term, none merged or folded.
std::string formule(int instructions) {
    std::string t = "a+b";
    for (int i = 0; 1 + 2 * (i + 1) <= instructions; ++i) {
        t += i % 2 ? '-' : '+';
        t += i % 2 ? 'b' : 'a';
        t += '*';
        t += std::to_string(i + 2);
    }
    return t;
}

void BM_ValeurExpressionObjet(benchmark::State& state) {
    vr::initialiseFormules();
    vr::initialisePartageFigures();
    vr::test::Figure figure;
    vr::test::creeObjet(*figure, 74, "a", {}, {0.5, 0}, {"0.5"});
    vr::test::creeObjet(*figure, 74, "b", {}, {1.5, 0}, {"1.5"});
    const auto m = vr::test::creeObjet(*figure, 74, "m", {}, {0, 0}, {formule(static_cast<int>(state.range(0)))});
    const vr::TdescripteurExpression& e = vr::expressionNumero(*figure, figure->objets[m].premiereExpression);
    const int image = e.nbOperandes;
    for (auto _ : state) benchmark::DoNotOptimize(vr::valeurExpressionObjet(*figure, m, 1, 1));
    if (figure->objets[m].nonValide) state.SkipWithError("formula failed");
    // Two instruction bytes at least per instruction after the 5-byte header.
    state.counters["image"] = image;
}
BENCHMARK(BM_ValeurExpressionObjet)->Arg(1)->Arg(5)->Arg(15);

void BM_TermesSuiteRecurrente(benchmark::State& state) {
    vr::initialiseFormules();
    vr::initialisePartageFigures();
    vr::test::Figure figure;
    const auto u = vr::test::creeObjet(*figure, 102, "u", {}, {0, 0, 0, 0, 0, 1}, {"0", "\xFB*0.5+n", "1"});
    vr::calculeSuiteRecurrente(*figure, u);
    constexpr int termes = 1000;
    bool erreur = false;
    for (auto _ : state) {
        for (int n = 1; n <= termes; ++n) {
            double v = 0;
            vr::valeurFonctionObjet(*figure, u, erreur, v, n, 0, 0);
            benchmark::DoNotOptimize(v);
        }
    }
    if (erreur) state.SkipWithError("term failed");
    // Items are terms: the rate gives the time per term.
    state.SetItemsProcessed(state.iterations() * termes);
}
BENCHMARK(BM_TermesSuiteRecurrente);

}  // namespace
