/*
 * Declares the computations of the displays and of three commands, then ties them to object codes
 * in a catalogue table built at compile time. A row states how many antecedents, reals and
 * expressions an object has and lists its arguments, and its .calcul field points to the function
 * that computes it. Rows and functions must agree on the numbering: an expression argument gives
 * the expression first, then the real that receives its value, so {genreExpression, 1, 3} sends
 * formula 1 to real 3. Commands with nothing to compute carry a .commande kind and no .calcul.
 */
#pragma once
// Numeric displays (their number of decimals in real 3, 0 to 6, and for some the value shown in
// real 4) and the command objects that hold values: the repetition, the table of values and the
// zoom on a point. Each computation gives 0 or the reason why the object is undefined.
#include <cstdint>

#include "plane/model/catalogue.h"
#include "plane/model/commandes.h"
#include "plane/model/genresarguments.h"
#include "plane/model/constructions/mesures.h"
#include "plane/model/figure.h"

namespace vr {

namespace constructions {

// Its row has a single antecedent, the displayed value, and stops at 3 reals: the value is taken
// from the antecedent (valeurAntecedent) and has no real 4 here.
std::uint16_t affichageNombre(TfigureVarenda& figure, std::uint8_t objet);
// Serves the display of coordinates despite its name. Antecedent 1 is the frame and antecedent 2
// the point, an order the row and the function have to share.
std::uint16_t affichageMesure(TfigureVarenda& figure, std::uint8_t objet);
// Shared by two codes, the equation and the reduced equation, whose rows differ only in code and
// phrase. Antecedent 1 is the frame, and the line takes antecedents 2 and 3.
std::uint16_t affichageEquation(TfigureVarenda& figure, std::uint8_t objet);
// Antecedents 1 and 2 are the ends of the segment. The row belongs to the unit group, since the
// number shown depends on the length unit.
std::uint16_t affichageLongueur(TfigureVarenda& figure, std::uint8_t objet);
// Antecedents 1 to 3 are the vertices of the triangle. The row takes a length unit, as for a
// length, so the area follows from that same unit.
std::uint16_t affichageAire(TfigureVarenda& figure, std::uint8_t objet);
// Antecedents 1 to 3 define the angle. Its row is in the angle group and takes an angle unit in
// place of a length unit.
std::uint16_t affichageAngle(TfigureVarenda& figure, std::uint8_t objet);
// Has no antecedent: its two expressions go to reals 1 and 2. The row reserves a third real that
// no argument fills.
std::uint16_t repetition(TfigureVarenda& figure, std::uint8_t objet);
// Its three expressions go to the reals of the same number, 1 to 3, and it has no antecedent.
std::uint16_t tableValeurs(TfigureVarenda& figure, std::uint8_t objet);
// Antecedent 1 is the point, and the one expression goes to real 1, the only real the object has.
std::uint16_t zoomSurPoint(TfigureVarenda& figure, std::uint8_t objet);

}  // namespace constructions

// Display rows are drawable, send their decimals formula to real 3 and have no .commande. Command
// rows are for the dialogue only, name their TgenreCommande and end their arguments with
// genreTouche. Displays using a frame leave it out of .antecedentsNommes: coordinates have
// antecedents 1 and 2 but name only 2. Length, area and angle set neither .valeurAffichage nor
// .reelsCompares, unlike the other displays. When adding a row, keep the fields in the order
// TligneCatalogue declares them, as designated initializers require, and make .nbReels cover the
// highest real an argument targets.
inline constexpr TligneCatalogue lignesAffichages[] = {
    {.code = codeRepetitionCommandes, .nbReels = 3, .nbExpressions = 2, .categorie = categorieCommande,
     .phrase = 2128, .varianteUnite = true, .calcul = constructions::repetition, .usages = usageDialogue,
     .arguments = {{genreListeCommandes}, {genreExpression, 1, 1}, {genreExpression, 2, 2}, {genreTouche}},
     .commande = TgenreCommande::repetition},
    {.code = codeAffichageValeur, .nbAntecedents = 1, .nbReels = 3, .nbExpressions = 1,
     .categorie = categorieAffichage, .phrase = 2171, .calcul = constructions::affichageNombre,
     .usages = usageDessinable | usageDialogue,
     .arguments = {{genreReel, 1}, {genreExpression, 1, 3}},
     .antecedentsNommes = {1}, .valeurAffichage = TvaleurAffichage::valeurAntecedent,
     .reelsCompares = {{3}}},
    {.code = codeAffichageCoordonnees, .nbAntecedents = 2, .nbReels = 5, .nbExpressions = 1,
     .categorie = categorieAffichage, .phrase = 2172, .calcul = constructions::affichageMesure,
     .usages = usageDessinable | usageDialogue, .groupe = TgroupeCode::repere,
     .arguments = {{genreRepere, 1}, {genrePoint, 2}, {genreExpression, 1, 3}},
     .antecedentsNommes = {2}, .valeurAffichage = TvaleurAffichage::coordonnees,
     .reelsCompares = {{3}}},
    {.code = codeCreationIterative, .categorie = categorieCommande, .phrase = 2116, .usages = usageDialogue,
     .arguments = {{genreListe}, {genreListeAjoutee}, {genreListeAjoutee}, {genreTouche}},
     .commande = TgenreCommande::iteration},
    {.code = codeDessinEnBloc, .categorie = categorieCommande, .phrase = 2117, .usages = usageDialogue,
     .arguments = {{genreListeDessinables}, {genreTouche}},
     .commande = TgenreCommande::dessinEnBloc},
    {.code = codeDessinParEtapes, .categorie = categorieCommande, .phrase = 2118, .usages = usageDialogue,
     .arguments = {{genreListeDessinables}, {genreTouche}},
     .commande = TgenreCommande::dessinParEtapes},
    {.code = codeTrace, .categorie = categorieCommande, .phrase = 2121, .usages = usageDialogue,
     .arguments = {{genreListeTracables}, {genreTouche}},
     .commande = TgenreCommande::trace},
    {.code = codeAffectationsDirectes, .categorie = categorieCommande, .phrase = 2122,
     .usages = usageDialogue,
     .arguments = {{genreListeLibres}, {itemValeursAffectees}, {genreTouche}},
     .commande = TgenreCommande::affectationsDirectes},
    {.code = codePositionsMemorisees, .categorie = categorieCommande, .phrase = 2120,
     .usages = usageDialogue,
     .arguments = {{genreListe}, {genreTouche}},
     .commande = TgenreCommande::positionsMemorisees},
    {.code = codeAffectationsAleatoires, .categorie = categorieCommande, .phrase = 2119,
     .usages = usageDialogue,
     .arguments = {{genreListeLibres}, {genreTouche}},
     .commande = TgenreCommande::affectationsAleatoires},
    {.code = codeTraceALaDemande, .categorie = categorieCommande, .phrase = 2125, .usages = usageDialogue,
     .arguments = {{genreListeTracables}, {genreTouche}},
     .commande = TgenreCommande::traceALaDemande},
    {.code = codeSelectionPilotage, .nbAntecedents = 1, .categorie = categorieCommande, .phrase = 2126,
     .usages = usageDialogue,
     .arguments = {{genreObjetLibre, 1}, {genreTouche}},
     .commande = TgenreCommande::selectionPilotage},
    {.code = codeSortieModeTrace, .categorie = categorieCommande, .phrase = 2129, .usages = usageDialogue,
     .arguments = {{genreTouche}},
     .commande = TgenreCommande::sortieModeTrace},
    {.code = codeAffichageLongueur, .nbAntecedents = 2, .nbReels = 4, .nbExpressions = 1,
     .categorie = categorieAffichage, .phrase = 2178, .calcul = constructions::affichageLongueur,
     .usages = usageDessinable | usageDialogue, .groupe = TgroupeCode::unite,
     .arguments = {{genreUniteLongueur}, {genreSegment, 1, 2}, {genreExpression, 1, 3}},
     .antecedentsNommes = {1, 2}},
    {.code = codeTableauValeurs, .nbReels = 3, .nbExpressions = 3, .categorie = categorieCommande,
     .phrase = 2130, .calcul = constructions::tableValeurs, .usages = usageDialogue,
     .arguments = {{itemTableauValeurs}, {genreExpression, 1, 1}, {genreExpression, 2, 2}, {genreExpression, 3, 3},
                   {genreTouche}},
     .commande = TgenreCommande::tableauValeurs},
    {.code = codeAffichageEquation, .nbAntecedents = 3, .nbReels = 6, .nbExpressions = 1,
     .categorie = categorieAffichage, .phrase = 2173, .calcul = constructions::affichageEquation,
     .usages = usageDessinable | usageDialogue, .groupe = TgroupeCode::repere,
     .arguments = {{genreRepere, 1}, {genreDroite, 2, 3}, {genreExpression, 1, 3}},
     .antecedentsNommes = {2, 3}, .valeurAffichage = TvaleurAffichage::equation,
     .reelsCompares = {{3}}},
    {.code = codeAffichageEquationReduite, .nbAntecedents = 3, .nbReels = 6, .nbExpressions = 1,
     .categorie = categorieAffichage, .phrase = 2175, .calcul = constructions::affichageEquation,
     .usages = usageDessinable | usageDialogue, .groupe = TgroupeCode::repere,
     .arguments = {{genreRepere, 1}, {genreDroite, 2, 3}, {genreExpression, 1, 3}},
     .antecedentsNommes = {2, 3}, .valeurAffichage = TvaleurAffichage::equation,
     .reelsCompares = {{3}}},
    {.code = codeZoomSurPoint, .nbAntecedents = 1, .nbReels = 1, .nbExpressions = 1,
     .categorie = categorieCommande, .phrase = 2124, .calcul = constructions::zoomSurPoint,
     .usages = usageDialogue,
     .arguments = {{genrePoint, 1}, {genreExpression, 1, 1}, {genreTouche}},
     .commande = TgenreCommande::zoomSurPoint},
    {.code = codeAffichageAire, .nbAntecedents = 3, .nbReels = 4, .nbExpressions = 1,
     .categorie = categorieAffichage, .phrase = 2179, .calcul = constructions::affichageAire,
     .usages = usageDessinable | usageDialogue, .groupe = TgroupeCode::unite,
     .arguments = {{genreUniteLongueur}, {genreTriangle, 1, 2, 3}, {genreExpression, 1, 3}},
     .antecedentsNommes = {1, 2, 3}},
    {.code = codeAffichageAngle, .nbAntecedents = 3, .nbReels = 4, .nbExpressions = 1,
     .categorie = categorieAffichage, .phrase = 2180, .calcul = constructions::affichageAngle,
     .usages = usageDessinable | usageDialogue, .groupe = TgroupeCode::angle,
     .arguments = {{genreUniteAngle}, {genreAngle, 1, 2, 3}, {genreExpression, 1, 3}},
     .antecedentsNommes = {1, 2, 3}},
};

}  // namespace vr
