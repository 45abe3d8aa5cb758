// Keyboard piloting: one arrow-key step through the exported dispatcher on the figure of about
// 250 objects, a free point piloted, its dependants recomputed and the figure redrawn into the
// back buffer, in a 1000 x 700 window (goal: under 1 ms). The step is checked as a request: the
// figure copied and its text written.
#include <benchmark/benchmark.h>

#include <string>

#include "plane/foundation/fenetremere.h"
#include "plane/model/figures.h"
#include "plane/render/creationfigure.h"
#include "plane/render/evenements.h"
#include "plane/render/installation.h"
#include "plane/render/pilotage.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "grandefigure.h"

namespace {

using namespace vr;

void pasAuClavier(benchmark::State& state) {
    bench::GrandeFigure g(state);
    TfigureVarenda* f = g.f;
    if (!f) return;
    const std::int32_t n = g.numero;
    // The first free point in the plane that nothing holds to another point.
    for (int o = nombreObjetsPredefinis + 1; o <= f->nbObjets && f->objetPilote == 0; ++o)
        if (f->objets[o].codeConstruction == 132 && f->objets[o].pointColle == 0) choisitObjetPilote(*f, o);
    if (f->objetPilote == 0) {
        state.SkipWithError("no free point to pilot");
        return;
    }
    bool haut = true;
    for (auto _ : state) {
        TmessageFigure m{messageToucheBas, static_cast<std::int32_t>(haut ? plat::VK_UP : plat::VK_DOWN), 0, 0};
        benchmark::DoNotOptimize(traiteMessageVRParNumero(n, &m));
        haut = !haut;
    }
}
BENCHMARK(pasAuClavier)->Unit(benchmark::kMicrosecond);

// One tick of the clock on the same figure: the time set, what depends on it recomputed, and the
// tick checked as a request (the figure copied and its text written).
void ticHorloge(benchmark::State& state) {
    bench::GrandeFigure g(state);
    if (!g.f) return;
    const std::int32_t n = g.numero;
    for (auto _ : state) {
        TmessageFigure m{messageMinuterie, static_cast<std::int32_t>(minuterieTemps), 0, 0};
        benchmark::DoNotOptimize(traiteMessageVRParNumero(n, &m));
    }
}
BENCHMARK(ticHorloge)->Unit(benchmark::kMicrosecond);

}  // namespace
