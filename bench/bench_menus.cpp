// The figure's pop-up menu: built in full with one prototype, then its states refreshed in
// trace mode, as after every mode change (goal: under 2 ms together).
#include <benchmark/benchmark.h>

#include "plane/foundation/phrases.h"
#include "plane/model/figures.h"
#include "plane/model/prototypes.h"
#include "plane/render/creationfigure.h"
#include "plane/render/installation.h"
#include "plane/render/menusfigure.h"
#include "platform/window.h"
#include "textebench.h"

namespace {

using namespace vr;

void menuCompletEtEtatsEnTrace(benchmark::State& state) {
    bench::chargeBibliotheque();
    installeRendu();
    plat::FunctionWindow fenetre([](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; });
    fenetre.setClientSize(1000, 700);
    const std::int32_t n = creeFigureVRPourFenetreExterne(fenetre.handle(), "", 0xFFFFFF);
    TfigureVarenda* f = figureNumero(n);
    if (!f) {
        state.SkipWithError("no figure");
        return;
    }
    nouvelleListePrototypes(*f);
    auto* p = new Tprototype{};
    p->titre.affecte("Triangle");
    f->listePrototypes->prototypes[0] = p;
    f->modeTrace = 1;
    for (auto _ : state) {
        detruitMenuFigure(*f);
        f->menuFigure = construitMenuFigure(f->commandesDisponibles, *f);
        metAJourEtatMenus(*f);
        plat::removeMessages(fenetre.handle(), 0, 0);
    }
    VRdetruitFigureMeme(n);
}
BENCHMARK(menuCompletEtEtatsEnTrace)->Unit(benchmark::kMillisecond);

}  // namespace
