// Space formulas: the register machine on formulas kept in a space figure's pools, and the
// analysis and compilation of a typed formula.
// Goals: under 10 ns per instruction on stored formulas of 5 to 30 instructions over points and
// reals; analysis and compilation of a 30-character formula with three operands in a
// 250-object figure under 20 us.
#include <benchmark/benchmark.h>

#include <string>

#include "space/model/expressionsstockees.h"
#include "space/model/formules.h"
#include "space/model/machine.h"
#include "space/model/tests/figureformules.h"

namespace {

// AB+a, then terms +b*2, -a*3, +b*4 ...: two instructions per term, none merged or folded
// (AB is the distance of the points A and B).
std::string formule(int instructions) {
    std::string t = "AB+a";
    for (int i = 0; 2 + 2 * (i + 1) <= instructions; ++i) {
        t += i % 2 ? '-' : '+';
        t += i % 2 ? 'a' : 'b';
        t += '*';
        t += static_cast<char>('2' + (i / 2) % 8);
    }
    return t;
}

struct FigureStockee {
    kr::essai::FigureFormules figure;
    kr::TfigureKorimble& f = *figure.f;
    int objet = 0;
    int instructions = 0;

    explicit FigureStockee(int n) {
        figure.reel("a", 0.5);
        figure.reel("b", 1.5);
        figure.point("A", 1, 2, 3);
        figure.point("B", 4, 6, 3);
        std::uint16_t erreur = 0;
        const auto a = kr::analyseAvecVariables(f, formule(n), 4, erreur, kr::typeReel);
        if (!a) return;
        objet = figure.objetFormule(kr::codeCalculAlgebrique, "m", *a);
        const auto& classes = base::tablesMachine<kr::dialecteEspace>.classes;
        for (unsigned p = 3u + a->nbOperandes + a->nbVariables; p < a->longueurImage; ++instructions)
            p += 2 + classes[a->imageCode[p]];
    }
    const kr::TdescripteurObjet& d() const { return f.descripteurs[static_cast<std::size_t>(objet)]; }
};

// The machine alone: a stored formula loaded once, run again and again (a curve's samples).
void BM_MachineStockee(benchmark::State& state) {
    FigureStockee s(static_cast<int>(state.range(0)));
    if (!s.objet) {
        state.SkipWithError("formula refused");
        return;
    }
    const auto x = kr::compileExpressionStockee(s.f, s.objet, s.d().premiereExpression, s.d().premierReel);
    for (auto _ : state) {
        kr::evalueExpressionCompilee(s.f, *x);
        benchmark::DoNotOptimize(x->registres[1]);
    }
    if (x->erreurExecution) state.SkipWithError("formula failed");
    // Items are instructions: the rate gives the time per instruction.
    state.SetItemsProcessed(state.iterations() * s.instructions);
    state.counters["instructions"] = s.instructions;
}
BENCHMARK(BM_MachineStockee)->Arg(6)->Arg(10)->Arg(20)->Arg(30);

// The engine's call: the formula loaded from the pools into a work area and run, every time.
void BM_ValeurExpressionObjet(benchmark::State& state) {
    FigureStockee s(static_cast<int>(state.range(0)));
    if (!s.objet) {
        state.SkipWithError("formula refused");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(kr::valeurExpressionObjet(s.f, s.objet, 1, 1));
    if (s.d().objetInvalide) state.SkipWithError("formula failed");
    state.SetItemsProcessed(state.iterations() * s.instructions);
    state.counters["instructions"] = s.instructions;
}
BENCHMARK(BM_ValeurExpressionObjet)->Arg(6)->Arg(10)->Arg(20)->Arg(30);

void BM_AnalyseEtCompilation(benchmark::State& state) {
    kr::essai::FigureFormules figure;
    kr::TfigureKorimble& f = *figure.f;
    // 237 user objects: reals, points and vectors with names of one to three characters.
    for (int i = 0; i < 237; ++i) {
        const std::string nom =
            std::string(1, static_cast<char>('a' + i % 26)) + (i >= 26 ? std::to_string(i / 26) : "");
        switch (i % 3) {
        case 0: figure.reel(nom, i); break;
        case 1: figure.point(nom, 1, 2, 0); break;
        default: figure.vecteur(nom, 1, 2, 3); break;
        }
    }
    const std::string texte = "2*sin(a6)+d6^2-sqrt(g6+1)/3+10";  // three reals, 30 characters
    std::uint16_t erreur = 0;
    kr::TanalyseExpression a{};
    for (auto _ : state) {
        a = {};
        a.typeResultat = kr::typeReel;
        a.modeAcces = 4;
        a.texteCode.affecte(texte);
        erreur = 0;
        kr::analyseExpression(f, a, false, erreur);
        auto x = kr::compileExpression(f, a);
        benchmark::DoNotOptimize(x);
    }
    if (erreur || a.nbOperandes != 3) state.SkipWithError("formula refused");
    state.counters["objets"] = f.nombreObjets;
}
BENCHMARK(BM_AnalyseEtCompilation);

}  // namespace
