// A space figure's pop-up menu: built in full with one prototype, then its states refreshed in
// trace mode, as a right click waits on it (goal: under 2 ms together).
#include <benchmark/benchmark.h>

#include "platform/menu.h"
#include "platform/window.h"
#include "space/model/listeprototypes.h"
#include "space/model/prototypes.h"
#include "space/model/tests/objetessai.h"
#include "space/ui/menusfigure.h"

namespace {

using namespace kr;

void BM_MenuCompletEtEtatsEnTrace(benchmark::State& state) {
    plat::FunctionWindow fenetre([](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; });
    essai::FigureNeuve figure;
    TfigureKorimble& f = *figure;
    f.fenetreFigure = fenetre.handle();
    nouvelleListePrototypes(f);
    auto* p = new Tprototype{};
    p->titre.affecte("Triangle");
    p->sousFigure = new TfigureKorimble{};
    initialiseFigure(*p->sousFigure);
    f.listePrototypes->prototypes[0] = p;
    f.modeTrace = 1;
    for (auto _ : state) {
        detruitMenuDeFigure(f);
        f.menuFigure = construitMenuFigure(f.commandesPermises, f);
        metAJourEtatMenus(f);
        plat::removeMessages(fenetre.handle(), 0, 0);
    }
    if (plat::getMenuItemCount(f.menuFigure) != 7) state.SkipWithError("the menu is not whole");
    detruitMenuDeFigure(f);
    f.fenetreFigure = 0;
}
BENCHMARK(BM_MenuCompletEtEtatsEnTrace)->Unit(benchmark::kMillisecond);

}  // namespace
