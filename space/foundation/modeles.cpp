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

bool compareAuModeleNumero(TphraseAnalysee& a, std::uint16_t numero) { return tables.compareAuModeleNumero(a, numero); }
void reconnaitPhrase(TphraseAnalysee& a) { tables.reconnaitPhrase(a); }
bool equilibreRequisPour(std::uint16_t numero) { return tables.equilibreRequisPour(numero); }
void construitTableModeles(TcodeLangue langue) { tables.construitTableModeles(langue); }
const TphraseModele& modele(std::uint16_t numero) { return tables.modele(numero); }
const std::vector<std::uint16_t>& ordreReconnaissance() { return tables.ordreReconnaissance(); }
std::vector<std::pair<std::uint16_t, std::uint16_t>> modelesMasques(const std::vector<std::uint16_t>& ordre) {
    return tables.modelesMasques(ordre);
}
void verifieOrdreTousModeles() { tables.verifieOrdreTousModeles(); }
void construitAtomesMotsCles() { tables.construitAtomesMotsCles(); }
std::uint16_t numeroMotCle(std::string_view motCle) { return tables.numeroMotCle(motCle); }
void extraitMotCle(std::string& liste, std::size_t capacite, std::string& item, std::uint16_t& numero) {
    tables.extraitMotCle(liste, capacite, item, numero);
}

// The table is built from the phrases of the language current at load and filed under that
// language, so that a later switch to French builds the French table from French phrases.
void initialiseModeles() {
    const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    tables.initialise(t ? t->langue : 1);
}

void libereModeles() { tables.libere(); }

}  // namespace kr
