/*
 * Gives the program's texts by number in the language in force. Every lookup goes through
 * phraseDeNumero, which picks one of four table functions from the shared table's language code.
 * The variants with parameters, line breaks or indentation hand that function to the base helpers,
 * and so follow the same language. The exported entries return the text as a short string.
 */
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

// constinit fixes these pointers at compile time, so a static constructor elsewhere can already
// ask for a phrase.
constinit const TtablePhrases phraseFrancaise = base::phraseDeTable<entreesFrancaises, base::absentFrancais>;
constinit const TtablePhrases phraseAnglaise = base::phraseDeTable<entreesAnglaises, base::absentAnglais>;
constinit const TtablePhrases phraseAllemande = base::phraseDeTable<entreesAllemandes, base::absentAllemand>;
// The fourth table was started from the French one and kept its absent-number text.
constinit const TtablePhrases phraseEspagnole = base::phraseDeTable<entreesEspagnoles, base::absentFrancais>;

TtablePhrases tablePhrasesDeLangue(TcodeLangue langue) {
    switch (langue) {
        case 2: return phraseAnglaise;
        case 3: return phraseAllemande;
        case 4: return phraseEspagnole;
        // Code 1 and any unknown code, 0 included, give French, as emplacement does for the
        // sentence patterns.
        default: return phraseFrancaise;
    }
}

std::string phraseDeNumero(std::uint16_t numero) {
    // Read at every lookup: a change of language shows at the next text. Before the library
    // has loaded there is no table, and French answers.
    const TtableDesVariablesPartagees* t = tablePartagee();
    return tablePhrasesDeLangue(t ? t->langue : 1)(numero);
}

// The destination must have room for 256 bytes: up to 255 characters and the final zero. No size
// is passed, so nothing here can check it.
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
    // The phrase is looked up here and passed as text, where the functions above pass the lookup
    // itself.
    return base::texteCouleurRVB(phraseDeNumero(11162), couleur);
}

}  // namespace vr

VK_EXPORT base::ChaineCourte VRphraseDeNumero(std::uint16_t numero) {
    return base::gardeEntree(base::ChaineCourte{}, [&] {
        return base::ChaineCourte::de(vr::phraseDeNumero(numero));
    });
}

// In Windows menu and button texts an ampersand marks the shortcut letter; removing it makes the
// phrase fit for plain display, so "&Fermer" would become "Fermer".
VK_EXPORT base::ChaineCourte VRphraseSansEtCommercial(std::uint16_t numero) {
    return base::gardeEntree(base::ChaineCourte{}, [&] {
        std::string s = vr::phraseDeNumero(numero);
        base::supprimeCaracteres(s, base::Ensemble256::de({'&'}));
        return base::ChaineCourte::de(s);
    });
}
