#pragma once
// Curves and graphs sampled into their run of curve points, as pixels of the view through their
// frame (first antecedent), with a mark where a stroke starts: a stroke breaks where the formula
// cannot be evaluated and where the curve turns too sharply within a step to be one arc (a pole,
// a jump, the branches of a hyperbola). Real 1 is the number of samples, real 2 the number of
// points stored, reals 3-4 the bounds. A hidden curve is not computed and keeps its points.
// Nothing is allocated per sample, and no more points are stored than the object's run holds.
#include <cstdint>

#include "plane/model/catalogue.h"
#include "plane/model/genresarguments.h"
#include "plane/model/figure.h"

namespace vr {

constexpr int nombreMaxPointsCourbe = 1500;

// Code 154 on a function given by a formula, 177 on a sequence (its terms as separate points).
std::uint16_t calculeGrapheFonction(TfigureVarenda& figure, int repere, int graphe, bool suite);
// Code 154 on a function defined by values: its own points within the interval, with the
// interpolated ends when it is drawn joined.
std::uint16_t calculeGrapheParValeurs(TfigureVarenda& figure, int repere, int graphe);

namespace constructions {

// The bounds and number of points from their formulas, then the sampler of the code: X(t),
// Y(t); Y = f(X) within the window's X range; rho(t); the graph of a function object; the
// terms of a sequence.
std::uint16_t courbeParametree(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t grapheFormule(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t courbePolaire(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t grapheFonction(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t grapheSuite(TfigureVarenda& figure, std::uint8_t objet);

}  // namespace constructions

inline constexpr TligneCatalogue lignesCourbes[] = {
    {.code = codeCourbeParametree, .nbAntecedents = 1, .nbReels = 6, .nbExpressions = 5,
     .categorie = categorieCourbe, .phrase = 2076, .varianteUnite = true, .calcul = constructions::courbeParametree,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue | usageDependDeLaVue,
     .groupe = TgroupeCode::repere,
     .variablesXY = true, .formuleVariables = 4, .nbLettresVariables = 1,
     .arguments = {{genreRepere, 1}, {genreLettre, 4, 5}, {genreExpressionUneVariable, 4, 5},
                   {genreExpressionUneVariable, 5, 6}, {genreIntervalle, 1, 3}, {genreExpression, 3, 1}}},
    {.code = codeGrapheFormule, .nbAntecedents = 1, .nbReels = 5, .nbExpressions = 4,
     .categorie = categorieCourbe, .phrase = 2091, .varianteUnite = true, .calcul = constructions::grapheFormule,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue | usageDependDeLaVue,
     .groupe = TgroupeCode::repere,
     .variablesXY = true,
     .arguments = {{genreRepere, 1}, {genreExpressionUneVariable, 4, 5}, {genreIntervalle, 1, 3},
                   {genreExpression, 3, 1}}},
    {.code = codeGrapheFonction, .nbAntecedents = 2, .nbReels = 4, .nbExpressions = 3,
     .categorie = categorieCourbe, .phrase = 2095, .varianteUnite = true, .calcul = constructions::grapheFonction,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue | usageDependDeLaVue,
     .groupe = TgroupeCode::repere,
     .arguments = {{genreRepere, 1}, {genreFonction, 2}, {genreIntervalle, 1, 3}, {genreExpression, 3, 1}},
     .reelsCompares = {{3}, {4}, {1}}},
    {.code = codeCourbePolaire, .nbAntecedents = 1, .nbReels = 5, .nbExpressions = 4,
     .categorie = categorieCourbe, .phrase = 2087, .varianteUnite = true, .calcul = constructions::courbePolaire,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue | usageDependDeLaVue,
     .groupe = TgroupeCode::repere,
     .formuleVariables = 4, .nbLettresVariables = 1,
     .arguments = {{genreRepere, 1}, {genreLettre, 4}, {genreExpressionUneVariable, 4, 5}, {genreIntervalle, 1, 3},
                   {genreExpression, 3, 1}}},
    {.code = codeGrapheSuite, .nbAntecedents = 2, .nbReels = 4, .nbExpressions = 2,
     .categorie = categorieCourbe, .phrase = 2089, .varianteUnite = true, .calcul = constructions::grapheSuite,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue | usageDependDeLaVue,
     .groupe = TgroupeCode::repere,
     .arguments = {{genreRepere, 1}, {genreSuite, 2}, {genreIntervalle, 1, 3}}},
};

}  // namespace vr
