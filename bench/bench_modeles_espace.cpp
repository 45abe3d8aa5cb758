// Recognition of space figure-text lines and the building of a template table. Goals on this
// machine: a line recognised in under 20 us on average; the French table built and checked in
// under 20 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plane/foundation/variablespartagees.h"
#include "platform/dialogs.h"
#include "space/foundation/modeles.h"
#include "space/foundation/phrases.h"

namespace {

struct Chargement {
    Chargement() {
        plat::setMessageBoxResponder([](const plat::MessageBoxRequest&) { return plat::IDOK; });
        vr::initialiseTablePartagee();
        kr::initialiseModeles();
    }
};

const Chargement& charge() {
    static Chargement c;
    return c;
}

// 250 lines of a French space figure text: the templates with arguments in turn, filled with names.
std::vector<std::string> texteFigure() {
    std::vector<std::string> lignes;
    for (std::uint16_t n = kr::premierModele; lignes.size() < 250; ++n) {
        if (n > kr::dernierModele) n = kr::premierModele;
        const kr::TphraseModele& m = kr::reconnaissancePhrases().modele(n);
        int p = 0;
        for (int k = 0; k < m.nombreParametres; ++k) p = std::max<int>(p, m.numerosParametres[k]);
        if (p == 0) continue;
        std::string liste;
        for (int k = 1; k <= p; ++k) liste += (k > 1 ? ";P" : "P") + std::to_string(k);
        lignes.push_back(kr::phraseAvecParametres(n, liste));
    }
    return lignes;
}

void reconnaissanceDUneLigneEspace(benchmark::State& state) {
    charge();
    const std::vector<std::string> lignes = texteFigure();
    std::size_t i = 0;
    kr::TphraseAnalysee a;
    for (auto _ : state) {
        a.phraseLue = lignes[i++ % lignes.size()];
        kr::prepareAnalysePhrase(a);
        kr::reconnaissancePhrases().reconnaitPhrase(a);
        benchmark::DoNotOptimize(a.numeroPhrase);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(reconnaissanceDUneLigneEspace);

void tableEspaceConstruiteEtVerifiee(benchmark::State& state) {
    charge();
    for (auto _ : state) {
        kr::libereModeles();
        kr::initialiseModeles();
    }
}
BENCHMARK(tableEspaceConstruiteEtVerifiee)->Unit(benchmark::kMillisecond);

}  // namespace
