// Space relations over the largest arguments they take: two equal convex polyhedra of 160
// vertices, the second listing them in reverse order (type 53, goal under 1 ms), and two
// sequences given by formulas compared over 65,535 terms (type 66, goal under 50 ms). The hull
// builds no polyhedron of 160 vertices within its 160 edges, so the two records are written
// directly: the relation reads only their counts and vertices. The median of the repetitions
// is printed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/model/constructions/fonctions.h"
#include "space/model/moteur.h"
#include "space/model/solides.h"
#include "space/model/tests/objetessai.h"
#include "space/properties/relations.h"

namespace {

using namespace kr;

// A polyhedron object whose record holds 160 vertices on the unit sphere, in order or reversed.
std::uint8_t polyedre160(TfigureKorimble& f, bool renverse) {
    const auto n = static_cast<std::uint8_t>(f.nombreObjets + 1);
    TdescripteurObjet& d = objetNumero(f, n);
    d = {};
    d.categorie = categoriePolyedre;
    d.rangementObjet = ajouteSolide(f, categoriePolyedre);
    f.nombreObjets = n;
    auto* p = static_cast<TsolidePolyedre*>(solideObjet(f, n));
    if (!p) std::abort();
    p->nombreSommets = capaciteSommetsPolyedre;
    p->nombreFaces = capaciteFacesPolyedre;
    for (int k = 0; k < capaciteSommetsPolyedre; ++k) {
        // Spread by the golden angle, so that no two vertices share a coordinate.
        const double z = 1 - (2 * k + 1.0) / capaciteSommetsPolyedre;
        const double r = std::sqrt(1 - z * z), a = k * std::numbers::pi * (3 - std::sqrt(5.0));
        const int rang = renverse ? capaciteSommetsPolyedre - 1 - k : k;
        p->sommets[static_cast<std::size_t>(rang)] = {r * std::cos(a), r * std::sin(a), z};
    }
    return n;
}

void mesure(benchmark::State& state, TfigureKorimble& f, std::uint8_t type, const TargumentsRelation& a) {
    fixeToleranceRelation(0);
    for (auto _ : state) {
        TresultatTest r;
        evalueRelation(f, type, a, r);
        if (!r.vrai) std::abort();
        benchmark::DoNotOptimize(r);
    }
}

void BM_PolyedresEgaux160Sommets(benchmark::State& state) {
    essai::FigureNeuve figure;
    TfigureKorimble& f = *figure;
    TargumentsRelation a;
    a.nbEntrees = 2;
    a.objets[0] = polyedre160(f, false);
    a.objets[1] = polyedre160(f, true);
    mesure(state, f, 53, a);
}
BENCHMARK(BM_PolyedresEgaux160Sommets)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_SuitesEgales65535Termes(benchmark::State& state) {
    essai::FigureNeuve figure;
    TfigureKorimble& f = *figure;
    enregistreCalculsFonctions();
    const auto suite = [&](const char* nom, const char* formule) {
        const std::uint8_t n = essai::creeObjet(f, codeSuite, nom, {}, {0, 0}, {"0", formule});
        recalculeObjet(f, n);
        return n;
    };
    TargumentsRelation a;
    a.nbEntrees = 4;
    a.objets = {suite("u", "n*n/2+1"), suite("v", "(n*n+2)/2"), entreeSansObjet, entreeSansObjet};
    a.valeurs = {0, 65534, valeurNonDonnee};
    mesure(state, f, 66, a);
}
BENCHMARK(BM_SuitesEgales65535Termes)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
