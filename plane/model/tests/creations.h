#pragma once
// Requests handed to the two entry points of the creation road, as a sentence and as the
// command dialog hand them; each gives the request's result.
#include <cstdint>
#include <string>
#include <string_view>

#include "plane/model/creation.h"
#include "plane/model/demande.h"

namespace vr::test {

inline std::uint16_t creeParPhrase(TfigureVarenda& f, std::uint16_t motCode, std::string_view arguments,
                                   std::uint8_t origine = origineTexte) {
    std::uint8_t drapeau = 0, invalide = 0;
    std::string nom;
    std::uint16_t resultat = 0;
    creeObjetParPhrase(f, arguments, origine, drapeau, invalide, nom, motCode, &resultat);
    return resultat;
}

inline std::uint16_t creeParDialogue(TfigureVarenda& f, std::uint16_t commande, std::string_view arguments) {
    f.commandeDialogue = commande;
    std::uint16_t resultat = 0;
    creeObjetDuDialogue(f, arguments, &resultat);
    return resultat;
}

}  // namespace vr::test
