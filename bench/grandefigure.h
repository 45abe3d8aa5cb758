#pragma once
// A figure of testdata open in a 1000 x 700 window (by default the one of about 250 objects of
// every drawing type), for the benchmarks of the events on a figure; closed with the messages it
// left.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "plane/model/figures.h"
#include "plane/render/creationfigure.h"
#include "plane/render/installation.h"
#include "platform/window.h"
#include "textebench.h"

namespace vr::bench {

struct GrandeFigure {
    plat::FunctionWindow fenetre{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; }};
    std::int32_t numero = 0;
    TfigureVarenda* f = nullptr;

    // Null f, and the benchmark told, when the figure was not read.
    explicit GrandeFigure(benchmark::State& state, const char* nom = "tous-dessins.v2w", int nbObjetsMinimum = 250) {
        chargeBibliotheque();
        installeRendu();
        fenetre.setClientSize(1000, 700);
        const std::string fichier = std::string(VK_TESTDATA_DIR) + "/figures/" + nom;
        numero = creeFigureVRPourFenetreExterne(fenetre.handle(), fichier.c_str(), 0xFFFFFF);
        f = figureNumero(numero);
        if (!f || f->nbObjets < nbObjetsMinimum) {
            f = nullptr;
            state.SkipWithError("the figure was not read");
        }
    }
    ~GrandeFigure() {
        if (numero) VRdetruitFigureMeme(numero);
        plat::removeMessages(0, 0, 0);
    }
    GrandeFigure(const GrandeFigure&) = delete;
    GrandeFigure& operator=(const GrandeFigure&) = delete;
};

}  // namespace vr::bench
