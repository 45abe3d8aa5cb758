// Recognition of figure-text lines and the building of a pattern table. Goals on this machine:
// the French table built and checked in under 20 ms; a line recognised in under 20 us on average.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "plane/foundation/modeles.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "platform/dialogs.h"

namespace {

struct Chargement {
    Chargement() {
        plat::setMessageBoxResponder([](const plat::MessageBoxRequest&) { return plat::IDOK; });
        vr::initialiseTablePartagee();
        vr::initialiseModeles();
    }
};

const Chargement& charge() {
    static Chargement c;
    return c;
}

// 250 lines of a French figure text: the templates in turn, filled with names.
std::vector<std::string> texteFigure() {
    std::vector<std::string> lignes;
    for (std::uint16_t n = vr::premierModele; lignes.size() < 250; ++n) {
        if (n > vr::dernierModele) n = vr::premierModele;
        const int p = vr::reconnaissancePhrases().modele(n).nombreParametres;
        if (p == 0) continue;
        std::string liste;
        for (int k = 1; k <= p; ++k) liste += (k > 1 ? ";P" : "P") + std::to_string(k);
        lignes.push_back(vr::phraseAvecParametres(n, liste));
    }
    return lignes;
}

void reconnaissanceDUneLigne(benchmark::State& state) {
    charge();
    const std::vector<std::string> lignes = texteFigure();
    std::size_t i = 0;
    vr::TphraseAnalysee a;
    for (auto _ : state) {
        a.phraseLue = lignes[i++ % lignes.size()];
        vr::prepareAnalysePhrase(a);
        vr::reconnaissancePhrases().reconnaitPhrase(a);
        benchmark::DoNotOptimize(a.numeroPhrase);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(reconnaissanceDUneLigne);

// The line a host sends at each step of a drag: recognised again and again into one record.
void reconnaissanceLigneGlissement(benchmark::State& state) {
    charge();
    const std::string ligne = "Objet libre A, param\xE8tres: -6.2113, -3.8742";
    vr::TphraseAnalysee a;
    for (auto _ : state) {
        a.phraseLue = ligne;
        vr::prepareAnalysePhrase(a);
        vr::reconnaissancePhrases().reconnaitPhrase(a);
        benchmark::DoNotOptimize(a.numeroPhrase);
    }
    if (a.erreur != 0) state.SkipWithError("the line was not recognised");
}
BENCHMARK(reconnaissanceLigneGlissement);

void tableFrancaiseConstruiteEtVerifiee(benchmark::State& state) {
    charge();
    for (auto _ : state) {
        vr::libereModeles();
        vr::initialiseModeles();
    }
}
BENCHMARK(tableFrancaiseConstruiteEtVerifiee)->Unit(benchmark::kMillisecond);

}  // namespace
