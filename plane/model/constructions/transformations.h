/*
 * Declares the computations of plane transformations and ties each to its construction code, its
 * arguments and its counts in a compile-time table. All the rows give the same category and store
 * the same six coefficients first, which is what lets a composition take any two of them as
 * antecedents. The numbers in the arguments of a row are the ones its function uses to fetch
 * points and formulas, so the two must be changed together.
 */
#pragma once
// Transformations: reals r1..r6 of the map (x, y) -> (r1 x + r2 y + r3, r4 x + r5 y + r6); the
// coefficients a translation, a central symmetry or a homothety always has are written when the
// object is made. Rotations and similitudes keep their angle in real 7 and ratio in real 8. Each
// computation gives 0 or the reason why the transformation is undefined.
#include <cstdint>

#include "plane/model/catalogue.h"
#include "plane/model/genresarguments.h"
#include "plane/model/figure.h"

namespace vr {

namespace constructions {

std::uint16_t translationVecteur(TfigureVarenda& figure, std::uint8_t objet);
// The vector runs from antecedent 1 to antecedent 2, so exchanging them reverses the translation.
std::uint16_t translationDeuxPoints(TfigureVarenda& figure, std::uint8_t objet);
// Both antecedents serve to define the axis. Fails when they give no direction, before any real is
// written.
std::uint16_t symetrieAxiale(TfigureVarenda& figure, std::uint8_t objet);
// Defined for every centre: the result is always 0.
std::uint16_t symetrieCentrale(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t homothetie(TfigureVarenda& figure, std::uint8_t objet);
// The order is centre, point, image of that point. The three must be aligned, and neither the
// point nor its image may coincide with the centre.
std::uint16_t homothetieTroisPoints(TfigureVarenda& figure, std::uint8_t objet);
// Antecedent 1 is applied first and antecedent 2 to its result; in general the other order gives
// another map.
std::uint16_t composition(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t rotation(TfigureVarenda& figure, std::uint8_t objet);
// The centre is antecedent 1, but the angle is measured at antecedent 2, from the side through 3
// to the side through 4. This is why the row writes the angle as 3, 2, 4, with the vertex in the
// middle.
std::uint16_t rotationTroisPoints(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t similitude(TfigureVarenda& figure, std::uint8_t objet);
// Antecedent 2 is sent to antecedent 3 about the centre, antecedent 1; angle and ratio both come
// from these points.
std::uint16_t similitudeTroisPoints(TfigureVarenda& figure, std::uint8_t objet);

}  // namespace constructions

// An expression argument pairs the rank of the expression with the real that goes with it:
// {genreExpression, 2, 8} in the similitude matches the call formule(f, o, 2, 8, k). The rows with
// an angle or ratio in reals 7 and 8 therefore need nbReels of 7 or 8, while those that find them
// from points stop at 6. The translation by a vector compares reals 3 and 6 as one pair, since
// neither component alone identifies it.
inline constexpr TligneCatalogue lignesTransformations[] = {
    {.code = codeTranslationVecteur, .nbReels = 6, .nbExpressions = 1, .categorie = categorieTransformation,
     .phrase = 2102, .varianteUnite = true, .calcul = constructions::translationVecteur,
     .usages = usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreExpressionVectorielle, 1}},
     .reelsCompares = {{3, 6}}},
    {.code = codeSymetrieAxiale, .nbAntecedents = 2, .nbReels = 6, .categorie = categorieTransformation,
     .phrase = 2105, .calcul = constructions::symetrieAxiale,
     .usages = usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreDroite, 1, 2}},
     .essaisRecherche = TessaisRecherche::echange12},
    {.code = codeSymetrieCentrale, .nbAntecedents = 1, .nbReels = 6, .categorie = categorieTransformation,
     .phrase = 2104, .calcul = constructions::symetrieCentrale,
     .usages = usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genrePoint, 1}}},
    {.code = codeHomothetie, .nbAntecedents = 1, .nbReels = 6, .nbExpressions = 1,
     .categorie = categorieTransformation, .phrase = 2107, .varianteUnite = true,
     .calcul = constructions::homothetie, .usages = usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genrePoint, 1}, {genreExpression, 1, 1}},
     .reelsCompares = {{1}}},
    {.code = codeHomothetieTroisPoints, .nbAntecedents = 3, .nbReels = 6,
     .categorie = categorieTransformation, .phrase = 2108, .calcul = constructions::homothetieTroisPoints,
     .usages = usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genrePoint, 1}, {genrePoint, 2}, {genrePoint, 3}}},
    {.code = codeComposeeTransformations, .nbAntecedents = 2, .nbReels = 6,
     .categorie = categorieTransformation, .phrase = 2103, .calcul = constructions::composition,
     .usages = usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreTransformation, 1}, {genreTransformation, 2}}},
    {.code = codeTranslationDeuxPoints, .nbAntecedents = 2, .nbReels = 6,
     .categorie = categorieTransformation, .phrase = 2115, .calcul = constructions::translationDeuxPoints,
     .usages = usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genrePoint, 1}, {genrePoint, 2}}},
    {.code = codeRotation, .nbAntecedents = 1, .nbReels = 7, .nbExpressions = 1,
     .categorie = categorieTransformation, .phrase = 2110, .varianteUnite = true,
     .calcul = constructions::rotation, .usages = usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::angle,
     .arguments = {{genreUniteAngle}, {genrePoint, 1}, {genreExpression, 1, 7}},
     .reelsCompares = {{7}}},
    {.code = codeRotationTroisPoints, .nbAntecedents = 4, .nbReels = 6, .categorie = categorieTransformation,
     .phrase = 2111, .calcul = constructions::rotationTroisPoints,
     .usages = usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genrePoint, 1}, {genreAngle, 3, 2, 4}}},
    {.code = codeSimilitude, .nbAntecedents = 1, .nbReels = 8, .nbExpressions = 2,
     .categorie = categorieTransformation, .phrase = 2113, .varianteUnite = true,
     .calcul = constructions::similitude, .usages = usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::angle,
     .arguments = {{genreUniteAngle}, {genrePoint, 1}, {genreExpression, 1, 7}, {genreExpression, 2, 8}},
     .reelsCompares = {{7}, {8}}},
    {.code = codeSimilitudeTroisPoints, .nbAntecedents = 3, .nbReels = 6,
     .categorie = categorieTransformation, .phrase = 2114, .calcul = constructions::similitudeTroisPoints,
     .usages = usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genrePoint, 1}, {genrePoint, 2}, {genrePoint, 3}}},
};

}  // namespace vr
