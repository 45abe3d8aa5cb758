#include "plane/foundation/modeles.h"

#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"

namespace vr {

namespace {

int emplacement(TcodeLangue langue) { return langue >= 2 && langue <= 4 ? langue - 1 : 0; }

// Text displays, the deletion of images and the expression tests take any brackets.
constexpr base::PlageNumeros sansEquilibre[] = {{2000, 2002}, {2276, 2276}, {2279, 2279}, {2321, 2329}};
// German 2125 ("... nach Wahl behalten") must be tried before 2121 ("... behalten"), which
// would otherwise take its sentences.
constexpr base::Avancee avancees[] = {{2, 2125, 2121}};

constexpr base::ReglesPhrases regles{
    .modeles = {premierModele, dernierModele},
    .motsCles = {premierMotCle, dernierMotCle},
    .tests = {2280, 2345},
    .sansEquilibre = sansEquilibre,
    .erreurPhraseIncorrecte = erreurPhraseIncorrecte,
    .emplacement = emplacement,
    .avancees = avancees,
    .phrase = phraseDeNumero,
};

constinit base::ReconnaissancePhrases tables{regles};

}  // namespace

base::ReconnaissancePhrases& reconnaissancePhrases() { return tables; }

void initialiseModeles() {
    const TtableDesVariablesPartagees* t = tablePartagee();
    tables.initialise(t ? t->langue : 1);
}

void libereModeles() { tables.libere(); }

}  // namespace vr
