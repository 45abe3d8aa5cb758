/*
 * Declares the computations of objects defined by formulas and ties them to construction codes in
 * a constexpr table. A row gives the counts of antecedents, reals and expressions, the arguments
 * and, where there is one, the function to run, which works on the reals of the object whose
 * number it receives. The expression and real numbers in a row must agree with those its function
 * uses: the frame's {genreExpression, 3, 11} matches its third formula, whose value goes to real
 * 11.
 */
#pragma once
// Numbers, vectors, units of length, frames, sequences and functions given by formulas. A free
// number in an interval keeps its value in real 1, its bounds in reals 2-3 as written and the
// parameter t the user drags in real 4; a frame its origin, i and j in reals 1-6, the extent of
// the visible window in its coordinates in reals 7-10 and its graduations in 11-12. Each
// computation gives 0 or the reason why the object is undefined; the reals written before stay.
#include <cstdint>

#include "base/fonctionsformules.h"
#include "plane/model/catalogue.h"
#include "plane/model/genresarguments.h"
#include "plane/model/figure.h"

namespace vr {

namespace constructions {

// Takes p + t (q - p), rounds it to an integer inside the bounds, then rewrites t to match: from 1
// to 6 with t = 0.5, 3.5 becomes 4 and t becomes 0.6. Bounds beyond 1e9 in size, a value beyond
// 30000 in size or an interval without an integer give a reason.
std::uint16_t entierLibre(TfigureVarenda& figure, std::uint8_t objet);
// Uses the same position rule without rounding, so a known t is kept. The bounds may come in
// either order: 5 and 1 with t = 0.25 give 4.
std::uint16_t reelLibre(TfigureVarenda& figure, std::uint8_t objet);
// Evaluating the formula is what puts the value into real 1; a failed evaluation gives the reason.
std::uint16_t calculAlgebrique(TfigureVarenda& figure, std::uint8_t objet);
// Leaves X and Y in reals 1 and 2; a predefined object returns 0 at once, without its formula
// being evaluated.
std::uint16_t vecteurExpression(TfigureVarenda& figure, std::uint8_t objet);
// Combines the coordinates in reals 3 and 4 with the frame's i and j into reals 1 and 2; the
// origin plays no part. With i = (2, 0) and j = (0, 1), the coordinates (3, 4) give (6, 4).
std::uint16_t vecteurCoordonnees(TfigureVarenda& figure, std::uint8_t objet);
// The norm of the vector in reals 2 and 3 goes into real 1, even when it is then refused as too
// small: (3, 4) gives a unit of 5.
std::uint16_t uniteLongueur(TfigureVarenda& figure, std::uint8_t objet);
// Refuses parallel or nearly parallel vectors before it copies the origin from antecedent 1; the
// window's extent is computed last.
std::uint16_t repereParVecteurs(TfigureVarenda& figure, std::uint8_t objet);
// Stops before any term is computed when the start index is not a whole number from 0 to 30000.
std::uint16_t suiteNonRecurrente(TfigureVarenda& figure, std::uint8_t objet);
// Serves orders 1 and 2, told apart by the construction code. Each successful call resets the
// running state to the first terms: real 4 the current index, real 5 its term and, at order 2,
// real 8 the term before.
std::uint16_t suiteRecurrente(TfigureVarenda& figure, std::uint8_t objet);
// Searches the sequence in antecedent 1; when the search fails, real 1 keeps its former value.
std::uint16_t premierTermeNul(TfigureVarenda& figure, std::uint8_t objet);
// Serves functions of one, two and three variables, and gives 0 once calculeFonctionFormule has
// run.
std::uint16_t fonctionFormule(TfigureVarenda& figure, std::uint8_t objet);

}  // namespace constructions

// The reals in .reelsCompares come from formulas, a vector's two grouped together: a frame lists 3
// to 6, 11 and 12, but not its origin or the window's extent, which are derived. .nbReels has to
// cover the highest real a computation writes, 8 for a sequence of order 2. Some rows, such as
// codeVariableReelleLibre, have no .calcul, so it must be tested before a call.
inline constexpr TligneCatalogue lignesNombres[] = {
    {.code = codeEntierDansIntervalle, .nbReels = 5, .nbExpressions = 3, .categorie = categorieReel,
     .phrase = 2158, .varianteUnite = true, .calcul = constructions::entierLibre,
     .usages = usageCherchable | usagePrototype | usageDialogue, .libre = TgenreLibre::entierDansIntervalle,
     .arguments = {{genreIntervalle, 1, 2}, {itemPas, 3, 5, pasUn}},
     .reelsCompares = {{2}, {3}, {5}}},
    {.code = codeReelDansIntervalle, .nbReels = 5, .nbExpressions = 3, .categorie = categorieReel,
     .phrase = 2160, .varianteUnite = true, .calcul = constructions::reelLibre,
     .usages = usageCherchable | usagePrototype | usageDialogue, .libre = TgenreLibre::reelDansIntervalle,
     .arguments = {{genreIntervalle, 1, 2}, {itemPas, 3, 5, pasDixieme}},
     .reelsCompares = {{2}, {3}, {5}}},
    {.code = codeCalculAlgebrique, .nbReels = 1, .nbExpressions = 1, .categorie = categorieReel,
     .phrase = 2185, .varianteUnite = true, .calcul = constructions::calculAlgebrique,
     .usages = usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreExpression, 1, 1}},
     .reelsCompares = {{1}}},
    {.code = codeFonctionUneVariable, .nbReels = 1, .nbExpressions = 1, .categorie = categorieFonction,
     .phrase = 2156, .varianteUnite = true, .calcul = constructions::fonctionFormule,
     .usages = usageCherchable | usagePrototype | usageDialogue,
     .formuleVariables = 1, .nbLettresVariables = 1,
     .arguments = {{genreLettre, 1}, {genreExpressionUneVariable, 1, 1}},
     .genreFonction = base::fonctionFormule},
    {.code = codeRepere, .nbAntecedents = 1, .nbReels = 12, .nbExpressions = 4, .categorie = categorieRepere,
     .phrase = 2133, .varianteUnite = true, .calcul = constructions::repereParVecteurs,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue | usageDependDeLaVue,
     .arguments = {{genrePoint, 1}, {genreExpressionVectorielle, 1}, {genreExpressionVectorielle, 2},
                   {genreExpression, 3, 11}, {genreExpression, 4, 12}},
     .reelsCompares = {{3, 4}, {5, 6}, {11}, {12}}},
    {.code = codeUniteLongueur, .nbReels = 3, .nbExpressions = 1, .categorie = categorieUniteLongueur,
     .phrase = 2168, .varianteUnite = true, .calcul = constructions::uniteLongueur,
     .usages = usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreExpressionVectorielle, 1}},
     .reelsCompares = {{2, 3}}},
    {.code = codeExpressionVectorielle, .nbReels = 2, .nbExpressions = 1, .categorie = categorieVecteur,
     .phrase = 2185, .varianteUnite = true, .calcul = constructions::vecteurExpression,
     .usages = usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreExpressionVectorielle, 1}},
     .reelsCompares = {{1, 2}}},
    {.code = codeVecteurCoordonnees, .nbAntecedents = 1, .nbReels = 4, .nbExpressions = 2,
     .categorie = categorieVecteur, .phrase = 2170, .varianteUnite = true,
     .calcul = constructions::vecteurCoordonnees, .usages = usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::repere,
     .arguments = {{genreRepere, 1}, {genreExpression, 1, 3}, {genreExpression, 2, 4}},
     .reelsCompares = {{3}, {4}}},
    {.code = codeVariableReelleLibre, .nbReels = 2, .nbExpressions = 1, .categorie = categorieReel,
     .phrase = 2177, .usages = usageCherchable | usagePrototype | usageDialogue, .libre = TgenreLibre::reel,
     .arguments = {{itemPas, 1, 2, pasDixieme}},
     .reelsCompares = {{2}}},
    {.code = codeVariableEntiereLibre, .nbReels = 2, .nbExpressions = 1, .categorie = categorieReel,
     .phrase = 2176, .usages = usageCherchable | usagePrototype | usageDialogue,
     .libre = TgenreLibre::entier,
     .arguments = {{itemPas, 1, 2, pasUn}},
     .reelsCompares = {{2}}},
    {.code = codeSuite, .nbReels = 2, .nbExpressions = 2, .categorie = categorieSuite, .phrase = 2166,
     .varianteUnite = true, .calcul = constructions::suiteNonRecurrente,
     .usages = usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreExpression, 1, 1}, {itemDefinitionSuite}},
     .genreFonction = base::fonctionSuite,
     .reelsCompares = {{1}, {2}}},
    {.code = codeSuiteRecurrenteOrdreUn, .nbReels = 6, .nbExpressions = 3, .categorie = categorieSuite,
     .phrase = 2164, .varianteUnite = true, .calcul = constructions::suiteRecurrente,
     .usages = usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreExpression, 1, 1}, {genreExpression, 3, 6}, {itemDefinitionSuite}},
     .genreFonction = base::fonctionSuiteRecurrente,
     .reelsCompares = {{1}, {2}, {6}}},
    {.code = codeSuiteRecurrenteOrdreDeux, .nbReels = 8, .nbExpressions = 4, .categorie = categorieSuite,
     .phrase = 2162, .varianteUnite = true, .calcul = constructions::suiteRecurrente,
     .usages = usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreExpression, 1, 1}, {genreExpression, 3, 6}, {genreExpression, 4, 7}, {itemDefinitionSuite}},
     .genreFonction = base::fonctionSuiteRecurrente,
     .reelsCompares = {{1}, {2}, {6}, {7}}},
    {.code = codeAffichageTexte, .nbReels = 2, .categorie = categorieAffichage, .phrase = 2000,
     .usages = usageDessinable | usageDialogue,
     .arguments = {{genreTexte}}},
    {.code = codeFonctionParValeurs, .categorie = categorieFonction, .phrase = 2182,
     .usages = usagePrototype,
     .arguments = {{genreInterpolation}},
     .genreFonction = base::fonctionParValeurs},
    {.code = codeIndicePremierTermeNul, .nbAntecedents = 1, .nbReels = 1, .categorie = categorieReel,
     .phrase = 2183, .calcul = constructions::premierTermeNul, .usages = usagePrototype | usageDialogue,
     .arguments = {{genreSuite, 1}}},
    {.code = codeFonctionDeuxVariables, .nbReels = 1, .nbExpressions = 1, .categorie = categorieFonction2,
     .phrase = 2154, .varianteUnite = true, .calcul = constructions::fonctionFormule,
     .usages = usagePrototype | usageDialogue,
     .formuleVariables = 1, .nbLettresVariables = 2,
     .arguments = {{genreLettre, 1}, {genreDeuxiemeLettre, 1}, {genreExpressionDeuxVariables, 1, 1}},
     .genreFonction = base::fonctionFormule},
    {.code = codeFonctionTroisVariables, .nbReels = 1, .nbExpressions = 1, .categorie = categorieFonction3,
     .phrase = 2152, .varianteUnite = true, .calcul = constructions::fonctionFormule,
     .usages = usagePrototype | usageDialogue,
     .formuleVariables = 1, .nbLettresVariables = 3,
     .arguments = {{genreLettre, 1}, {genreDeuxiemeLettre, 1}, {genreTroisiemeLettre, 1},
                   {genreExpressionTroisVariables, 1, 1}},
     .genreFonction = base::fonctionFormule},
    {.code = codeVariableLocale, .nbReels = 1, .categorie = categorieReel, .phrase = 2181},
};

}  // namespace vr
