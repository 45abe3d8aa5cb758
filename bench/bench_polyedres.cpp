// Convex hulls as a drag step rebuilds them: a cube from its 8 vertices (goal under 20 us), a
// regular prism of 40 sides (80 vertices, 42 faces) and the intersection of two prisms turned by
// 10 degrees about their common axis (each under 1 ms). Two prisms of 40 sides turned so would
// meet in a base of 80 sides, more than a face holds (refused with 460): the intersection is
// timed on prisms of 20 sides, whose common base has the 40 sides a face holds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/constructions/nombres.h"
#include "space/model/moteur.h"
#include "space/model/tests/objetessai.h"
#include "space/solids/calculssolides.h"

namespace {

using namespace kr;
using essai::creeObjet;

void enregistre() {
    enregistreCalculsMesures();
    enregistreCalculsValeurs();
    enregistreCalculsSolides();
}

std::uint8_t point(TfigureKorimble& f, double x, double y, double z) {
    return creeObjet(f, codePointLibreEspace, "", {}, {x, y, z, 0}, {"0"});
}

std::uint8_t calcule(TfigureKorimble& f, std::uint8_t n) {
    recalculeObjet(f, n);
    if (objetNumero(f, n).objetInvalide) std::abort();
    return n;
}

void mesure(benchmark::State& state, TfigureKorimble& f, std::uint8_t n) {
    for (auto _ : state) {
        recalculeObjet(f, n);
        benchmark::DoNotOptimize(f.solides);
    }
}

void BM_CubeDeHuitSommets(benchmark::State& state) {
    enregistre();
    essai::FigureNeuve figure;
    TfigureKorimble& f = *figure;
    std::vector<std::uint8_t> sommets;
    for (int k = 0; k < 8; ++k) sommets.push_back(point(f, k & 1, (k >> 1) & 1, (k >> 2) & 1));
    mesure(state, f, calcule(f, creeObjet(f, codePolyedreSommets, "cube", sommets)));
}

std::uint8_t prisme(TfigureKorimble& f, double angle, int cotes = 40) {
    const std::uint8_t o = point(f, 0, 0, 0), k = point(f, 0, 0, 1);
    const std::uint8_t p = point(f, std::cos(angle), std::sin(angle), 0);
    return calcule(f, creeObjet(f, codePrismeRegulier, "", {o, k, p}, {1, static_cast<double>(cotes), 0},
                                {"1", std::to_string(cotes)}));
}

void BM_PrismeDeQuaranteCotes(benchmark::State& state) {
    enregistre();
    essai::FigureNeuve figure;
    mesure(state, *figure, prisme(*figure, 0));
}

void BM_IntersectionDeDeuxPrismes(benchmark::State& state) {
    enregistre();
    essai::FigureNeuve figure;
    TfigureKorimble& f = *figure;
    const std::uint8_t a = prisme(f, 0, 20), b = prisme(f, 10 * std::numbers::pi / 180, 20);
    mesure(state, f, calcule(f, creeObjet(f, codeIntersectionPolyedres, "", {a, b})));
}

BENCHMARK(BM_CubeDeHuitSommets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrismeDeQuaranteCotes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IntersectionDeDeuxPrismes)->Unit(benchmark::kMicrosecond);

}  // namespace
