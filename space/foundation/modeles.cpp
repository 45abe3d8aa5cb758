#include "space/foundation/modeles.h"

#include "space/foundation/phrases.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {

// The space library has tables for French, English and German only; any other code reads French.
int emplacement(TcodeLangue langue) {
    switch (langue) {
        case 2: return 1;
        case 3: return 2;
        default: return 0;
    }
}

// Text displays, equality tests and expression tests take any brackets.
constexpr base::PlageNumeros sansEquilibre[] = {{2000, 2002}, {2362, 2365}, {2404, 2405}};

constexpr base::ReglesPhrases regles{
    .modeles = {premierModele, dernierModele},
    .motsCles = {premierMotCle, dernierMotCle},
    .tests = {premierTest, dernierTest},
    .sansEquilibre = sansEquilibre,
    .erreurPhraseIncorrecte = erreurPhraseIncorrecte,
    .emplacement = emplacement,
    .avancees = {},
    .phrase = phraseDeNumero,
};

constinit base::ReconnaissancePhrases tables{regles};

}  // namespace

base::ReconnaissancePhrases& reconnaissancePhrases() { return tables; }

// The table is built from the phrases of the language current at load and filed under that
// language, so that a later switch to French builds the French table from French phrases.
void initialiseModeles() {
    const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    tables.initialise(t ? t->langue : 1);
}

void libereModeles() { tables.libere(); }

}  // namespace kr
