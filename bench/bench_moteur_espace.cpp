// The space engine at a drag step: a figure of 250 objects, points and measures, almost all of
// them depending on one free point in space; the point moves and its dependants are recomputed
// in increasing order, as a mouse move does. Goal: under 0.25 ms per step (the plane figure of
// the same size moves in about 54 us; aim far under that). The median step is reported.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "dependants.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/constructions/points.h"
#include "space/model/moteur.h"
#include "space/model/tests/objetessai.h"

namespace {

using namespace kr;
using essai::creeObjet;

// The free point A, three fixed points, then in turns: midpoints, intersections of two medians,
// images by central symmetry, half-turn, rotation, homothety and reflection in the plane Oxy,
// centroids, circumcentres, distances to a line, geometric angles and areas, each built on the
// last point made. Every object is computed as it is made.
int construitFigure(TfigureKorimble& f) {
    int n = 0;
    const auto cree = [&](std::uint8_t code, const std::vector<std::uint8_t>& antecedents,
                          const std::vector<double>& reels = {}, const std::vector<essai::FormuleObjet>& formules = {}) {
        const std::uint8_t o = creeObjet(f, code, "p" + std::to_string(++n), antecedents, reels, formules);
        recalculeObjet(f, o);
        return o;
    };
    const auto libre = [&](double x, double y, double z) { return cree(codePointLibreEspace, {}, {x, y, z, 0}, {"0"}); };
    const std::uint8_t a = libre(0.3, 0.2, 0.1), b = libre(5, 0.5, 0.7), c = libre(1, 4, -0.6), d = libre(-3, -2, 1.5);
    // The median of triangle (A, ., C) from its vertex on AC's side.
    const std::uint8_t milieuAC = cree(codeMilieu, {a, c});
    std::uint8_t p = d, milieu = 0, sommet = 0;
    for (int tour = 0; f.nombreObjets < nombreMaxObjets; ++tour) {
        std::uint8_t o = 0;
        switch (tour % 12) {
            case 0: o = cree(codeMilieu, {p, c}), milieu = o, sommet = p; break;
            // The medians of (A, sommet, C) from A and from sommet meet at its centroid.
            case 1: o = cree(codeIntersectionDroites, {a, milieu, sommet, milieuAC}); break;
            case 2: o = cree(codeImageSymetrieCentrale, {p, a}); break;
            case 3: o = cree(codeImageSymetrieAxiale, {p, a, c}); break;
            case 4: o = cree(codeImageRotation, {p, a, b}, {0, 0, 0, 0.5}, {"0.5"}); break;
            case 5: o = cree(codeImageHomothetie, {p, a}, {0, 0, 0, -1.5}, {"-1.5"}); break;
            case 6: o = cree(codeCentreGravite, {a, p, b}); break;
            case 7: o = cree(codeCentreCercleCirconscrit, {a, c, p}); break;
            case 8: cree(codeDistancePointDroite, {p, a, b}); break;
            case 9: cree(codeAngleGeometrique, {p, a, d}); break;
            case 10: o = cree(codeImageSymetriePlan, {p, objetPlanOxy, 0, 0}); break;
            default: cree(codeAireTriangle, {a, p, b}); break;
        }
        if (o) p = o;
    }
    return a;
}

// The objects above the free one that depend on it, in increasing order: what a drag of it
// recomputes.
std::vector<int> dependants(const TfigureKorimble& f, int libre) {
    return vkbench::dependantsEnOrdre(f, f.nombreObjets, libre);
}

void BM_PasDeGlissementEspace(benchmark::State& state) {
    enregistreCalculsPoints();
    enregistreCalculsMesures();
    essai::FigureNeuve figure;
    TfigureKorimble& f = *figure;
    const int libre = construitFigure(f);
    const std::vector<int> liste = dependants(f, libre);
    std::vector<double> durees;
    durees.reserve(static_cast<std::size_t>(state.max_iterations));
    double t = 0;
    for (auto _ : state) {
        const auto debut = std::chrono::steady_clock::now();
        t += 0.01;
        fixeCoordonnees(f, libre, 0.3 + 0.2 * std::cos(t), 0.2 + 0.2 * std::sin(t), 0.1 + 0.1 * std::sin(2 * t));
        for (const int k : liste) recalculeObjet(f, k);
        benchmark::DoNotOptimize(f.reels[static_cast<std::size_t>(f.nombreReels - 1)]);
        durees.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - debut).count());
    }
    if (!durees.empty()) {
        const auto milieu = durees.begin() + static_cast<std::ptrdiff_t>(durees.size() / 2);
        std::nth_element(durees.begin(), milieu, durees.end());
        state.counters["pas_median_us"] = *milieu;
    }
    int nonValides = 0;
    for (int k = nombreObjetsPredefinis + 1; k <= f.nombreObjets; ++k) nonValides += objetNumero(f, k).objetInvalide;
    state.counters["objets"] = f.nombreObjets - nombreObjetsPredefinis;
    state.counters["dependants"] = static_cast<double>(liste.size());
    state.counters["non_valides"] = nonValides;
}
BENCHMARK(BM_PasDeGlissementEspace)->Unit(benchmark::kMicrosecond);

}  // namespace
