#pragma once
// Numbers, vectors, units of length, frames, sequences and functions given by formulas. A free
// number in an interval keeps its value in real 1, its bounds in reals 2-3 as written and the
// parameter t the user drags in real 4; a frame its origin, i and j in reals 1-6, the extent of
// the visible window in its coordinates in reals 7-10 and its graduations in 11-12. Each
// computation gives 0 or the reason why the object is undefined; the reals written before stay.
#include <cstdint>

#include "plane/model/catalogue.h"
#include "plane/model/figure.h"

namespace vr {

namespace constructions {

std::uint16_t entierLibre(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t reelLibre(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t calculAlgebrique(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t vecteurExpression(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t vecteurCoordonnees(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t uniteLongueur(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t repereParVecteurs(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t suiteNonRecurrente(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t suiteRecurrente(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t premierTermeNul(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t fonctionFormule(TfigureVarenda& figure, std::uint8_t objet);

}  // namespace constructions

inline constexpr TligneCatalogue lignesNombres[] = {
    {.code = codeEntierDansIntervalle, .nbReels = 5, .nbExpressions = 3, .categorie = categorieReel,
     .phrase = 2158, .varianteUnite = true, .calcul = constructions::entierLibre,
     .usages = usageCherchable | usagePrototype | usageDialogue, .libre = TgenreLibre::entierDansIntervalle},
    {.code = codeReelDansIntervalle, .nbReels = 5, .nbExpressions = 3, .categorie = categorieReel,
     .phrase = 2160, .varianteUnite = true, .calcul = constructions::reelLibre,
     .usages = usageCherchable | usagePrototype | usageDialogue, .libre = TgenreLibre::reelDansIntervalle},
    {.code = codeCalculAlgebrique, .nbReels = 1, .nbExpressions = 1, .categorie = categorieReel,
     .phrase = 2185, .varianteUnite = true, .calcul = constructions::calculAlgebrique,
     .usages = usageCherchable | usagePrototype | usageDialogue},
    {.code = codeFonctionUneVariable, .nbReels = 1, .nbExpressions = 1, .categorie = categorieFonction,
     .phrase = 2156, .varianteUnite = true, .calcul = constructions::fonctionFormule,
     .usages = usageCherchable | usagePrototype | usageDialogue,
     .formuleVariables = 1, .nbLettresVariables = 1},
    {.code = codeRepere, .nbAntecedents = 1, .nbReels = 12, .nbExpressions = 4, .categorie = categorieRepere,
     .phrase = 2133, .varianteUnite = true, .calcul = constructions::repereParVecteurs,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue | usageDependDeLaVue},
    {.code = codeUniteLongueur, .nbReels = 3, .nbExpressions = 1, .categorie = categorieUniteLongueur,
     .phrase = 2168, .varianteUnite = true, .calcul = constructions::uniteLongueur,
     .usages = usageCherchable | usagePrototype | usageDialogue},
    {.code = codeExpressionVectorielle, .nbReels = 2, .nbExpressions = 1, .categorie = categorieVecteur,
     .phrase = 2185, .varianteUnite = true, .calcul = constructions::vecteurExpression,
     .usages = usageCherchable | usagePrototype | usageDialogue},
    {.code = codeVecteurCoordonnees, .nbAntecedents = 1, .nbReels = 4, .nbExpressions = 2,
     .categorie = categorieVecteur, .phrase = 2170, .varianteUnite = true,
     .calcul = constructions::vecteurCoordonnees, .usages = usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::repere},
    {.code = codeVariableReelleLibre, .nbReels = 2, .nbExpressions = 1, .categorie = categorieReel,
     .phrase = 2177, .usages = usageCherchable | usagePrototype | usageDialogue, .libre = TgenreLibre::reel},
    {.code = codeVariableEntiereLibre, .nbReels = 2, .nbExpressions = 1, .categorie = categorieReel,
     .phrase = 2176, .usages = usageCherchable | usagePrototype | usageDialogue,
     .libre = TgenreLibre::entier},
    {.code = codeSuite, .nbReels = 2, .nbExpressions = 2, .categorie = categorieSuite, .phrase = 2166,
     .varianteUnite = true, .calcul = constructions::suiteNonRecurrente,
     .usages = usageCherchable | usagePrototype | usageDialogue},
    {.code = codeSuiteRecurrenteOrdreUn, .nbReels = 6, .nbExpressions = 3, .categorie = categorieSuite,
     .phrase = 2164, .varianteUnite = true, .calcul = constructions::suiteRecurrente,
     .usages = usageCherchable | usagePrototype | usageDialogue},
    {.code = codeSuiteRecurrenteOrdreDeux, .nbReels = 8, .nbExpressions = 4, .categorie = categorieSuite,
     .phrase = 2162, .varianteUnite = true, .calcul = constructions::suiteRecurrente,
     .usages = usageCherchable | usagePrototype | usageDialogue},
    {.code = codeAffichageTexte, .nbReels = 2, .categorie = categorieAffichage, .phrase = 2000,
     .usages = usageDessinable | usageDialogue},
    {.code = codeFonctionParValeurs, .categorie = categorieFonction, .phrase = 2182,
     .usages = usagePrototype},
    {.code = codeIndicePremierTermeNul, .nbAntecedents = 1, .nbReels = 1, .categorie = categorieReel,
     .phrase = 2183, .calcul = constructions::premierTermeNul, .usages = usagePrototype | usageDialogue},
    {.code = codeFonctionDeuxVariables, .nbReels = 1, .nbExpressions = 1, .categorie = categorieFonction2,
     .phrase = 2154, .varianteUnite = true, .calcul = constructions::fonctionFormule,
     .usages = usagePrototype | usageDialogue,
     .formuleVariables = 1, .nbLettresVariables = 2},
    {.code = codeFonctionTroisVariables, .nbReels = 1, .nbExpressions = 1, .categorie = categorieFonction3,
     .phrase = 2152, .varianteUnite = true, .calcul = constructions::fonctionFormule,
     .usages = usagePrototype | usageDialogue,
     .formuleVariables = 1, .nbLettresVariables = 3},
    {.code = codeVariableLocale, .nbReels = 1, .categorie = categorieReel, .phrase = 2181},
};

}  // namespace vr
