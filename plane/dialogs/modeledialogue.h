#pragma once
// The command dialog's model: what the dialog of the figure's pending command shows (title, hint,
// fields, choice lists), built for each command, for the prototypes and for the redefinition of
// an object; the check of one field for the expression window; the style chosen in the Styles
// window applied to the figure's selection.
#include <string>

#include "plane/model/figure.h"

namespace vr {

// Builds the model of figure.commandeDialogue (kept, texts included, during a redefinition).
void construitModeleDialogue(TfigureVarenda& figure);
// Frees the model; nothing when there is none.
void libereModeleDialogue(TfigureVarenda& figure);
// Second step of command 91: the model of the chosen object's own command, filled with its
// present arguments; the figure's pending command becomes that command.
void remplitDialogueDepuisObjet(TfigureVarenda& figure);
// The current field checked for the expression window; on success texteTravail holds its
// normalised math text.
void verifieChampDialogue(TfigureVarenda& figure, bool& accepte);
// The Styles window's chosen style given to the objects of the figure's selection.
void appliqueStyleASelection(TfigureVarenda& figure);

// The choice lists, items separated by ";": the dialog frame first, then Roxy and the other
// frames; the dialog unit (or, during a redefinition, the object's unit) first, then the other
// units. An item that would pass 255 characters is left out whole.
std::string listeReperesDialogue(TfigureVarenda& figure);
std::string listeUnitesDialogue(TfigureVarenda& figure);

}  // namespace vr
