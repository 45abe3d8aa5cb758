// A space figure in motion: the 100-solid figure at 1000 x 700, opaque with hidden parts dotted.
// recalculeEtRedessineDependants after a free point has moved, the point chosen among the
// figure's 24 so that about 20 objects and 5 solids depend on it (the counters say how many):
// goal one frame, under 16 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <numbers>

#include "figurecentsolides.h"
#include "platform/dc.h"
#include "space/foundation/objets.h"
#include "space/foundation/repereecran.h"
#include "space/model/moteur.h"
#include "space/solids/dessinecran.h"
#include "space/solids/mouvement.h"
#include "space/solids/peinture.h"
#include "space/solids/vues.h"

namespace {

using namespace kr;

void dependantsApresMouvement(benchmark::State& state) {
    bench::FigureCentSolides figure;
    TfigureKorimble& f = *figure;
    figure.prepareOpaque();
    // The free point whose dependants come nearest to 20 objects, 5 of them solids.
    const auto [choisi, objets, solides] = figure.pointVingtDependants([](int) { return true; });
    TensembleObjets deplace{};
    deplace.ajoute(static_cast<unsigned>(choisi));
    const double x = reelObjet1(f, choisi);
    double pas = 0.01;
    for (auto _ : state) {
        fixeReel(f, choisi, 1, x + pas);
        pas = -pas;
        recalculeEtRedessineDependants(f, deplace);
    }
    state.counters["dependants"] = objets;
    state.counters["solides_dependants"] = solides;
}

}  // namespace

BENCHMARK(dependantsApresMouvement)->Unit(benchmark::kMillisecond);

namespace {

// The view turned by 5 degrees about (0, 0, 1), as while the user turns it: projection, hiding
// solids and screen records made again, then the paint. Goal one frame, under 16 ms.
void vueTourneeEtRedessinee(benchmark::State& state) {
    bench::FigureCentSolides figure;
    TfigureKorimble& f = *figure;
    figure.prepareOpaque();
    for (auto _ : state) tourneVueEtRedessine(f, 0, 0, 1, 5 * std::numbers::pi / 180);
    state.counters["solides_cachants"] = f.nombreSolidesCachants;
}

}  // namespace

BENCHMARK(vueTourneeEtRedessinee)->Unit(benchmark::kMillisecond);
