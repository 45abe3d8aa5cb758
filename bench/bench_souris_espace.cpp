// One drag step of a free point of the 100-solid figure at 1000 x 700, opaque with hidden parts
// dotted: a mouse-move record through the library's entry, the point kept in its plane parallel
// to the screen, its dependants (about 20 objects, 5 of them solids; the counters say how many)
// recomputed, screened again and the figure repainted. Goal: one frame, under 16 ms.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "figurecentsolides.h"
#include "platform/dc.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/foundation/repereecran.h"
#include "space/solids/dessinecran.h"
#include "space/solids/peinture.h"
#include "space/solids/vues.h"
#include "space/ui/evenements.h"
#include "space/ui/pilotage.h"
#include "space/ui/souris.h"

namespace {

using namespace kr;

constexpr std::int32_t numeroBench = 1;

TmessageFigure messageBench(std::int32_t m, std::int32_t x, std::int32_t y) {
    return {m, 0, static_cast<std::int32_t>((static_cast<std::uint32_t>(y) & 0xFFFF) << 16 | (x & 0xFFFF)), 0};
}

void pasDeGlissementEspace(benchmark::State& state) {
    plat::ensureGuiApplication();
    enregistreBlocDessin();
    enregistreVues();
    installePilotage();
    installeSouris();
    bench::FigureCentSolides figure;
    TfigureKorimble& f = *figure;
    plat::FunctionWindow fenetre{
        [](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return plat::LResult{0}; }};
    f.fenetreFigure = fenetre.handle();
    f.largeurFenetre = 1000;
    f.hauteurFenetre = 700;
    f.rectangleClient = {0, 0, 1000, 700};
    f.pointillesCaches = 1;
    f.numeroFigure = numeroBench;
    calculeRepereEcran(f);
    figure.remplit(commandeStyleOpaque);
    prepareDessinComplet(f);
    tableFiguresOuvertes[numeroBench - 1] = &f;

    // The free point the mouse grabs whose dependants come nearest to 20 objects, 5 of them solids.
    auto ecran = [&f](int n) -> const TdessinPoint& { return commeDessin<TdessinPoint>(*dessinObjet(f, n)); };
    const auto [choisi, objets, solides] = figure.pointVingtDependants([&](int n) {
        const TdessinObjet* d = dessinObjet(f, n);
        if (!d || d->genre != genreDessinPoint) return false;
        const auto& p = ecran(n);
        return p.x >= 20 && p.x <= 980 && p.y >= 20 && p.y <= 680 && objetLibreSousLaSouris(f, p.x, p.y) == n;
    });
    if (choisi == 0) {
        tableFiguresOuvertes[numeroBench - 1] = nullptr;
        state.SkipWithError("no free point to grab");
        return;
    }
    const std::int32_t x = ecran(choisi).x, y = ecran(choisi).y;
    TmessageFigure m = messageBench(messageFigureGaucheBas, x, y);
    traiteMessageKRParNumero(numeroBench, &m);
    if (f.objetPilote != choisi) {
        tableFiguresOuvertes[numeroBench - 1] = nullptr;
        state.SkipWithError("the point was not grabbed");
        return;
    }
    int pas = 0;
    for (auto _ : state) {
        // Back and forth by a few pixels: every step moves the point.
        ++pas;
        m = messageBench(messageFigureSouris, x + (pas % 2 ? 3 : -3), y + (pas % 2 ? 2 : -2));
        traiteMessageKRParNumero(numeroBench, &m);
    }
    m = messageBench(messageFigureGaucheHaut, x, y);
    traiteMessageKRParNumero(numeroBench, &m);
    tableFiguresOuvertes[numeroBench - 1] = nullptr;
    state.counters["dependants"] = objets;
    state.counters["solides_dependants"] = solides;
}
BENCHMARK(pasDeGlissementEspace)->Unit(benchmark::kMillisecond);

}  // namespace
