#include "plane/foundation/phrases.h"

#include <cstring>

#include "base/chaines.h"
#include "base/couleurs.h"
#include "base/ecriturecommune.h"
#include "base/erreurs.h"
#include "base/nombres.h"
#include "base/servicesphrases.h"
#include "plane/foundation/tablesphrases.h"
#include "plane/foundation/variablespartagees.h"

namespace vr {

namespace {

constexpr std::string_view absentFrancais = "numero de phrase non pr\xE9sent sur la liste";
constexpr std::string_view absentAnglais = "phrase number not in the list";
constexpr std::string_view absentAllemand = "Satznummer nicht in der Liste";

}  // namespace

std::string phraseFrancaise(std::uint16_t numero) {
    return base::textePhrase(entreesFrancaises(), numero, absentFrancais);
}
std::string phraseAnglaise(std::uint16_t numero) {
    return base::textePhrase(entreesAnglaises(), numero, absentAnglais);
}
std::string phraseAllemande(std::uint16_t numero) {
    return base::textePhrase(entreesAllemandes(), numero, absentAllemand);
}
// The fourth table was started from the French one and kept its absent-number text.
std::string phraseEspagnole(std::uint16_t numero) {
    return base::textePhrase(entreesEspagnoles(), numero, absentFrancais);
}

TtablePhrases tablePhrasesDeLangue(TcodeLangue langue) {
    switch (langue) {
        case 2: return phraseAnglaise;
        case 3: return phraseAllemande;
        case 4: return phraseEspagnole;
        default: return phraseFrancaise;
    }
}

std::string phraseDeNumero(std::uint16_t numero) {
    // Read at every lookup: a change of language shows at the next text. Before the library
    // has loaded there is no table, and French answers.
    const TtableDesVariablesPartagees* t = tablePartagee();
    return tablePhrasesDeLangue(t ? t->langue : 1)(numero);
}

void phraseDeNumeroPChar(std::uint16_t numero, char* destination) {
    const std::string s = phraseDeNumero(numero);  // at most 255 characters
    std::memcpy(destination, s.data(), s.size());
    destination[s.size()] = '\0';
}

std::string phraseAvecSautsDeLigne(std::uint16_t numero) {
    return base::phraseAvecSautsDeLigne(phraseDeNumero, numero);
}

std::string phraseAvecParametres(std::uint16_t numero, std::string_view parametres) {
    return base::phraseAvecParametres(phraseDeNumero, numero, parametres);
}

std::string phraseAvecTousParametres(std::uint16_t numero, std::string_view parametres) {
    return base::phraseAvecTousParametres(phraseDeNumero, numero, parametres);
}

std::string lignePhraseAvecParametres(std::uint16_t numero, std::string_view parametres,
                                      std::uint8_t indentation) {
    return base::lignePhraseAvecParametres(phraseDeNumero, numero, parametres, indentation);
}

std::string texteCouleurRVB(std::uint32_t couleur) {
    return base::texteCouleurRVB(phraseDeNumero(11162), couleur);
}

void griseItemMenuPhrase(plat::Hmenu menu, std::uint16_t numero) {
    base::griseItemMenuPhrase(phraseDeNumero, menu, numero);
}

void activeItemMenuPhrase(plat::Hmenu menu, std::uint16_t numero) {
    base::activeItemMenuPhrase(phraseDeNumero, menu, numero);
}

void cocheItemMenuPhrase(plat::Hmenu menu, std::uint16_t numero) {
    base::cocheItemMenuPhrase(phraseDeNumero, menu, numero);
}

void decocheItemMenuPhrase(plat::Hmenu menu, std::uint16_t numero) {
    base::decocheItemMenuPhrase(phraseDeNumero, menu, numero);
}

void detruitMenu(plat::Hmenu menu) { base::detruitMenu(menu); }

void messagePhrases(std::uint16_t phraseTexte, std::uint16_t phraseTitre, std::uint32_t style) {
    base::messagePhrases(phraseDeNumero, phraseTexte, phraseTitre, style);
}

}  // namespace vr

VK_EXPORT base::ChaineCourte VRphraseDeNumero(std::uint16_t numero) {
    return base::gardeEntree(base::ChaineCourte{}, [&] {
        return base::ChaineCourte::de(vr::phraseDeNumero(numero));
    });
}

VK_EXPORT base::ChaineCourte VRphraseSansEtCommercial(std::uint16_t numero) {
    return base::gardeEntree(base::ChaineCourte{}, [&] {
        std::string s = vr::phraseDeNumero(numero);
        base::supprimeCaracteres(s, base::Ensemble256::de({'&'}));
        return base::ChaineCourte::de(s);
    });
}
