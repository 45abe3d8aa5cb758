// A test in general position on a space figure: "Teste point C sur [AB]" with C the midpoint of
// [AB], in a figure of 250 objects of which 20 are free points and the rest depend on them. One
// request copies the figure, evaluates the relation 51 times, recomputes the dependants after
// each of the 50 draws, puts the figure back and rebuilds its drawing records: goal under 30 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "lectureespace.h"
#include "base/etat.h"
#include "platform/system.h"
#include "space/foundation/figure.h"
#include "space/foundation/modeles.h"
#include "space/foundation/repereecran.h"
#include "space/model/commandes.h"
#include "space/model/constructions/points.h"
#include "space/model/crochets.h"
#include "space/model/formules.h"
#include "space/model/nouvellefigure.h"
#include "space/properties/executiontest.h"
#include "space/solids/dessinecran.h"
#include "space/solids/mouvement.h"
#include "space/solids/peinture.h"
#include "space/solids/predessin.h"
#include "space/text/argumentscommande.h"
#include "space/text/definitions.h"
#include "space/text/lecture.h"
#include "space/text/listes.h"
#include "space/text/noms.h"
#include "space/text/parametreslibres.h"

namespace {

using namespace kr;

// P1 = A, P2 = B and 18 more free points; C the midpoint of [AB]; then midpoints of pairs of
// earlier points up to the 250th object, every one moving with the free points.
std::string texteFigureTest() {
    std::string t = "Figure Korimble\r\nNum\xE9ro de version: 1\r\n";
    std::vector<std::string> points;
    for (int i = 1; i <= 20; ++i) {
        const std::string nom = i == 1 ? "A" : i == 2 ? "B" : "P" + std::to_string(i);
        t += nom + " point libre dans l'espace\r\n   Objet libre " + nom + ", param\xE8tres: " + std::to_string(i) +
             ", " + std::to_string(2 * i % 7) + ", " + std::to_string(-i / 3.0) + "\r\n";
        points.push_back(nom);
    }
    t += "C milieu du segment [AB]\r\n";
    points.push_back("C");
    for (int n = nombreObjetsPredefinis + 22, k = 0; n <= nombreMaxObjets; ++n, ++k) {
        const std::string nom = "M" + std::to_string(k);
        const std::size_t i = static_cast<std::size_t>(k) % points.size();
        const std::size_t j = (i + 1 + static_cast<std::size_t>(k % 3)) % points.size();
        t += nom + " milieu du segment [" + points[i] + points[j] + "]\r\n";
        points.push_back(nom);
    }
    return t + "\r\nFin de la figure";
}

void BM_TestePointSurSegmentEnGeneral250Objets(benchmark::State& state) {
    bench::chargeLectureEspace();
    enregistreBlocDessin();
    enregistrePreDessins();
    plat::setRandomSeed(250);

    auto* f = new TfigureKorimble{};
    f->largeurFenetre = largeurFigureSansFenetre;
    f->hauteurFenetre = hauteurFigureSansFenetre;
    initialiseFigure(*f);
    f->rectangleClient = {0, 0, largeurFigureSansFenetre, hauteurFigureSansFenetre};
    const std::string texte = texteFigureTest();
    if (const int ligne = litTexteFigure(*f, texte, 2); ligne != 0)
        state.SkipWithError(("the text does not read at line " + std::to_string(ligne)).c_str());
    calculeRepereEcran(*f);
    prepareDessinComplet(*f);
    for (auto _ : state) {
        const int issue = executeDemandeDeTestDAppartenance(*f, "C;[AB]", categorieSegment, false, 0);
        if (issue != issueTestVraie) state.SkipWithError("the midpoint is not found on its segment");
        benchmark::DoNotOptimize(issue);
    }
    state.counters["objets"] = f->nombreObjets;
    libereFigure(f);
}
BENCHMARK(BM_TestePointSurSegmentEnGeneral250Objets)->Unit(benchmark::kMillisecond);

}  // namespace
