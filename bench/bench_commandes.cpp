// One run of an iterative creation that copies a block of 3 objects in a figure of 200 objects,
// the command before 190 others so that each run moves it past all of them (a repetition may
// run it every 50 ms; goal: under 1 ms). The figure is read again, untimed, before it is full.
#include <benchmark/benchmark.h>

#include <string>

#include "figuresbench.h"
#include "plane/model/commandes.h"
#include "plane/model/objets.h"
#include "plane/text/lecture.h"
#include "textebench.h"

namespace {

using namespace vr;

constexpr int objetsFigure = 200;

std::string texteFigure() {
    std::string t =
        "A point libre\r\nObjet libre A, param\xE8tres: 0, 0\r\n"
        "B1 point libre\r\nObjet libre B1, param\xE8tres: 8, 0\r\n"
        "B2 milieu du segment [AB1]\r\nC2 milieu du segment [AB2]\r\nD2 milieu du segment [B1B2]\r\n"
        "it (touche i) it\xE9ration: B2, C2, D2 en rempla\xE7" "ant B1 respectivement par B2";
    // Points and midpoints after the command, up to the figure's size.
    for (int n = nombreObjetsPredefinis + 6; n < objetsFigure; n += 2) {
        const std::string p = "P" + std::to_string(n);
        t += "\r\n" + p + " point libre\r\nM" + std::to_string(n) + " milieu du segment [A" + p + "]";
    }
    return t;
}

void BM_CreationIterative(benchmark::State& state) {
    bench::chargeBibliotheque();
    const std::string texte = texteFigure();
    bench::Figure f;
    const auto relit = [&] {
        reinitialiseFigure(*f.f);
        return litTexteFigure(*f.f, texte.c_str(), origineTexte) == 0 && f.f->nbObjets == objetsFigure;
    };
    if (!relit()) {
        state.SkipWithError("the figure does not read");
        return;
    }
    for (auto _ : state) {
        if (f.f->nbObjets + 3 > 252) {
            state.PauseTiming();
            relit();
            state.ResumeTiming();
        }
        const int avant = f.f->nbObjets;
        executeObjetCommande(*f.f, chercheObjetDeCategorie(*f.f, "it", categorieCommande));
        if (f.f->nbObjets != avant + 3) state.SkipWithError("no copy made");
    }
    state.counters["objets"] = objetsFigure;
}
BENCHMARK(BM_CreationIterative)->Unit(benchmark::kMicrosecond);

}  // namespace
