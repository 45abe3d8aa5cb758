// Space sequences: the terms u(1) ... u(1000) of a recurrence asked in order, as a table of
// values or a graph asks them, each one step from the cached term.
// Goal: under 50 ns per term. The median of the repetitions is printed.
#include <benchmark/benchmark.h>

#include <string>

#include "space/foundation/catalogue.h"
#include "space/model/constructions/fonctions.h"
#include "space/model/fonctionsobjets.h"
#include "space/model/moteur.h"
#include "space/model/tests/objetessai.h"

namespace {

void BM_TermesRecurrenceDansLOrdre(benchmark::State& state) {
    kr::essai::FigureNeuve figure;
    kr::TfigureKorimble& f = *figure;
    kr::enregistreCalculsFonctions();
    // u(n) = u(n-1)/2 + n, u(0) = 1: a few instructions per step.
    const std::string formule = std::string(1, static_cast<char>(base::caractereTerme1)) + "/2+n";
    const int u = kr::essai::creeObjet(f, kr::codeSuiteRecurrenteOrdreUn, "u", {}, {0, 0, 0, 0, 0, 1},
                                       {"0", formule.c_str(), "1"});
    kr::recalculeObjet(f, u);
    kr::Tfonction* s = kr::fonctionObjet(f, u);
    for (auto _ : state) {
        double somme = 0;
        for (int n = 1; n <= 1000; ++n) {
            bool erreur = false;
            double v = 0;
            kr::evalueFonction(s, erreur, v, n, 0, 0);
            somme += v;
        }
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TermesRecurrenceDansLOrdre)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
