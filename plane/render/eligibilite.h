#pragma once
// Which objects of a figure may be chosen for a selection command, a dialog field or a style:
// an eligibility code names each rule.
#include <cstdint>

#include "plane/model/figure.h"

namespace vr {

// Codes the rest of the library names.
enum : std::uint16_t {
    eligibiliteTous = 0,
    eligibilitePoints = 1,
    eligibilitePointsOuDroites = 12,
    eligibiliteDessinesEtRoxy = 17,
    eligibiliteTrace = 18,
    eligibiliteAucun = 97,
};

// The eligible objects. The picking flag only widens code 12 to the lines, half-lines and
// segments defined by two points. Code 0 and unlisted codes give 1..255 (less the objects with
// forbidden access); every other code gives objects 1..count only.
void objetsEligibles(const TfigureVarenda& figure, std::uint16_t code, std::uint8_t pourPointage,
                     TensembleObjets& resultat);
bool existeObjetEligible(const TfigureVarenda& figure, std::uint16_t code);
// The code of a selection command's chooser, and of a style of the Styles window.
std::uint16_t codeEligibiliteDeCommande(std::uint16_t commande);
std::uint16_t codeEligibiliteDuStyle(std::uint8_t style);

}  // namespace vr
