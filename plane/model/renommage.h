#pragma once
// Commands that change existing objects without creating any: renaming, the assignments of free
// objects (sentences and command dialog) and the limiting of drawings to a box frame. The
// access byte goes to the name lookups and to the evaluation of formulas: 4 from the command
// dialog, the sentence's origin from a figure text.
#include <cstdint>
#include <string_view>

#include "plane/model/figure.h"

namespace vr {

enum : std::uint16_t {
    erreurListesDeLongueursDifferentes = 586,  // "Les 2 listes doivent avoir le même nombre d'éléments."
    erreurObjetPasLibre = 588,                 // "L'objet #1 n'est pas libre."
    erreurObjetPasModifiable = 590,            // "L'objet #1 n'est pas modifiable."
    erreurPilotageObjetInterdit = 605,         // "Le pilotage de l'objet libre #1 est interdit."
    erreurLimiteAffichage = 641,               // "Les dessins des affichages ne peuvent être limités"
};

// Reasons the host of an embedded figure is given for the dialog's assignments.
constexpr int raisonAffectationVariable = 6;
constexpr int raisonAffectationPoint = 7;
constexpr int raisonAffectationCoordonnees = 8;

// The old names, ";", the new names separated by blanks. Gives 0, or the message it has shown
// (the dialog model's faulty field noted). The predefined objects keep their names (590).
std::uint16_t renommeObjets(TfigureVarenda& figure, std::uint8_t acces, std::string_view texte);
// The same inside a backup: a failure leaves the figure as it was.
std::uint16_t renommeObjetAvecSauvegarde(TfigureVarenda& figure, std::uint8_t acces, std::string_view texte);

// The assignment sentences: nothing is changed before the last step, and nothing is shown; each
// step runs only while the result slot is below 516. With the update flag the dependants are
// redrawn.
void affecteVariable(TfigureVarenda& figure, std::string_view nom, std::string_view valeur, std::uint16_t& resultat,
                     bool miseAJour, std::uint8_t acces);
void affectePointSurPoint(TfigureVarenda& figure, std::string_view point, std::string_view autre,
                          std::uint16_t& resultat, bool miseAJour, std::uint8_t acces);
// The point goes to the place of coordinates (x, y) in the frame.
void affectePointParCoordonnees(TfigureVarenda& figure, std::string_view point, std::string_view x,
                                std::string_view y, std::string_view repere, std::uint16_t& resultat,
                                bool miseAJour, std::uint8_t acces);

// Commands 68, 69 and 70 of the open dialog from its ";"-separated fields; on failure the
// message is shown and the model's faulty field is the one being read.
bool affecteDepuisDialogue(TfigureVarenda& figure, std::string_view arguments, std::uint8_t acces);
// #1 the field's text, the message shown, the model's faulty field noted.
void signaleErreurAffectation(TfigureVarenda& figure, std::string_view texteChamp, int champ, std::uint16_t erreur);

// Command 89: a box frame, ";", a list of drawable objects that are no displays; each listed
// object's drawing is limited to the frame. False after the message.
bool limiteDessinsACadre(TfigureVarenda& figure, std::string_view arguments);

}  // namespace vr
