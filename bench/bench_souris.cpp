// One drag step of a free point in the figure of about 250 objects of every drawing type, in a
// 1000 x 700 window: a mouse-move record through the library's entry, the point held on its
// support, its dependants recomputed and the figure redrawn into the back buffer (goal: under
// 1 ms). And a click on that point, pressed and released with no move: the gesture's ends, where
// the figure's text is written to tell whether it changed (goal: under 5 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "grandefigure.h"
#include "plane/model/catalogue.h"
#include "plane/model/objets.h"
#include "plane/render/evenements.h"
#include "plane/render/souris.h"

namespace {

using namespace vr;

TmessageFigure message(std::int32_t m, std::int32_t x, std::int32_t y) {
    return {m, 0, static_cast<std::int32_t>((static_cast<std::uint32_t>(y) & 0xFFFF) << 16 | (x & 0xFFFF)), 0};
}

// The pixel of the first free point of the plane the mouse can grab; false, the benchmark told,
// when there is none.
bool pointSaisissable(benchmark::State& state, const TfigureVarenda& f, std::int32_t& x, std::int32_t& y) {
    for (int o = nombreObjetsPredefinis + 1; o <= f.nbObjets; ++o) {
        if (objetNumero(f, o).codeConstruction != codePointLibrePlan) continue;
        const std::int32_t px = xEcranPoint(f, reelObjet1(f, o)), py = yEcranPoint(f, reelObjet2(f, o));
        if (px > 20 && px < 980 && py > f.hauteurZoneAffichages + 20 && py < 680 &&
            objetLibreSousLaSouris(f, px, py) == o) {
            x = px;
            y = py;
            return true;
        }
    }
    state.SkipWithError("no free point to grab");
    return false;
}

void pasDeGlissement(benchmark::State& state) {
    bench::GrandeFigure g(state);
    TfigureVarenda* f = g.f;
    std::int32_t x = 0, y = 0;
    if (!f || !pointSaisissable(state, *f, x, y)) return;
    const std::int32_t n = g.numero;
    TmessageFigure m = message(messageGaucheBas, x, y);
    traiteMessageVRParNumero(n, &m);
    int pas = 0;
    for (auto _ : state) {
        // Back and forth by a few pixels: every step moves the point.
        ++pas;
        m = message(messageSouris, x + (pas % 2 ? 3 : -3), y + (pas % 2 ? 2 : -2));
        traiteMessageVRParNumero(n, &m);
    }
    m = message(messageGaucheHaut, x, y);
    traiteMessageVRParNumero(n, &m);
}
BENCHMARK(pasDeGlissement)->Unit(benchmark::kMicrosecond);

void clicSurPoint(benchmark::State& state) {
    bench::GrandeFigure g(state);
    TfigureVarenda* f = g.f;
    std::int32_t x = 0, y = 0;
    if (!f || !pointSaisissable(state, *f, x, y)) return;
    for (auto _ : state) {
        TmessageFigure m = message(messageGaucheBas, x, y);
        traiteMessageVRParNumero(g.numero, &m);
        m = message(messageGaucheHaut, x, y);
        traiteMessageVRParNumero(g.numero, &m);
    }
}
BENCHMARK(clicSurPoint)->Unit(benchmark::kMicrosecond);

}  // namespace
