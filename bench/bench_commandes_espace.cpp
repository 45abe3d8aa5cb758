// One tick of a repetition running an iteration of a 3-object block in a 200-object space
// figure, the copies computed, pre-drawn and drawn at 491 x 263. A tick may come every 50 ms:
// goal under 5 ms. Each figure is built again outside the timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/window.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/repereecran.h"
#include "space/model/commandes.h"
#include "space/model/constructions/points.h"
#include "space/model/tests/objetessai.h"
#include "space/solids/cache.h"
#include "space/solids/dessinecran.h"
#include "space/solids/dessinobjets.h"
#include "space/solids/peinture.h"
#include "space/solids/predessin.h"

namespace {

using namespace kr;

// Times the single call of avanceRepetition. A tick adds objects to the figure, so each iteration
// starts from a new one; otherwise the figure would grow from tick to tick and the times could not
// be compared.
void BM_TickRepetitionIteration(benchmark::State& state) {
    enregistreCalculsPoints();
    enregistrePreDessins();
    enregistreBlocDessin();
    // A reference to the shared hooks: emptied, then filled with the real computing and drawing
    // functions, so that the tick pays for them. They are emptied again after the loop.
    CrochetsCommandes& c = crochetsCommandes();
    c = {};
    c.preDessineObjet = preDessineObjet;
    c.calculeDessinObjet = calculeDessinObjet;
    c.prepareSolidesCachants = prepareSolidesCachants;
    c.calculeDessinFigure = calculeDessinFigure;
    c.redessineFigure = redessineFigure;
    // Declared outside the loop, so one window serves for all the figures. It answers 0 to every
    // message.
    plat::FunctionWindow fenetre([](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; });
    int objets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        essai::FigureNeuve figure;
        TfigureKorimble& f = *figure;
        calculeRepereEcran(f);
        f.fenetreFigure = fenetre.handle();
        // The loop stops on the object count, not on k: 193 objects, then A, B, M, N, P, it and r
        // make 200.
        for (int k = nombreObjetsPredefinis + 1; f.nombreObjets < 193; ++k)
            essai::creeObjet(f, codePointLibreEspace, "Q" + std::to_string(k), {}, {k * 0.01, 1, 2, 0}, {"0"});
        const auto a = essai::creeObjet(f, codePointLibreEspace, "A", {}, {0, 0, 0, 0}, {"0"});
        const auto b = essai::creeObjet(f, codePointLibreEspace, "B", {}, {8, 2, 1, 0}, {"0"});
        const auto m = essai::creeObjet(f, codeMilieu, "M", {a, b}, {0, 0, 0});
        const auto n = essai::creeObjet(f, codeMilieu, "N", {a, m}, {0, 0, 0});
        const auto p = essai::creeObjet(f, codeMilieu, "P", {b, m}, {0, 0, 0});
        const auto it = essai::creeObjet(f, 61, "it", {m, n, p, a, b, b, m}, {});
        objetNumero(f, it).premierPointCourbe = 3;
        const auto r = essai::creeObjet(f, codeRepetitionCommandes, "r", {it}, {100, 50, 0}, {"100", "50"});
        // Started while the timing is paused, so that only the tick is measured.
        basculeRepetition(f, r);
        state.ResumeTiming();
        avanceRepetition(f, r);
        state.PauseTiming();
        // Read after the tick, so the counter includes the copies it made.
        objets = f.nombreObjets;
        // The timers are stopped while the figure still has its window, before the handle is
        // cleared and the figure destroyed.
        arreteMinuteries(f);
        f.fenetreFigure = 0;
        state.ResumeTiming();
    }
    c = {};
    state.counters["objets"] = objets;
}
BENCHMARK(BM_TickRepetitionIteration)->Unit(benchmark::kMillisecond);

}  // namespace
