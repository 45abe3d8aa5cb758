#include "plane/text/lignecreation.h"

#include <optional>

#include "base/gardes.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/catalogue.h"
#include "plane/model/objets.h"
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
    if (objetNumero(f, objet).numeroPrototype != 0) return {};
    // The sentence and the words of its arguments are those of the current language.
    std::optional<base::ValeurPendant<TcodeLangue>> enLangue;
    if (TtableDesVariablesPartagees* t = tablePartagee()) enLangue.emplace(t->langue, langue);
    bool enBoucle = false;
    const std::string arguments = argumentsPhraseObjet(f, objet, enBoucle, TformeArguments::phrase, std::string::npos);
    return "\r\n" + phraseAvecTousParametres(numeroPhraseObjet(f, objet), arguments);
}

}  // namespace vr
