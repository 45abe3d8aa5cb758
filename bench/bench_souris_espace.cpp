// One drag step of a free point of the 100-solid figure at 1000 x 700, opaque with hidden parts
// dotted: a mouse-move record through the library's entry, the point kept in its plane parallel
// to the screen, its dependants (about 20 objects, 5 of them solids; the counters say how many)
// recomputed, screened again and the figure repainted. Goal: one frame, under 16 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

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

int compteSolidesSouris(const bench::FigureCentSolides& figure, const TensembleObjets& s) {
    int n = 0;
    for (std::uint8_t solide : figure.solides())
        if (s.contient(solide)) ++n;
    return n;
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
    int choisi = 0, ecart = 1 << 30, objets = 0, solides = 0;
    std::int32_t x = 0, y = 0;
    for (int n = nombreObjetsPredefinis + 1; n <= f.nombreObjets; ++n) {
        if (objetNumero(f, n).codeConstruction != codePointLibreEspace) continue;
        const TdessinObjet* d = dessinObjet(f, n);
        if (!d || d->genre != genreDessinPoint) continue;
        const auto& p = commeDessin<TdessinPoint>(*d);
        if (p.x < 20 || p.x > 980 || p.y < 20 || p.y > 680 || objetLibreSousLaSouris(f, p.x, p.y) != n) continue;
        TensembleObjets s{};
        s.ajoute(static_cast<unsigned>(n));
        ajouteDependants(f, s);
        int o = -1;
        for (int k = 0; k < 256; ++k) o += s.contient(static_cast<unsigned>(k)) ? 1 : 0;
        const int so = compteSolidesSouris(figure, s);
        const int e = std::abs(o - 20) + 4 * std::abs(so - 5);
        if (e < ecart) {
            ecart = e;
            choisi = n;
            objets = o;
            solides = so;
            x = p.x;
            y = p.y;
        }
    }
    if (choisi == 0) {
        tableFiguresOuvertes[numeroBench - 1] = nullptr;
        state.SkipWithError("no free point to grab");
        return;
    }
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
