// Backups of space figures. Every dialog command and every random trial of a property test
// takes one and frees it: for a full figure (250 objects, 20 solids, functions, 9000 curve
// points), a backup pushed then freed, goal under 0.5 ms. The restore of a failed command is
// measured beside it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "space/foundation/catalogue.h"
#include "space/model/sauvegardefigure.h"
#include "space/model/solides.h"
#include "space/model/stockfonctions.h"
#include "space/model/tests/objetessai.h"

namespace {

using namespace kr;

// 20 spheres, 9 curves of 1000 points, 20 functions by values, free reals up to 250 objects.
struct FigureSauvegardeBench {
    essai::FigureNeuve f;

    FigureSauvegardeBench() {
        TfigureKorimble& g = *f;
        for (int k = 1; k <= 20; ++k) {
            const std::uint8_t s = essai::creeObjet(g, codeSphere, "S" + std::to_string(k), {objetOrigine}, {}, {"1"});
            static_cast<TsolideSphere*>(solideObjet(g, s))->rayon = k;
        }
        for (int k = 1; k <= 9; ++k)
            essai::creeObjetAvecPoints(g, 1000, codeCourbeParametree, "c" + std::to_string(k), {objetRxyz},
                                       {1000, 0, 0, 1, 0, 0, 1},
                                       {"0", "1", "3", essai::FormuleObjet("t", "t"), essai::FormuleObjet("t*t", "t"),
                                        essai::FormuleObjet("1", "t")});
        for (int i = 1; i <= capacitePointsCourbes; ++i) pointCourbeNumero(g, i) = {0, i, 2 * i, 3 * i};
        for (int k = 1; k <= 20; ++k) {
            const std::uint8_t v = essai::creeObjet(g, codeFonctionParValeurs, "v" + std::to_string(k));
            Tfonction* h = fonctionObjet(g, v);
            h->nbPoints = 10;
            for (int i = 0; i < 10; ++i) h->abscisses[static_cast<std::size_t>(i)] = i;
        }
        for (int k = 1; g.nombreObjets < nombreMaxObjets; ++k)
            essai::creeObjet(g, codeVariableReelleLibre, "a" + std::to_string(k), {}, {double(k), 0}, {"1"});
        g.texteCommentaire = nouveauTexte(std::string(2000, 'c'));
    }
};

void BM_SauvegardeEtLiberationFigureEspace(benchmark::State& state) {
    FigureSauvegardeBench b;
    if (b.f->nombreObjets != nombreMaxObjets || b.f->nombrePointsCourbes != capacitePointsCourbes) {
        state.SkipWithError("the figure was not built whole");
        return;
    }
    for (auto _ : state) {
        sauvegardeFigure(*b.f);
        libereSauvegardeFigure();
    }
}
BENCHMARK(BM_SauvegardeEtLiberationFigureEspace)->Unit(benchmark::kMicrosecond);

void BM_SauvegardeEtRestaurationFigureEspace(benchmark::State& state) {
    FigureSauvegardeBench b;
    for (auto _ : state) {
        sauvegardeFigure(*b.f);
        restaureFigure(*b.f);
    }
}
BENCHMARK(BM_SauvegardeEtRestaurationFigureEspace)->Unit(benchmark::kMicrosecond);

}  // namespace
