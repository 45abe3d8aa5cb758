/*
 * Declares the computations of plane surfaces and ties each one to its construction codes in a
 * table built at compile time. A row gives the counts of antecedents, reals and expressions, the
 * kinds of the arguments in order, and the function that computes the object. That function
 * receives the figure and the object's number and leaves its result in the object, so the counts
 * of a row have to cover what its function reads and writes.
 */
#pragma once
// Polygons (their vertices as pixels of the view in their run of curve points), rectangles and
// box frames (xmin, ymin, xmax, ymax in reals 1-4) and half-planes (a point of the bounding line
// and its unit direction, the half-plane on its left). Each computation gives 0 or the reason why
// the object is undefined; the reals written before stay.
#include <cstdint>

#include "plane/model/catalogue.h"
#include "plane/model/genresarguments.h"
#include "plane/model/figure.h"

namespace vr {

namespace constructions {

std::uint16_t polygone(TfigureVarenda& figure, std::uint8_t objet);
// Antecedents 1 and 2 are points, and expression 1 goes with real 1, the one real that the row
// compares.
std::uint16_t polygoneRegulier(TfigureVarenda& figure, std::uint8_t objet);
// Serves two rows, the rectangle given by its diagonal and the frame. They differ in category but
// share the two antecedents and the four reals, so a change here touches both.
std::uint16_t rectangleDiagonale(TfigureVarenda& figure, std::uint8_t objet);
// The bounds take reals 1 to 4 and expressions 1 to 4 go with reals 5 to 8, hence eight reals in
// the row. The comparison names the bounds, not the values of the expressions.
std::uint16_t rectangleDansRepere(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t demiPlanPoint(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t demiPlanInequation(TfigureVarenda& figure, std::uint8_t objet);

}  // namespace constructions

// The two polygon rows carry usageDependDeLaVue because their vertices are pixels of the view; the
// other rows hold their geometry in reals and do without it.
inline constexpr TligneCatalogue lignesSurfaces[] = {
    {.code = codePolygone, .categorie = categoriePolygone, .phrase = 2069, .calcul = constructions::polygone,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue | usageDependDeLaVue,
     .arguments = {{itemSommets}}},
    {.code = codePolygoneRegulier, .nbAntecedents = 2, .nbReels = 1, .nbExpressions = 1,
     .categorie = categoriePolygone, .phrase = 2068, .varianteUnite = true,
     .calcul = constructions::polygoneRegulier,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue | usageDependDeLaVue,
     .arguments = {{genreExpression, 1, 1}, {genrePoint, 1}, {genrePoint, 2}},
     .reelsCompares = {{1}}},
    {.code = codeRectangleDiagonale, .nbAntecedents = 2, .nbReels = 4, .categorie = categorieRectangle,
     .phrase = 2070, .calcul = constructions::rectangleDiagonale,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreSegmentDistinct, 1, 2}},
     .autresOrdres = ordresEchange12},
    {.code = codeRectangleCoordonnees, .nbAntecedents = 1, .nbReels = 8, .nbExpressions = 4,
     .categorie = categorieRectangle, .phrase = 2072, .varianteUnite = true,
     .calcul = constructions::rectangleDansRepere,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::repere,
     .arguments = {{genreRepere, 1}, {genreExpression, 1, 5}, {genreExpression, 2, 6}, {genreExpression, 3, 7},
                   {genreExpression, 4, 8}},
     .reelsCompares = {{1}, {2}, {3}, {4}}},
    {.code = codeCadre, .nbAntecedents = 2, .nbReels = 4, .categorie = categorieCadre, .phrase = 2131,
     .calcul = constructions::rectangleDiagonale,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreSegmentDistinct, 1, 2}}},
    {.code = codeDemiPlanDroitePoint, .nbAntecedents = 3, .nbReels = 4, .categorie = categorieDemiPlan,
     .phrase = 2148, .calcul = constructions::demiPlanPoint,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreBordDemiPlan}, {genreDroite, 1, 2}, {genrePoint, 3}}},
    {.code = codeDemiPlanInequation, .nbAntecedents = 1, .nbReels = 7, .nbExpressions = 4,
     .categorie = categorieDemiPlan, .phrase = 2150, .varianteUnite = true,
     .calcul = constructions::demiPlanInequation,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::repere,
     .variablesXY = true,
     .arguments = {{genreRepere, 1}, {itemRelation}}},
};

}  // namespace vr
