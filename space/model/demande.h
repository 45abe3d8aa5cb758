#pragma once
// The creation request of a space object: everything the road that makes or redefines one
// object carries from the reading of its arguments to its installation in the figure. Plain
// data, made for one call and never shared between calls.
#include <array>
#include <cstdint>

#include "base/chainefixe.h"
#include "space/foundation/figure.h"
#include "space/model/formules.h"

namespace kr {

constexpr int capaciteExpressionsDemande = 10;
constexpr int capaciteReelsDemande = 40;
constexpr int capaciteAntecedentsDemande = 250;

// Where a request comes from.
enum : std::uint8_t {
    origineDialogue = 4,  // the command dialog; another value is a caller of the text road
};

// Arrays numbered from 1 in the system hold entry k at [k - 1].
struct TdemandeCreation {
    std::uint8_t uniteRequise{};  // work bytes of the argument reader, cleared before it reads
    std::uint8_t uniteLue{};
    std::uint8_t depuisPhrase{};  // 1 from a sentence, 0 from the command dialog
    std::uint16_t code{};         // the construction code asked; a prototype's slot in the high byte
    // 0, a reason of invalidity (1..531), an error message (533 and above), 534 refused and
    // already reported.
    std::uint16_t erreur{};
    // 4 the command dialog; above 1 an invalid object is accepted silently and flagged.
    std::uint8_t origine{};
    base::ChaineCourte texteArguments{};  // items separated by ";"
    std::array<TanalyseExpression, capaciteExpressionsDemande> expressionsDemande{};
    TdescripteurObjet descripteurDemande{};
    base::Chaine80 nomDemande{};
    std::array<double, capaciteReelsDemande> reels{};
    base::Chaine80 texteAffiche{};    // the text argument of a text display (code 126)
    base::Chaine80 texteAffichage{};  // what follows the name in the names text
    std::uint8_t numeroObjet{};
    std::uint8_t nombreAntecedents{};
    // Antecedent numbers; for codes 30, 33 and 34 the number of objects to make, then two
    // points for each.
    std::array<std::uint8_t, capaciteAntecedentsDemande> antecedents{};
    std::uint8_t drapeauPhrase{};
    std::uint8_t invaliditeAcceptee{};
};

// A refusal has stopped the reading.
inline bool bloque(const TdemandeCreation& demande) { return bloque(demande.erreur); }

}  // namespace kr
