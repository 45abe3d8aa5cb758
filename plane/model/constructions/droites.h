/*
 * Declares the computations of lines, half-lines and segments and binds them to their codes in a
 * catalogue table. A row's calcul points to the function to run, while its counts of antecedents,
 * reals and expressions must agree with the indices that function uses. Several codes can share
 * one function, and droiteDeRelation is bound to no row: droiteEquation calls it and then makes
 * the direction unit.
 */
#pragma once
// Lines, half-lines and segments: a line or half-line keeps a point (the origin of a half-line)
// in its reals 1-2 and its unit direction in reals 3-4, a segment its two ends. Each computation
// gives 0 or the reason why the object is undefined; the reals written before stay.
#include <cstdint>

#include "plane/model/catalogue.h"
#include "plane/model/genresarguments.h"
#include "plane/model/figure.h"

namespace vr {

namespace constructions {

// Serves both the two-point line and the named line; the direction goes from antecedent 1 to
// antecedent 2.
std::uint16_t droiteDeuxPoints(TfigureVarenda& figure, std::uint8_t objet);
// Serves both half-line codes. Antecedent 1 is the origin, so exchanging the antecedents gives
// another object.
std::uint16_t demiDroiteDeuxPoints(TfigureVarenda& figure, std::uint8_t objet);
// Bound to the named segment only; the row of the two-point segment has no calcul.
std::uint16_t segmentNomme(TfigureVarenda& figure, std::uint8_t objet);
// The vertex is antecedent 2, and the sides go towards antecedents 1 and 3. Undefined when either
// of these coincides with the vertex; a flat angle still has a result.
std::uint16_t bissectrice(TfigureVarenda& figure, std::uint8_t objet);
// The line is in antecedents 1 and 2, the transformation in antecedent 3. Undefined when the line
// is degenerate or when its direction is sent to a null vector.
std::uint16_t imageDroite(TfigureVarenda& figure, std::uint8_t objet);
// Takes the direction of the line in antecedents 1 and 2 unchanged and the point of antecedent 3
// as base.
std::uint16_t parallele(TfigureVarenda& figure, std::uint8_t objet);
// Works as parallele does, with the direction turned by +90 degrees.
std::uint16_t perpendiculaire(TfigureVarenda& figure, std::uint8_t objet);
// Passes through the middle of the two points, at right angles to them: (0, 0) and (4, 0) give the
// point (2, 0) and the direction (0, 1).
std::uint16_t mediatrice(TfigureVarenda& figure, std::uint8_t objet);
// The slope is evaluated into real 5 and is relative to the frame in antecedent 1; the line passes
// through antecedent 2.
std::uint16_t droitePente(TfigureVarenda& figure, std::uint8_t objet);
// The coefficients end in reals 5 to 7, so they stay readable beside the point and the unit
// direction.
std::uint16_t droiteEquation(TfigureVarenda& figure, std::uint8_t objet);
// Expression 1 gives the vector in reals 5 and 6, expression 2 the graduation in real 7.
// Predefined objects return 0 at once, with nothing written.
std::uint16_t droiteMunieRepere(TfigureVarenda& figure, std::uint8_t objet);

// Codes 145 and 174: the line a X + b Y + c = 0 of the frame whose a, b, c the object's
// formulas 2 to 4 give at (1, 0), (0, 1) and (0, 0) of the frame, into its reals 5-7; its point
// into reals 1-2 and the direction b i - a j into `direction`, not yet made unit. 428 when a and
// b both vanish.
std::uint16_t droiteDeRelation(TfigureVarenda& figure, std::uint8_t objet, double& directionX,
                               double& directionY);

}  // namespace constructions

// In arguments the numbers after a kind are the antecedents or expressions it fills: {genreDroite,
// 1, 2} covers both slots of a line argument. More than 4 reals means that formula results are
// kept behind the geometry: 5 with a slope, 7 with an equation. autresOrdres appears where an
// exchange leaves the same object, as with the ends of a segment; a two-point half-line has none
// because its origin would change. The two-point rows are searchable but not for prototypes, and
// the named rows they point to through codeNomme are the reverse.
inline constexpr TligneCatalogue lignesDroites[] = {
    {.code = codeDroiteDeuxPoints, .nbAntecedents = 2, .nbReels = 4, .categorie = categorieDroite,
     .phrase = 2059, .calcul = constructions::droiteDeuxPoints,
     .usages = usageDessinable | usageCherchable | usageDialogue,
     .delimiteurs = "()", .codeNomme = codeDroiteNommee,
     .arguments = {{itemPaires}},
     .autresOrdres = ordresEchange12},
    {.code = codeBissectrice, .nbAntecedents = 3, .nbReels = 4, .categorie = categorieDroite, .phrase = 2056,
     .calcul = constructions::bissectrice,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreAngle, 1, 2, 3}},
     .autresOrdres = ordresEchange13},
    {.code = codeImageDroite, .nbAntecedents = 3, .nbReels = 4, .categorie = categorieDroite, .phrase = 2054,
     .calcul = constructions::imageDroite,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreDroite, 1, 2}, {genreTransformation, 3}},
     .essaisRecherche = TessaisRecherche::echange12},
    {.code = codeDemiDroiteDeuxPoints, .nbAntecedents = 2, .nbReels = 4, .categorie = categorieDemiDroite,
     .phrase = 2057, .calcul = constructions::demiDroiteDeuxPoints,
     .usages = usageDessinable | usageCherchable | usageDialogue,
     .delimiteurs = "[)", .codeNomme = codeDemiDroiteNommee,
     .arguments = {{itemPaires}}},
    {.code = codeSegmentDeuxPoints, .nbAntecedents = 2, .nbReels = 4, .categorie = categorieSegment,
     .phrase = 2058, .usages = usageDessinable | usageCherchable | usageDialogue,
     .delimiteurs = "[]", .codeNomme = codeSegmentNomme,
     .arguments = {{itemPaires}},
     .autresOrdres = ordresEchange12},
    {.code = codeDroiteMunieRepere, .nbAntecedents = 1, .nbReels = 7, .nbExpressions = 2,
     .categorie = categorieDroite, .phrase = 2093, .varianteUnite = true,
     .calcul = constructions::droiteMunieRepere,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genrePoint, 1}, {genreExpressionVectorielle, 1}, {genreExpression, 2, 7}}},
    {.code = codeDroiteNommee, .nbAntecedents = 2, .nbReels = 4, .categorie = categorieDroite, .phrase = 2100,
     .calcul = constructions::droiteDeuxPoints, .usages = usageDessinable | usagePrototype | usageDialogue,
     .arguments = {{genreDroite, 1, 2}}},
    {.code = codeDemiDroiteNommee, .nbAntecedents = 2, .nbReels = 4, .categorie = categorieDemiDroite,
     .phrase = 2098, .calcul = constructions::demiDroiteDeuxPoints,
     .usages = usageDessinable | usagePrototype | usageDialogue,
     .arguments = {{genrePoint, 1}, {genrePoint, 2}}},
    {.code = codeParallele, .nbAntecedents = 3, .nbReels = 4, .categorie = categorieDroite, .phrase = 2060,
     .calcul = constructions::parallele,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genrePoint, 3}, {genreDroite, 1, 2}},
     .essaisRecherche = TessaisRecherche::echange12},
    {.code = codePerpendiculaire, .nbAntecedents = 3, .nbReels = 4, .categorie = categorieDroite,
     .phrase = 2061, .calcul = constructions::perpendiculaire,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genrePoint, 3}, {genreDroite, 1, 2}},
     .essaisRecherche = TessaisRecherche::echange12},
    {.code = codeMediatrice, .nbAntecedents = 2, .nbReels = 4, .categorie = categorieDroite, .phrase = 2066,
     .calcul = constructions::mediatrice,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreSegmentDistinct, 1, 2}},
     .autresOrdres = ordresEchange12},
    {.code = codeDroitePointPente, .nbAntecedents = 2, .nbReels = 5, .nbExpressions = 1,
     .categorie = categorieDroite, .phrase = 2063, .varianteUnite = true,
     .calcul = constructions::droitePente,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::repere,
     .arguments = {{genreRepere, 1}, {genrePoint, 2}, {genreExpression, 1, 5}},
     .reelsCompares = {{5}}},
    {.code = codeDroiteEquation, .nbAntecedents = 1, .nbReels = 7, .nbExpressions = 4,
     .categorie = categorieDroite, .phrase = 2065, .varianteUnite = true,
     .calcul = constructions::droiteEquation,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::repere,
     .variablesXY = true,
     .arguments = {{genreRepere, 1}, {itemRelation}}},
    {.code = codeSegmentNomme, .nbAntecedents = 2, .nbReels = 4, .categorie = categorieSegment,
     .phrase = 2099, .calcul = constructions::segmentNomme,
     .usages = usageDessinable | usagePrototype | usageDialogue,
     .arguments = {{genreDeuxPoints, 1, 2}}},
};

}  // namespace vr
