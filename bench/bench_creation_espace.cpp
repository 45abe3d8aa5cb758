// Redefining object 14 of a 250-object space figure so that it reads the last object: the
// dependency order must then carry it past every other object, each move renumbering every
// reference. Goal: under 50 ms per redefinition. Each figure is built again outside the timing.
#include <benchmark/benchmark.h>

#include <string>

#include "space/foundation/objets.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/constructions/nombres.h"
#include "space/model/creation.h"
#include "space/model/crochets.h"
#include "space/model/tests/objetessai.h"

namespace {

using namespace kr;

// The reader of "name;formula" for the one code the benchmark makes.
void analyseCalcul(TfigureKorimble& f, TdemandeCreation& d) {
    const std::string texte(d.texteArguments.vue());
    const std::size_t p = texte.find(';');
    d.nomDemande.affecte(std::string_view(texte).substr(0, p));
    TanalyseExpression& a = d.expressionsDemande[0];
    a.typeResultat = typeReel;
    a.texteCode.affecte(std::string_view(texte).substr(p + 1));
    analyseExpression(f, a, false, d.erreur);
    const int n = numeroObjetDesigne(f, d.nomDemande.vue());
    d.numeroObjet = static_cast<std::uint8_t>(n != 0 ? n : f.nombreObjets + 1);
}

void BM_RedefinitionDeplacantObjet14(benchmark::State& state) {
    enregistreCalculsMesures();
    enregistreCalculsValeurs();
    crochetsCreation = {};
    crochetsCreation.analyseArgumentsCommande = analyseCalcul;
    int deplace = 0;
    for (auto _ : state) {
        state.PauseTiming();
        essai::FigureNeuve figure;
        TfigureKorimble& f = *figure;
        for (int k = nombreObjetsPredefinis + 1; k <= nombreMaxObjets; ++k)
            essai::creeObjet(f, codeVariableReelleLibre, "r" + std::to_string(k), {}, {1, 1}, {"0"});
        state.ResumeTiming();
        std::string nom;
        std::uint8_t invalide = 0, drapeau = 0;
        creeObjetParPhrase(f, "r14;r250+1", 0, codeCalculAlgebrique, nom, invalide, drapeau);
        state.PauseTiming();
        deplace = numeroObjetDesigne(f, "r14");
        state.ResumeTiming();
    }
    crochetsCreation = {};
    state.counters["place_finale"] = deplace;
}
BENCHMARK(BM_RedefinitionDeplacantObjet14)->Unit(benchmark::kMillisecond);

}  // namespace
