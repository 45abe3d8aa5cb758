/*
 * Writes an object's creation line in a given language, arguments first and then the sentence that
 * receives them, taken from its prototype's model or from its construction.
 */
#include "plane/text/lignecreation.h"

#include <optional>

#include "base/gardes.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/catalogue.h"
#include "plane/model/objets.h"
#include "plane/model/prototypes.h"
#include "plane/text/definitions.h"
#include "plane/text/ecriturearguments.h"

namespace vr {

std::uint16_t numeroPhraseObjet(const TfigureVarenda& f, int objet) {
    const TdescripteurObjet& o = objetNumero(f, objet);
    const auto numero = static_cast<std::uint16_t>(phraseConstruction(o.codeConstruction, o.uniteObjet != 0) +
                                                   decalagePhrase);
    decalagePhrase = 0;
    return numero;
}

std::string ligneCreationObjet(const TfigureVarenda& f, int objet, TcodeLangue langue) {
    const Tprototype* prototype = prototypeDe(f, objetNumero(f, objet));
    // A prototype no longer there leaves nothing to measure.
    if (!prototype && objetNumero(f, objet).numeroPrototype != 0) return {};
    // The sentence and the words of its arguments are those of the current language.
    std::optional<base::ValeurPendant<TcodeLangue>> enLangue;
    // The guard is optional because there may be no shared table; once made, it lives until the
    // return and so covers both the arguments and the sentence.
    if (TtableDesVariablesPartagees* t = tablePartagee()) enLangue.emplace(t->langue, langue);
    bool enBoucle = false;
    // The arguments come before numeroPhraseObjet, which uses up decalagePhrase: an offset set
    // while writing them still moves this sentence.
    const std::string arguments = argumentsPhraseObjet(f, objet, enBoucle, TformeArguments::phrase, std::string::npos);
    if (prototype) {
        // This path does not go through numeroPhraseObjet, so the offset is cleared here;
        // otherwise it would shift the sentence of a later object.
        decalagePhrase = 0;
        return "\r\n" + remplitPhraseModele(prototype->modeleCode.vue(), arguments);
    }
    return "\r\n" + phraseAvecTousParametres(numeroPhraseObjet(f, objet), arguments);
}

}  // namespace vr
