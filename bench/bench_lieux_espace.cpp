// Space loci and graphs: a locus with two pilots of 100 x 100 positions whose point lies three
// constructions from each pilot (goal: under 50 ms), and the graph of a function of two
// variables over 100 x 100 points (goal: under 5 ms; its values through the evaluator of
// function objects, a plain stand-in when none is installed). The median of the repetitions
// is printed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/model/constructions/lieux.h"
#include "space/model/constructions/maillages.h"
#include "space/model/constructions/points.h"
#include "space/model/formules.h"
#include "space/model/moteur.h"
#include "space/model/stockage.h"
#include "space/model/tests/objetessai.h"

namespace {

using kr::essai::creeObjet;

std::uint8_t point(kr::TfigureKorimble& f, const char* nom, double x, double y, double z) {
    return creeObjet(f, kr::codePointLibreEspace, nom, {}, {x, y, z, 0}, {"0"});
}

// Builds the whole figure once, then times only the recomputing of the locus mesh for its two
// pilots P and Q.
void BM_LieuDeuxPilotes100x100(benchmark::State& state) {
    kr::oublieCalculs();
    kr::enregistreCalculsPoints();
    kr::enregistreCalculsLieux();
    kr::essai::FigureNeuve figure;
    kr::TfigureKorimble& f = *figure;
    // The four points do not lie in one plane, so segments AB and CD, which carry the two pilots,
    // never meet.
    const auto a = point(f, "A", 0, 0, 0), b = point(f, "B", 4, 0, 0), c = point(f, "C", 0, 3, 0),
               d = point(f, "D", 0, 0, 2);
    const auto p = creeObjet(f, kr::codePointSurSegment, "P", {a, b}, {0, 0, 0, 0.5, 0}, {"0"});
    const auto q = creeObjet(f, kr::codePointSurSegment, "Q", {c, d}, {0, 0, 0, 0.5, 0}, {"0"});
    // Two separate chains of midpoints, one from P and one from Q, join only at N, three
    // constructions from each. N is (P + C + Q + A) / 8 + (B + D) / 4: with P at (2, 0, 0) and Q
    // at (0, 1.5, 1) it falls at (1.25, 0.5625, 0.625).
    const auto p1 = creeObjet(f, kr::codeMilieu, "P1", {p, c});
    const auto p2 = creeObjet(f, kr::codeMilieu, "P2", {p1, d});
    const auto q1 = creeObjet(f, kr::codeMilieu, "Q1", {q, a});
    const auto q2 = creeObjet(f, kr::codeMilieu, "Q2", {q1, b});
    const auto n = creeObjet(f, kr::codeMilieu, "N", {p2, q2});
    const auto l = creeObjet(f, kr::codeLieuDeuxPilotes, "L", {p, q, n}, {100, 100}, {"100", "100"});
    // Increasing order works because each object is created after those it is built on. The loop
    // relies on P to N having consecutive numbers, so an object created between them is recomputed
    // too. L is left to the timed loop.
    for (int k = p; k <= n; ++k) kr::recalculeObjet(f, k);
    for (auto _ : state) {
        kr::calculeLieuDeuxPilotes(f, l);
        benchmark::DoNotOptimize(kr::maillageObjet(f, l)->x.data());
    }
    // Checked once after the loop, outside the timing. A full mesh counts 10001 points, one more
    // than 100 x 100, so changing the grid size means changing this number.
    if (kr::objetNumero(f, l).objetInvalide || kr::maillageObjet(f, l)->compteurPoints != 10001)
        state.SkipWithError("the mesh was not filled");
    kr::oublieCalculs();
}
BENCHMARK(BM_LieuDeuxPilotes100x100)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void selle(const kr::TfigureKorimble&, int, bool& erreur, double& valeur, double x, double y, double) {
    erreur = false;
    valeur = x * x - y * y;
}

void BM_Graphe100x100(benchmark::State& state) {
    kr::oublieCalculs();
    kr::enregistreCalculsLieux();
    // The evaluator is a global shared with the other benchmarks of the program, so its former
    // value, null included, is kept and put back at the end.
    const kr::TvaleurFonctionObjet avant = kr::evaluateurFonctions;
    if (!kr::evaluateurFonctions) kr::evaluateurFonctions = selle;
    kr::essai::FigureNeuve figure;
    kr::TfigureKorimble& f = *figure;
    const auto r = creeObjet(f, kr::codeRepere, "R", {0}, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, {"0", "0", "0"});
    // The formula is the one selle computes; keep the two alike, or the graph would depend on
    // which evaluator is in place.
    const auto fn = creeObjet(f, kr::codeFonctionDeuxVariables, "f", {}, {}, {"x*x-y*y"});
    // Each number is given twice, as a real and as its formula text, in the same order; change
    // both together.
    const auto g = creeObjet(f, kr::codeGrapheDeuxVariables, "G", {r, fn}, {100, 100, -1, 1, -1, 1},
                             {"100", "100", "-1", "1", "-1", "1"});
    for (auto _ : state) {
        kr::calculeMaillageGraphe(f, g);
        benchmark::DoNotOptimize(kr::maillageObjet(f, g)->z.data());
    }
    if (kr::objetNumero(f, g).objetInvalide) state.SkipWithError("the graph is invalid");
    kr::evaluateurFonctions = avant;
    kr::oublieCalculs();
}
BENCHMARK(BM_Graphe100x100)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
