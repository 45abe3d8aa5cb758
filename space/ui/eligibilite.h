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

// The construction-code sets some codes go by, from the catalogue's rows (the traceable
// objects: codeTracable of the list readers).
bool codeSommets(std::uint16_t code);           // vertex objects
bool codePointsEtPolygones(std::uint16_t code);  // the same without the polyhedra
bool codeSolide(std::uint16_t code);
bool codeFigureFermee(std::uint16_t code);
bool codeFigureFermeeOuPatron(std::uint16_t code);

// Library load: the pick radius and the dispatcher's hook.
void installeEligibilite();

}  // namespace kr
