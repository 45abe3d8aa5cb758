#pragma once
// The creation request: everything the road that makes or redefines one object carries from
// the reading of its arguments to its installation in the figure. Plain data, made for one
// call and never shared between calls.
#include <array>
#include <cstdint>

#include "base/chainefixe.h"
#include "plane/model/figure.h"
#include "plane/model/formules.h"

namespace vr {

constexpr int capaciteExpressionsDemande = 10;
constexpr int capaciteReelsDemande = 40;
constexpr int capaciteListeDemande = 250;
// Creation accepts object numbers up to this one; the last slots of the table stay free.
constexpr int dernierNumeroObjetCree = 252;

// Where a request comes from.
enum : std::uint8_t {
    origineRemiseAZero = 0,  // style and flags reset before the analysis
    origineTexte = 1,        // figure text and property tests
    origineDialogue = 4,     // the command dialog
};

// Arrays numbered from 1 in the system hold entry k at [k - 1].
struct TdemandeCreation {
    std::uint8_t uniteRequise{};  // an analysed expression needs a unit of length
    std::uint8_t uniteLue{};      // a unit-of-length argument was read
    std::uint8_t depuisPhrase{};  // 1 from a sentence, 0 from the dialog
    std::uint16_t code{};
    // 0, a reason of invalidity (416..460), an error message (517 and above), 518 cancelled.
    std::uint16_t erreur{};
    std::uint8_t origine{};
    base::ChaineCourte texteArguments{};  // items separated by ";", in the sentence's order
    std::uint8_t nombreExpressionsLues{};
    std::array<TanalyseExpression, capaciteExpressionsDemande> expressionsDemande{};
    TdescripteurObjet descripteurDemande{};
    base::Chaine80 nomDemande{};
    base::Chaine80 texteAffiche{};  // the text of a text display
    base::Chaine80 entreeNoms{};    // what follows the name in the names text
    std::array<double, capaciteReelsDemande> reels{};
    std::uint8_t numeroObjet{};
    std::uint8_t nombreListe{};
    std::array<std::uint8_t, capaciteListeDemande> liste{};
    std::uint8_t drapeauRetour{};
    std::uint8_t invaliditeAcceptee{};
};

}  // namespace vr
