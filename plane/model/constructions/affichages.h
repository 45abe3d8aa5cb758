#pragma once
// Numeric displays (their number of decimals in real 3, 0 to 6, and for some the value shown in
// real 4) and the command objects that hold values: the repetition, the table of values and the
// zoom on a point. Each computation gives 0 or the reason why the object is undefined.
#include <cstdint>

#include "plane/model/catalogue.h"
#include "plane/model/constructions/mesures.h"
#include "plane/model/figure.h"

namespace vr {

namespace constructions {

std::uint16_t affichageNombre(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t affichageMesure(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t affichageEquation(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t affichageLongueur(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t affichageAire(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t affichageAngle(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t repetition(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t tableValeurs(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t zoomSurPoint(TfigureVarenda& figure, std::uint8_t objet);

}  // namespace constructions

inline constexpr TligneCatalogue lignesAffichages[] = {
    {.code = codeRepetitionCommandes, .nbReels = 3, .nbExpressions = 2, .categorie = categorieCommande,
     .phrase = 2128, .varianteUnite = true, .calcul = constructions::repetition, .usages = usageDialogue},
    {.code = codeAffichageValeur, .nbAntecedents = 1, .nbReels = 3, .nbExpressions = 1,
     .categorie = categorieAffichage, .phrase = 2171, .calcul = constructions::affichageNombre,
     .usages = usageDessinable | usageDialogue},
    {.code = codeAffichageCoordonnees, .nbAntecedents = 2, .nbReels = 5, .nbExpressions = 1,
     .categorie = categorieAffichage, .phrase = 2172, .calcul = constructions::affichageMesure,
     .usages = usageDessinable | usageDialogue, .groupe = TgroupeCode::repere},
    {.code = codeCreationIterative, .categorie = categorieCommande, .phrase = 2116, .usages = usageDialogue},
    {.code = codeDessinEnBloc, .categorie = categorieCommande, .phrase = 2117, .usages = usageDialogue},
    {.code = codeDessinParEtapes, .categorie = categorieCommande, .phrase = 2118, .usages = usageDialogue},
    {.code = codeTrace, .categorie = categorieCommande, .phrase = 2121, .usages = usageDialogue},
    {.code = codeAffectationsDirectes, .categorie = categorieCommande, .phrase = 2122,
     .usages = usageDialogue},
    {.code = codePositionsMemorisees, .categorie = categorieCommande, .phrase = 2120,
     .usages = usageDialogue},
    {.code = codeAffectationsAleatoires, .categorie = categorieCommande, .phrase = 2119,
     .usages = usageDialogue},
    {.code = codeTraceALaDemande, .categorie = categorieCommande, .phrase = 2125, .usages = usageDialogue},
    {.code = codeSelectionPilotage, .nbAntecedents = 1, .categorie = categorieCommande, .phrase = 2126,
     .usages = usageDialogue},
    {.code = codeSortieModeTrace, .categorie = categorieCommande, .phrase = 2129, .usages = usageDialogue},
    {.code = codeAffichageLongueur, .nbAntecedents = 2, .nbReels = 4, .nbExpressions = 1,
     .categorie = categorieAffichage, .phrase = 2178, .calcul = constructions::affichageLongueur,
     .usages = usageDessinable | usageDialogue, .groupe = TgroupeCode::unite},
    {.code = codeTableauValeurs, .nbReels = 3, .nbExpressions = 3, .categorie = categorieCommande,
     .phrase = 2130, .calcul = constructions::tableValeurs, .usages = usageDialogue},
    {.code = codeAffichageEquation, .nbAntecedents = 3, .nbReels = 6, .nbExpressions = 1,
     .categorie = categorieAffichage, .phrase = 2173, .calcul = constructions::affichageEquation,
     .usages = usageDessinable | usageDialogue, .groupe = TgroupeCode::repere},
    {.code = codeAffichageEquationReduite, .nbAntecedents = 3, .nbReels = 6, .nbExpressions = 1,
     .categorie = categorieAffichage, .phrase = 2175, .calcul = constructions::affichageEquation,
     .usages = usageDessinable | usageDialogue, .groupe = TgroupeCode::repere},
    {.code = codeZoomSurPoint, .nbAntecedents = 1, .nbReels = 1, .nbExpressions = 1,
     .categorie = categorieCommande, .phrase = 2124, .calcul = constructions::zoomSurPoint,
     .usages = usageDialogue},
    {.code = codeAffichageAire, .nbAntecedents = 3, .nbReels = 4, .nbExpressions = 1,
     .categorie = categorieAffichage, .phrase = 2179, .calcul = constructions::affichageAire,
     .usages = usageDessinable | usageDialogue, .groupe = TgroupeCode::unite},
    {.code = codeAffichageAngle, .nbAntecedents = 3, .nbReels = 4, .nbExpressions = 1,
     .categorie = categorieAffichage, .phrase = 2180, .calcul = constructions::affichageAngle,
     .usages = usageDessinable | usageDialogue, .groupe = TgroupeCode::angle},
};

}  // namespace vr
