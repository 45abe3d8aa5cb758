// Figure formulas: the register machine, and the analysis and compilation of a typed formula.
// Goals: under 10 ns per arithmetic instruction; analysis and compilation of a 30-character
// formula with three operands in a 250-object figure under 20 us.
#include <benchmark/benchmark.h>

#include <string>

#include "plane/foundation/partagefigures.h"
#include "plane/model/formules.h"
#include "plane/model/machine.h"
#include "plane/model/tests/outils.h"

namespace {

// x, then terms +x*2, -y*3, +z*4 ...: two instructions per term, none merged or folded.
std::string formule(int termes) {
    std::string t = "xyz;x";
    const char variables[] = {'x', 'y', 'z'};
    for (int i = 0; i < termes; ++i) {
        t += i % 2 ? '-' : '+';
        t += variables[i % 3];
        t += '*';
        t += static_cast<char>('2' + (i / 3) % 8);
    }
    return t;
}

void BM_Machine(benchmark::State& state) {
    vr::initialiseFormules();
    vr::initialisePartageFigures();
    vr::test::Figure figure;
    std::uint16_t erreur = 0;
    const auto a = vr::analyseAvecVariables(*figure, formule(static_cast<int>(state.range(0))), 4, erreur,
                                            vr::typeReel);
    if (!a) {
        state.SkipWithError("formula refused");
        return;
    }
    const auto x = vr::compileExpression(*figure, *a);
    int instructions = 0;
    for (unsigned p = x->debutProgramme; p < x->finProgramme; ++instructions)
        p += 2 + base::classeOperateur(x->programme[p - 1]);
    double v = 0.25;
    for (auto _ : state) {
        x->registres[4] = v;
        vr::evalueExpressionCompilee(*figure, *x);
        benchmark::DoNotOptimize(x->registres[1]);
    }
    // Items are instructions: the rate gives the time per instruction.
    state.SetItemsProcessed(state.iterations() * instructions);
    state.counters["instructions"] = instructions;
}
BENCHMARK(BM_Machine)->Arg(3)->Arg(5)->Arg(10)->Arg(15);

void BM_AnalyseEtCompilation(benchmark::State& state) {
    vr::initialiseFormules();
    vr::initialisePartageFigures();
    vr::test::Figure figure;
    // 242 user objects: reals, points and vectors with names of one to three characters.
    for (int i = 0; i < 242; ++i) {
        const std::string nom = std::string(1, static_cast<char>('a' + i % 26)) + (i >= 26 ? std::to_string(i / 26) : "");
        switch (i % 3) {
        case 0: vr::test::ajouteObjet(*figure, 74, nom, {static_cast<double>(i), 0}); break;
        case 1: vr::test::ajouteObjet(*figure, 132, nom, {1, 2, 0}); break;
        default: vr::test::ajouteObjet(*figure, 57, nom, {1, 2}); break;
        }
    }
    const std::string texte = "2*sin(a6)+d6^2-sqrt(g6+1)/3+10";  // three reals, 30 characters
    std::uint16_t erreur = 0;
    vr::TanalyseExpression a{};
    for (auto _ : state) {
        a = {};
        a.typeResultat = vr::typeReel;
        a.modeAcces = 4;
        a.texteCode.affecte(texte);
        erreur = 0;
        vr::analyseExpression(*figure, a, false, erreur);
        auto x = vr::compileExpression(*figure, a);
        benchmark::DoNotOptimize(x);
    }
    if (erreur) state.SkipWithError("formula refused");
}
BENCHMARK(BM_AnalyseEtCompilation);

}  // namespace
