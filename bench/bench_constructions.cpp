// The construction engine on lines, circles, curves and loci.
// - A drag step over 250 objects (free points, lines through two points, parallels and
//   perpendiculars, circles, line-circle and circle-circle intersections, midpoints, images by a
//   rotation, lengths and length displays), almost all depending on one free point. Goal: under
//   0.25 ms per step.
// - A 1500-point graph of y = a sin(x) + x^2 recomputed. Goal: under 0.3 ms.
// - A 500-point locus whose point lies five objects after its pilot. Goal: under 1 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "figuresbench.h"
#include "plane/foundation/partagefigures.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"

namespace {

using namespace vr;
using vr::bench::cree;
using vr::bench::Figure;

void prepare() {
    initialiseFormules();
    initialisePartageFigures();
}

// The free point A and fixed points B and C (the first p), then in turns, each built on the last point made p: the
// line (Ap), a parallel to it through B, the perpendicular to that through p, the circle of
// centre p through A and its intersection with that perpendicular, the circle of centre B
// through A and its intersection other than A with the first circle, the midpoint of [Ap], a rotation about A
// and the image of p, the length Ap and its display.
bool construitFigure(TfigureVarenda& f, int& libre) {
    const auto A = cree(f, codePointLibrePlan, "A", {}, {0.3, 0.2, 0.1}, {"0.1"});
    const auto B = cree(f, codePointLibrePlan, "B", {}, {5, 0.5, 0.1}, {"0.1"});
    const auto C = cree(f, codePointLibrePlan, "C", {}, {1, 4, 0.1}, {"0.1"});
    if (!A || !B || !C) return false;
    libre = A;
    const auto a = static_cast<std::uint8_t>(A), b = static_cast<std::uint8_t>(B);
    std::uint8_t p = static_cast<std::uint8_t>(C), droite = 0, cercle = 0, rotation = 0;
    int n = 0;
    while (f.nbObjets < 250) {
        const std::string nom = "p" + std::to_string(++n);
        int o = 0;
        bool point = false;
        switch ((n - 1) % 12) {
            case 0: o = cree(f, 30, nom, {a, p}), droite = static_cast<std::uint8_t>(o); break;
            case 1: o = cree(f, 141, nom, {droite, 0, b}), droite = static_cast<std::uint8_t>(o); break;
            case 2: o = cree(f, 142, nom, {droite, 0, p}), droite = static_cast<std::uint8_t>(o); break;
            case 3: o = cree(f, codeCercleCentrePoint, nom, {p, a}), cercle = static_cast<std::uint8_t>(o); break;
            case 4: o = cree(f, 11, nom, {droite, 0, cercle}), point = true; break;
            case 5: o = cree(f, codeCercleCentrePoint, nom, {b, a}); break;
            case 6: o = cree(f, 14, nom, {cercle, static_cast<std::uint8_t>(f.nbObjets), a}), point = true; break;
            case 7: o = cree(f, 15, nom, {a, p}), point = true; break;
            case 8: o = cree(f, 159, nom, {a}, {0, 0, 0, 0, 0, 0, 0.5}, {"0.5"}), rotation = static_cast<std::uint8_t>(o); break;
            case 9: o = cree(f, 29, nom, {p, rotation}), point = true; break;
            case 10: o = cree(f, 163, nom, {a, p}); break;
            default: o = cree(f, 113, nom, {a, p}, {0, 0, 2}, {"2"}); break;
        }
        if (!o) return false;
        if (point) p = static_cast<std::uint8_t>(o);
    }
    return true;
}

void BM_PasDeGlissementDroitesCercles(benchmark::State& state) {
    prepare();
    vr::bench::pasDeGlissement(state, construitFigure, 0.3, 0.2);
}
BENCHMARK(BM_PasDeGlissementDroitesCercles)->Unit(benchmark::kMicrosecond);

void BM_Graphe1500Points(benchmark::State& state) {
    prepare();
    Figure figure;
    TfigureVarenda& f = *figure.f;
    fixeReelObjet(f, objetRoxy, 7, -20);
    fixeReelObjet(f, objetRoxy, 8, 20);
    const int a = cree(f, codeVariableReelleLibre, "a", {}, {1, 0.1}, {"0.1"});
    const int g = cree(f, 131, "g", {objetRoxy}, {1500, 0, -10, 10},
                       {"0-10", "10", "1500", {"a*sin(X)+X^2", "X"}}, 1500);
    if (!a || !g || f.objets[static_cast<std::size_t>(g)].nonValide) {
        state.SkipWithError("graph refused");
        return;
    }
    double t = 0;
    for (auto _ : state) {
        t += 0.01;
        fixeReelObjet(f, a, 1, std::cos(t));
        recalculeObjet(f, g);
        benchmark::DoNotOptimize(sommetNumero(f, f.objets[static_cast<std::size_t>(g)].premierPoint + 1499));
    }
    state.counters["points"] = reelObjet(f, g, 2);
}
BENCHMARK(BM_Graphe1500Points)->Unit(benchmark::kMicrosecond);

// P on a circle of centre O; then the midpoint m of [AP], the line (Bm), the perpendicular to it
// through P, the circle of centre m through A, and M their intersection: five objects after P.
void BM_Lieu500Points(benchmark::State& state) {
    prepare();
    Figure figure;
    TfigureVarenda& f = *figure.f;
    const auto o = static_cast<std::uint8_t>(cree(f, codePointLibrePlan, "O", {}, {0, 0, 0.1}, {"0.1"}));
    const auto r = static_cast<std::uint8_t>(cree(f, codePointLibrePlan, "R", {}, {2, 0, 0.1}, {"0.1"}));
    const auto a = static_cast<std::uint8_t>(cree(f, codePointLibrePlan, "A", {}, {4, 1, 0.1}, {"0.1"}));
    const auto b = static_cast<std::uint8_t>(cree(f, codePointLibrePlan, "B", {}, {-1, 3, 0.1}, {"0.1"}));
    const auto c = static_cast<std::uint8_t>(cree(f, codeCercleCentrePoint, "c", {o, r}));
    const auto p = static_cast<std::uint8_t>(cree(f, 6, "P", {c}, {0, 0, 0.5, 0.1}, {"0.1"}));
    const auto m = static_cast<std::uint8_t>(cree(f, 15, "m", {a, p}));
    const auto d = static_cast<std::uint8_t>(cree(f, 30, "", {b, m}));
    const auto perpendiculaire = static_cast<std::uint8_t>(cree(f, 142, "d", {d, 0, p}));
    const auto cercle = static_cast<std::uint8_t>(cree(f, codeCercleCentrePoint, "k", {m, a}));
    const auto point = static_cast<std::uint8_t>(cree(f, 11, "M", {perpendiculaire, 0, cercle}));
    const int lieu = cree(f, 37, "L", {point, p}, {500}, {"500"}, 500, styleNomCache);
    if (!o || !r || !a || !b || !c || !p || !m || !d || !perpendiculaire || !cercle || !point || !lieu ||
        f.objets[static_cast<std::size_t>(lieu)].nonValide) {
        state.SkipWithError("locus refused");
        return;
    }
    for (auto _ : state) {
        recalculeObjet(f, lieu);
        benchmark::DoNotOptimize(f.reels[static_cast<std::size_t>(f.nbReels - 1)]);
    }
    state.counters["points"] = reelObjet(f, lieu, 2);
}
BENCHMARK(BM_Lieu500Points)->Unit(benchmark::kMicrosecond);

}  // namespace
