#pragma once
// Which objects of a space figure a tool accepts: one code per kind of object.
#include <cstdint>

#include "space/foundation/figure.h"

namespace kr {

// Codes the rest of the library names.
enum : std::uint16_t {
    eligibiliteTous = 0,
    eligibilitePoints = 1,
    eligibiliteLignes = 2,  // line fields: taken as points or lines
    eligibilitePointsOuDroites = 12,
    eligibiliteDessinables = 17,
    eligibiliteTracables = 18,
    eligibiliteAccesPermis = 81,
    eligibiliteAccesInterdit = 82,
    eligibiliteAucun = 97,
};

// Clamped to the objects 1..object count. The picking flag widens the codes whose categories
// take both points and lines to the lines, half-lines and segments named by their two points.
void objetsEligibles(const TfigureKorimble& figure, std::uint16_t code, bool pointage, TensembleObjets& ensemble);
// Without the picking flag.
void objetsEligibles(const TfigureKorimble& figure, std::uint16_t code, TensembleObjets& ensemble);
bool aucunObjetEligible(const TfigureKorimble& figure, std::uint16_t code);
std::uint16_t codeEligibiliteDeCommande(std::uint16_t commande);
std::uint16_t codeEligibiliteDuStyle(std::uint16_t style);

// Library load: the pick radius and the dispatcher's hook.
void installeEligibilite();

}  // namespace kr
