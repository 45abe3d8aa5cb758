// Drawing a space figure: the 100-solid figure at 1000 x 700, opaque with hidden parts dotted,
// pre-drawn, its hiding solids collected, screened and painted into the back buffer (goal: one
// frame, under 16 ms); the same hatched (under 40 ms); and the copy of the back buffer onto a
// window's DC, painted as a widget is (under 2 ms). VK_BENCH_PNG: a path prefix the two
// pictures are written to, the fill's style command and ".png" after it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <QImage>
#include <QPainter>

#include "figurecentsolides.h"
#include "platform/painterdc.h"
#include "space/foundation/figures.h"
#include "space/foundation/repereecran.h"
#include "space/solids/dessinecran.h"
#include "space/solids/peinture.h"

namespace {

using namespace kr;

void dessin(benchmark::State& state, int remplissage) {
    bench::FigureCentSolides figure;
    TfigureKorimble& f = *figure;
    figure.prepareEcran();
    figure.remplit(remplissage);
    for (auto _ : state) {
        prepareDessinComplet(f);
        dessineFigureDansBitmap(f);
    }
    state.counters["solides_cachants"] = f.nombreSolidesCachants;
    if (const char* png = std::getenv("VK_BENCH_PNG"); png && f.blocDessin && f.blocDessin->tampon)
        f.blocDessin->tampon->savePng(png + std::to_string(remplissage) + ".png");
}

void dessinOpaque(benchmark::State& state) { dessin(state, commandeStyleOpaque); }
void dessinHachure(benchmark::State& state) { dessin(state, commandeStyleDiagonal); }

void copieSurFenetre(benchmark::State& state) {
    bench::FigureCentSolides figure;
    TfigureKorimble& f = *figure;
    figure.prepareOpaque();
    int numero = nombreFiguresOuvertes;
    while (numero > 1 && figureValide(numero)) --numero;
    tableFiguresOuvertes[static_cast<std::size_t>(numero - 1)] = &f;
    KRmetAjourFenetre(numero);
    // A widget's backing store, painted through the widget backend.
    QImage fenetre(1000, 700, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter peintre(&fenetre);
        plat::PainterDc dc(peintre);
        repeintFigureKRparNumero(numero, &dc);
    }
    tableFiguresOuvertes[static_cast<std::size_t>(numero - 1)] = nullptr;
}

}  // namespace

BENCHMARK(dessinOpaque)->Unit(benchmark::kMillisecond);
BENCHMARK(dessinHachure)->Unit(benchmark::kMillisecond);
BENCHMARK(copieSurFenetre)->Unit(benchmark::kMillisecond);
