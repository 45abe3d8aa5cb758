// Pictures of the figure of about 250 objects of every drawing type in a 1000 x 700 window: a
// metafile copy 200 mm wide drawn again from the screen records, and a JPEG save of its picture
// (goal: each under 40 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "plane/foundation/fenetremere.h"
#include "plane/model/figures.h"
#include "plane/render/creationfigure.h"
#include "plane/render/imagefigure.h"
#include "plane/render/installation.h"
#include "platform/clipboard.h"
#include "platform/window.h"
#include "textebench.h"

namespace {

using namespace vr;

// The figure of the benchmark in a window of its own, freed at the end.
class FigureBanc {
public:
    FigureBanc() {
        bench::chargeBibliotheque();
        installeRendu();
        fenetre_.setClientSize(1000, 700);
        const std::string fichier = std::string(VK_TESTDATA_DIR) + "/figures/tous-dessins.v2w";
        numero_ = creeFigureVRPourFenetreExterne(fenetre_.handle(), fichier.c_str(), 0xFFFFFF);
    }
    ~FigureBanc() { VRdetruitFigureMeme(numero_); }
    FigureBanc(const FigureBanc&) = delete;
    FigureBanc& operator=(const FigureBanc&) = delete;
    TfigureVarenda* figure() const {
        TfigureVarenda* f = figureNumero(numero_);
        return f && f->nbObjets >= 250 ? f : nullptr;
    }
    std::int32_t numero() const { return numero_; }

private:
    plat::FunctionWindow fenetre_{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; }};
    std::int32_t numero_ = 0;
};

void copieMetafichier200mm(benchmark::State& state) {
    const FigureBanc banc;
    TfigureVarenda* f = banc.figure();
    if (!f) {
        state.SkipWithError("the figure was not read");
        return;
    }
    f->referenceLargeurImage = 1;
    f->mmUniteReference = 200;
    for (auto _ : state) copieImageFigure(*f, copieMetafichierCouleur);
    if (plat::openClipboard(0)) {
        plat::emptyClipboard();
        plat::closeClipboard();
    }
}
BENCHMARK(copieMetafichier200mm)->Unit(benchmark::kMillisecond);

void enregistrementJpeg(benchmark::State& state) {
    const FigureBanc banc;
    if (!banc.figure()) {
        state.SkipWithError("the figure was not read");
        return;
    }
    const std::string nom =
        (std::filesystem::temp_directory_path() / ("vk_bench_" + std::to_string(::getpid()) + ".jpg")).string();
    for (auto _ : state)
        if (!VRenregistreImageFigure(banc.numero(), nom.c_str())) state.SkipWithError("not saved");
    std::filesystem::remove(nom);
}
BENCHMARK(enregistrementJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
