// Drawing: a full repaint into the back buffer of a figure of about 250 objects of every
// drawing type, hatched surfaces among them, in a 1000 x 700 window (goal: under 4 ms).
// VK_BENCH_FIGURE names another figure file to draw instead, to see what costs what;
// VK_BENCH_PNG a file the picture is written to, to compare pictures across changes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "plane/foundation/fenetremere.h"
#include "plane/model/figures.h"
#include "plane/render/blocdessin.h"
#include "plane/render/creationfigure.h"
#include "plane/render/installation.h"
#include "plane/render/pipeline.h"
#include "platform/window.h"
#include "textebench.h"

namespace {

using namespace vr;

void repeintureComplete(benchmark::State& state) {
    bench::chargeBibliotheque();
    installeRendu();
    plat::FunctionWindow fenetre([](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; });
    fenetre.setClientSize(1000, 700);
    const char* autre = std::getenv("VK_BENCH_FIGURE");
    const std::string fichier = autre ? autre : std::string(VK_TESTDATA_DIR) + "/figures/tous-dessins.v2w";
    const std::int32_t n = creeFigureVRPourFenetreExterne(fenetre.handle(), fichier.c_str(), 0xFFFFFF);
    TfigureVarenda* f = figureNumero(n);
    if (!f || (f->nbObjets < 250 && !autre)) {
        state.SkipWithError("the figure was not read");
        return;
    }
    for (auto _ : state) dessineFigureDansBitmap(*f);
    if (const char* png = std::getenv("VK_BENCH_PNG"); png && f->blocDessin && f->blocDessin->tampon)
        f->blocDessin->tampon->savePng(png);
    VRdetruitFigureMeme(n);
}
BENCHMARK(repeintureComplete)->Unit(benchmark::kMillisecond);

}  // namespace
