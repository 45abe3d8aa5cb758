// The construction engine at a drag step: a figure of 250 objects, points and measures, almost
// all of them depending on one free point; the point moves and its dependants are recomputed
// in increasing order, as a mouse move does. Goal: under 0.25 ms per step (aim: 10 us).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "figuresbench.h"
#include "plane/foundation/partagefigures.h"
#include "plane/model/catalogue.h"
#include "plane/model/demande.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/installation.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"

namespace {

using namespace vr;

using vr::bench::cree;

// The free point A, three fixed points, then in turns: midpoints, intersections of lines
// through two points, images by central and axial symmetries and by rotations, centroids,
// circumcentres, lengths, geometric angles and areas, each built on the last points made.
bool construitFigure(TfigureVarenda& f, int& libre) {
    const auto A = cree(f, codePointLibrePlan, "A", {}, {0.3, 0.2, 0.1}, {"0.1"});
    const auto B = cree(f, codePointLibrePlan, "B", {}, {5, 0.5, 0.1}, {"0.1"});
    const auto C = cree(f, codePointLibrePlan, "C", {}, {1, 4, 0.1}, {"0.1"});
    const auto D = cree(f, codePointLibrePlan, "D", {}, {-3, -2, 0.1}, {"0.1"});
    if (!A || !B || !C || !D) return false;
    libre = A;
    const auto b = static_cast<std::uint8_t>(B), c = static_cast<std::uint8_t>(C), d = static_cast<std::uint8_t>(D);
    const auto a = static_cast<std::uint8_t>(A);
    std::uint8_t p = d;  // the last point made
    int n = 0;
    while (f.nbObjets < 250) {
        const std::string nom = "p" + std::to_string(++n);
        int o = 0;
        bool point = true;
        switch (n % 12) {
            case 0: o = cree(f, 15, nom, {a, p}); break;                          // midpoint
            case 1: o = cree(f, 10, nom, {a, c, p, b}); break;                    // two lines
            case 2: o = cree(f, 26, nom, {p, a}); break;                          // central symmetry
            case 3: o = cree(f, 25, nom, {p, a, c}); break;                       // reflection
            case 4: o = cree(f, 137, nom, {p, a}, {0, 0, 0.5}, {"0.5"}); break;   // rotation
            case 5: o = cree(f, 16, nom, {a, p, b}); break;                       // centroid
            case 6: o = cree(f, 18, nom, {a, c, p}); break;                       // circumcentre
            case 7: o = cree(f, 163, nom, {a, p}), point = false; break;          // length
            case 8: o = cree(f, 50, nom, {p, a, d}), point = false; break;        // angle
            case 9: o = cree(f, 47, nom, {a, p, b}), point = false; break;        // area
            case 10: o = cree(f, 15, nom, {p, c}); break;
            default: o = cree(f, 17, nom, {a, p, d}); break;                      // incentre
        }
        if (!o) return false;
        if (point) p = static_cast<std::uint8_t>(o);
    }
    return true;
}

void BM_PasDeGlissement(benchmark::State& state) {
    initialiseFormules();
    initialisePartageFigures();
    vr::bench::pasDeGlissement(state, construitFigure, 0.3, 0.2);
}
BENCHMARK(BM_PasDeGlissement)->Unit(benchmark::kMicrosecond);

}  // namespace
