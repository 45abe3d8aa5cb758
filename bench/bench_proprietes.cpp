// Property tests on the 250-object figure of testdata.
// - A test in general position: two points always equal, so the whole road runs: the copy, 51
//   evaluations, 50 recomputations of every dependant of the free points, the restoration
//   (goal: under 30 ms).
// - The existence of an object equal to a free point, which no other point equals: every point
//   of the figure tried in general and on the current figure (goal: under 100 ms).
// - "Teste P variable" for a point fixed by its coordinates: 51 agitations of every free object
//   (goal: under 30 ms).
#include <benchmark/benchmark.h>

#include "figuresbench.h"
#include "plane/model/figures.h"
#include "plane/properties/executiontest.h"
#include "plane/properties/phrasestest.h"
#include "plane/text/lecture.h"
#include "textebench.h"

namespace {

using namespace vr;

void BM_TestEnPositionGenerale(benchmark::State& state) {
    bench::chargeBibliotheque();
    bench::Figure figure;
    const std::string texte = bench::fichierFigure("grande-figure.v2w");
    if (texte.empty() || litTexteFigure(*figure.f, texte.c_str(), origineTexte) != 0) {
        state.SkipWithError("testdata/figures/grande-figure.v2w does not read");
        return;
    }
    // Once outside the timing: how many evaluations and recomputed objects one test makes.
    {
        TresultatTest r{};
        std::uint8_t ok = 1;
        TargumentsTest a{};
        analyseArgumentsDeTest(*figure.f, 7, "M70;M70", ok, a);
        TfigureVarenda* copie = nullptr;
        copieFigure(*figure.f, copie);
        const TlisteNomsTest libres = listeObjetsLibresNonCites(*figure.f, "");
        state.counters["libres"] = libres.nombre;
        state.counters["evaluations"] = effectueEssaisAleatoires(*figure.f, 7, a, libres, nombreAgitations, r);
        restaureCopieFigure(*figure.f, copie);
    }
    for (auto _ : state) {
        const int issue = executeDemandeDeTest(*figure.f, "M70;M70", categoriePoint, 0, modeEnGeneral);
        if (issue != issueVraie) state.SkipWithError("the points are always equal");
        benchmark::DoNotOptimize(issue);
    }
    state.counters["objets"] = figure.f->nbObjets;
}
BENCHMARK(BM_TestEnPositionGenerale)->Unit(benchmark::kMillisecond);

// The figure in slot 1 of the open figures, for the sentences, with a fixed point P.
class FigureOuverte {
public:
    explicit FigureOuverte(benchmark::State& state) {
        bench::chargeBibliotheque();
        remplitCrochetsProprietes();
        const std::string texte = bench::fichierFigure("grande-figure.v2w");
        if (texte.empty() || litTexteFigure(*figure_.f, texte.c_str(), origineTexte) != 0 ||
            litTexteFigure(*figure_.f, "P point de coordonn\xE9""es (1,2) dans le rep\xE8re Roxy", origineTexte) != 0) {
            state.SkipWithError("testdata/figures/grande-figure.v2w does not read");
            return;
        }
        figure_.f->numeroFigure = 1;
        tableFiguresOuvertes[0] = figure_.f;
        pret_ = true;
    }
    ~FigureOuverte() { tableFiguresOuvertes[0] = nullptr; }
    bool pret() const { return pret_; }
    int objets() const { return figure_.f->nbObjets; }

private:
    bench::Figure figure_;
    bool pret_ = false;
};

void teste(benchmark::State& state, const char* phrase, int attendu) {
    FigureOuverte figure(state);
    if (!figure.pret()) return;
    for (auto _ : state) {
        const std::int16_t code = VRTestParTexte(1, phrase);
        if (code != attendu) {
            state.SkipWithError(("unexpected answer " + std::to_string(code)).c_str());
            break;
        }
        benchmark::DoNotOptimize(code);
    }
    state.counters["objets"] = figure.objets();
}

void BM_ExistenceObjetEgal(benchmark::State& state) {
    teste(state, "Teste existence d'un objet \xE9gal \xE0 C3", resultatFaux);
}
BENCHMARK(BM_ExistenceObjetEgal)->Unit(benchmark::kMillisecond);

void BM_PointFixeVariable(benchmark::State& state) { teste(state, "Teste P variable", resultatPasVariable); }
BENCHMARK(BM_PointFixeVariable)->Unit(benchmark::kMillisecond);

}  // namespace
