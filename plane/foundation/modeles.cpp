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

void initialiseModeles() {
    const TtableDesVariablesPartagees* t = tablePartagee();
    tables.initialise(t ? t->langue : 1);
}

void libereModeles() { tables.libere(); }

}  // namespace vr
