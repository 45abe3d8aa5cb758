/*
 * Declares the computations of circles and of the half circle, and lists their catalogue rows
 * together with those of two arcs. A row fixes what each antecedent number means, and the function
 * it names reads the antecedents by those same numbers. Changing one side without the other would
 * make a construction read the wrong object.
 */
#pragma once
// Circles (centre in reals 1-2, radius in real 3) and arcs (also their start and end angles in
// degrees in reals 4-5, counter-clockwise, and their two ends in reals 6-9). Each computation
// gives 0 or the reason why the object is undefined; the reals written before stay.
#include <cstdint>

#include "plane/model/catalogue.h"
#include "plane/model/genresarguments.h"
#include "plane/model/constructions/mesures.h"
#include "plane/model/figure.h"

namespace vr {

namespace constructions {

// Its three vertices play the same part, hence ordresTriangle in the row. Aligned points are
// refused.
std::uint16_t cercleTroisPoints(TfigureVarenda& figure, std::uint8_t objet);
// Refuses aligned points too, before working out any side length.
std::uint16_t cercleInscrit(TfigureVarenda& figure, std::uint8_t objet);
// Real 4 holds the radius as the formula gives it, real 3 the radius scaled by the length unit: a
// value of 3 with a unit worth 2 stores 6.
std::uint16_t cercleCentreRayon(TfigureVarenda& figure, std::uint8_t objet);
// Has no refusal: a point equal to the centre gives radius 0.
std::uint16_t cercleCentrePoint(TfigureVarenda& figure, std::uint8_t objet);
// The line comes from argument 2 and is refused when its defining points coincide. A centre lying
// on the line gives radius 0.
std::uint16_t cercleCentreTangente(TfigureVarenda& figure, std::uint8_t objet);
// The centre is the midpoint and the radius half the distance, so the two points can be exchanged.
std::uint16_t cercleDiametre(TfigureVarenda& figure, std::uint8_t objet);
// Reads the stored reals of the circle and of the transformation, so both must be up to date
// before this runs.
std::uint16_t imageCercle(TfigureVarenda& figure, std::uint8_t objet);
// The arc starts at antecedent 1 and turns half a circle to antecedent 2.
std::uint16_t demiCercle(TfigureVarenda& figure, std::uint8_t objet);

}  // namespace constructions

// Both arc rows share calculeArc: the ends are antecedents 1 and 2, while antecedent 3 is the
// circle or the centre, though it comes first in .arguments. Arcs need 9 reals where most circles
// need 3. The circle given by a radius has a fourth for the formula's value, yet compares real 3,
// the scaled radius.
inline constexpr TligneCatalogue lignesCercles[] = {
    {.code = codeCercleCirconscrit, .nbAntecedents = 3, .nbReels = 3, .categorie = categorieCercle,
     .phrase = 2082, .calcul = constructions::cercleTroisPoints,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreTriangle, 1, 2, 3}},
     .autresOrdres = ordresTriangle},
    {.code = codeCercleInscrit, .nbAntecedents = 3, .nbReels = 3, .categorie = categorieCercle,
     .phrase = 2083, .calcul = constructions::cercleInscrit,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreTriangle, 1, 2, 3}},
     .autresOrdres = ordresTriangle},
    {.code = codeCercleCentreRayon, .nbAntecedents = 1, .nbReels = 4, .nbExpressions = 1,
     .categorie = categorieCercle, .phrase = 2081, .calcul = constructions::cercleCentreRayon,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::unite,
     .arguments = {{genreUniteLongueur}, {genrePoint, 1}, {genreDistance, 1, 4}},
     .reelsCompares = {{3}}},
    {.code = codeCercleCentrePoint, .nbAntecedents = 2, .nbReels = 3, .categorie = categorieCercle,
     .phrase = 2080, .calcul = constructions::cercleCentrePoint,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genrePoint, 1}, {genrePoint, 2}}},
    {.code = codeCercleCentreTangente, .nbAntecedents = 3, .nbReels = 3, .categorie = categorieCercle,
     .phrase = 2084, .calcul = constructions::cercleCentreTangente,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genrePoint, 1}, {genreDroite, 2, 3}},
     .essaisRecherche = TessaisRecherche::echange12},
    {.code = codeCercleDiametre, .nbAntecedents = 2, .nbReels = 3, .categorie = categorieCercle,
     .phrase = 2085, .calcul = constructions::cercleDiametre,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreSegment, 1, 2}},
     .autresOrdres = ordresEchange12},
    {.code = codeImageCercle, .nbAntecedents = 2, .nbReels = 3, .categorie = categorieCercle, .phrase = 2036,
     .calcul = constructions::imageCercle,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreCercle, 1}, {genreTransformation, 2}}},
    {.code = codeDemiCercle, .nbAntecedents = 2, .nbReels = 9, .categorie = categorieArc, .phrase = 2077,
     .calcul = constructions::demiCercle,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genrePoint, 1}, {genrePoint, 2}},
     .autresOrdres = ordresEchange12},
    {.code = codeArcExtremitesCercle, .nbAntecedents = 3, .nbReels = 9, .categorie = categorieArc,
     .phrase = 2079, .calcul = calculeArc,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreCercle, 3}, {genrePoint, 1}, {genrePoint, 2}}},
    {.code = codeArcExtremitesCentre, .nbAntecedents = 3, .nbReels = 9, .categorie = categorieArc,
     .phrase = 2078, .calcul = calculeArc,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genrePoint, 3}, {genrePoint, 1}, {genrePoint, 2}}},
};

}  // namespace vr
