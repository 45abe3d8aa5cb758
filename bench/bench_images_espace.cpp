// Pictures of a space figure: the 100-solid figure at 1000 x 700, opaque with hidden parts
// dotted, copied as a metafile 200 mm wide to the clipboard, and saved as a JPEG file (goal: each
// under 40 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "figurecentsolides.h"
#include "platform/clipboard.h"
#include "space/foundation/figures.h"
#include "space/foundation/repereecran.h"
#include "space/solids/dessinecran.h"
#include "space/solids/peinture.h"
#include "space/solids/sortieimage.h"

namespace {

using namespace kr;

void prepareImage(TfigureKorimble& f, bench::FigureCentSolides& figure) {
    figure.prepareOpaque();
    dessineFigureDansBitmap(f);
}

void copieMetafichier200mm(benchmark::State& state) {
    bench::FigureCentSolides figure;
    TfigureKorimble& f = *figure;
    prepareImage(f, figure);
    f.referenceLargeurImage = 1;
    f.millimetresReference = 200;
    for (auto _ : state) copieImageFigure(f, 2);
    if (plat::openClipboard(0)) {
        plat::emptyClipboard();
        plat::closeClipboard();
    }
}

void enregistreJpeg(benchmark::State& state) {
    bench::FigureCentSolides figure;
    TfigureKorimble& f = *figure;
    prepareImage(f, figure);
    int numero = nombreFiguresOuvertes;
    while (numero > 1 && figureValide(numero)) --numero;
    tableFiguresOuvertes[static_cast<std::size_t>(numero - 1)] = &f;
    const std::string nom =
        (std::filesystem::temp_directory_path() / ("bench_image_" + std::to_string(::getpid()) + ".jpg")).string();
    for (auto _ : state) benchmark::DoNotOptimize(KRenregistreImageFigure(numero, nom.c_str()));
    tableFiguresOuvertes[static_cast<std::size_t>(numero - 1)] = nullptr;
    std::filesystem::remove(nom);
}

}  // namespace

BENCHMARK(copieMetafichier200mm)->Unit(benchmark::kMillisecond);
BENCHMARK(enregistreJpeg)->Unit(benchmark::kMillisecond);
