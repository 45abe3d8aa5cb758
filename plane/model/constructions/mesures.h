#pragma once
// Measures (lengths, areas, distances, angles, coordinates, slopes, scalar products), the
// equation of a line in a frame, the window of a frame, arcs by their end points and regular
// polygons. Each runs once the object's antecedents are valid and gives 0 or the reason why
// the object is undefined. Lengths are divided by the object's unit of length, areas and
// scalar products by its square; angles are in the object's angle unit.
#include <cstdint>

#include "plane/model/catalogue.h"
#include "plane/model/genresarguments.h"
#include "plane/model/figure.h"

namespace vr {

// The displays of a number (code 59: its value into real 1) and of a point's coordinates
// (code 60: X and Y into reals 4 and 5).
std::uint16_t calculeMesure(TfigureVarenda& figure, std::uint8_t objet);

// The measures: each its value into real 1.
namespace constructions {
std::uint16_t rayon(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t aireTriangle(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t distancePointDroite(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t abscisseSurDroite(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t angleGeometrique(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t abscisseVecteur(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t ordonneeVecteur(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t longueurSegment(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pente(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t produitScalaire(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t angleVecteurs(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t abscissePoint(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t ordonneePoint(TfigureVarenda& figure, std::uint8_t objet);
}  // namespace constructions
// Codes 170 and 171: A, B, C of A X + B Y = C into reals 4, 5, 6; code 170 with small whole
// numbers when it finds them, 171 with the unit normal.
std::uint16_t calculeEquationDroite(TfigureVarenda& figure, std::uint8_t objet);
// A frame's reals 7..10: the extent of the visible window in its coordinates.
void calculeRepere(TfigureVarenda& figure, int repere);
// Codes 152 (ends and circle) and 153 (ends and centre).
std::uint16_t calculeArc(TfigureVarenda& figure, std::uint8_t objet);
// The n vertices, from the vertex around the centre counter-clockwise, as the pixels of the
// polygon's first n curve points; 434 when n lies outside 3 .. its number of curve points.
std::uint16_t calculePolygoneRegulier(TfigureVarenda& figure, int centre, int sommet, int n,
                                      int polygone);

inline constexpr TligneCatalogue lignesMesures[] = {
    {.code = codeRayon, .nbAntecedents = 1, .nbReels = 1, .categorie = categorieReel, .phrase = 2136,
     .calcul = constructions::rayon, .usages = usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::unite,
     .arguments = {{genreUniteLongueur}, {genreCercle, 1}}},
    {.code = codeAireTriangle, .nbAntecedents = 3, .nbReels = 1, .categorie = categorieReel, .phrase = 2142,
     .calcul = constructions::aireTriangle, .usages = usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::unite,
     .arguments = {{genreUniteLongueur}, {genreTriangle, 1, 2, 3}},
     .autresOrdres = ordresTriangle},
    {.code = codeDistancePointDroite, .nbAntecedents = 3, .nbReels = 1, .categorie = categorieReel,
     .phrase = 2137, .calcul = constructions::distancePointDroite, .usages = usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::unite,
     .arguments = {{genreUniteLongueur}, {genrePoint, 1}, {genreDroite, 2, 3}},
     .essaisRecherche = TessaisRecherche::echange23},
    {.code = codeAbscisseSurDroite, .nbAntecedents = 3, .nbReels = 1, .categorie = categorieReel,
     .phrase = 2143, .calcul = constructions::abscisseSurDroite, .usages = usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genrePoint, 1}, {genreDroiteGraduee, 2, 3}},
     .essaisRecherche = TessaisRecherche::echange23},
    {.code = codeAngleGeometrique, .nbAntecedents = 3, .nbReels = 1, .categorie = categorieReel,
     .phrase = 2140, .calcul = constructions::angleGeometrique, .usages = usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::angle,
     .arguments = {{genreUniteAngle}, {genreAngle, 1, 2, 3}},
     .autresOrdres = ordresEchange13},
    {.code = codeAbscisseVecteur, .nbAntecedents = 1, .nbReels = 3, .nbExpressions = 1,
     .categorie = categorieReel, .phrase = 2145, .varianteUnite = true, .calcul = constructions::abscisseVecteur,
     .usages = usageCherchable | usagePrototype | usageDialogue, .groupe = TgroupeCode::repere,
     .arguments = {{genreRepere, 1}, {genreExpressionVectorielle, 1}},
     .reelsCompares = {{2, 3}}},
    {.code = codeOrdonneeVecteur, .nbAntecedents = 1, .nbReels = 3, .nbExpressions = 1,
     .categorie = categorieReel, .phrase = 2147, .varianteUnite = true, .calcul = constructions::ordonneeVecteur,
     .usages = usageCherchable | usagePrototype | usageDialogue, .groupe = TgroupeCode::repere,
     .arguments = {{genreRepere, 1}, {genreExpressionVectorielle, 1}},
     .reelsCompares = {{2, 3}}},
    {.code = codeLongueurSegment, .nbAntecedents = 2, .nbReels = 1, .categorie = categorieReel,
     .phrase = 2135, .calcul = constructions::longueurSegment, .usages = usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::unite,
     .arguments = {{genreUniteLongueur}, {genreSegment, 1, 2}},
     .autresOrdres = ordresEchange12},
    {.code = codePente, .nbAntecedents = 3, .nbReels = 1, .categorie = categorieReel, .phrase = 2134,
     .calcul = constructions::pente, .usages = usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::repere,
     .arguments = {{genreRepere, 1}, {genreDroite, 2, 3}},
     .essaisRecherche = TessaisRecherche::echange23},
    {.code = codeMesureProduitScalaire, .nbReels = 5, .nbExpressions = 2, .categorie = categorieReel,
     .phrase = 2141, .calcul = constructions::produitScalaire, .usages = usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::unite,
     .arguments = {{genreUniteLongueur}, {genreExpressionVectorielle, 1}, {genreExpressionVectorielle, 2}},
     .reelsCompares = {{2, 3}, {4, 5}}},
    {.code = codeAngleVecteurs, .nbReels = 5, .nbExpressions = 2, .categorie = categorieReel, .phrase = 2139,
     .varianteUnite = true, .calcul = constructions::angleVecteurs,
     .usages = usageCherchable | usagePrototype | usageDialogue, .groupe = TgroupeCode::angle,
     .arguments = {{genreUniteAngle}, {genreExpressionVectorielle, 1}, {genreExpressionVectorielle, 2}},
     .reelsCompares = {{2, 3}, {4, 5}}},
    {.code = codeAbscissePoint, .nbAntecedents = 2, .nbReels = 1, .categorie = categorieReel, .phrase = 2145,
     .calcul = constructions::abscissePoint, .usages = usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::repere,
     .arguments = {{genreRepere, 1}, {genrePoint, 2}}},
    {.code = codeOrdonneePoint, .nbAntecedents = 2, .nbReels = 1, .categorie = categorieReel, .phrase = 2147,
     .calcul = constructions::ordonneePoint, .usages = usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::repere,
     .arguments = {{genreRepere, 1}, {genrePoint, 2}}},
};

}  // namespace vr
