#pragma once
// The command dialog's models of a space figure: what the dialog of the figure's pending command
// shows (caption, hint, fields, the top list and the trailing unit list), built from one table
// for every command, for the prototypes and for the modification of an existing object; the
// check of one field; the chosen style given to the chosen objects.
//
// The figure's fields read here: commandeDialogue (the dialog's command), motDialogue (the
// command of the dialog that opened this one: 91 while an object is being modified),
// objetDialogue (the object designated for command 91), modeleDialogue.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "base/listesdialogue.h"
#include "space/foundation/figure.h"

namespace kr {

constexpr int capaciteChampsModele = 7;

// One row of the model table.
struct TligneModele {
    std::uint16_t commande{};
    std::uint16_t inviteListe{};  // prompt of the top list, 0 none
    std::uint16_t conseil{};      // hint phrase, 0 none
    std::array<base::DescriptionChamp, capaciteChampsModele> champs{};

    int nombreChamps() const;
};

// Every row, in command order.
std::span<const TligneModele> tableModeles();
// The row of a command, null when it has no dialog of its own (prototypes, unknown commands).
const TligneModele* ligneModele(std::uint16_t commande);

// The top list a command has: '.' frame, '/' unit of length, '0' angle unit, '-' none (the
// commands that set their own while their fields are built give '-').
char marqueGroupeCommande(std::uint16_t commande);
// The command carries a unit of length as its last argument (the trailing unit list).
bool commandeAvecUniteFinale(std::uint16_t commande);

// Builds the model of figure.commandeDialogue; while an object is modified (motDialogue 91) it
// completes the model remplitDialogueDepuisObjet filled, keeping its answers.
void construitModeleDialogue(TfigureKorimble& figure);
// Frees the model; nothing when there is none.
void libereModeleDialogue(TfigureKorimble& figure);
// The model of the designated object's construction code (or of its prototype) filled with its
// present arguments; the dialog's command becomes that code (1000 + slot for a prototype).
void remplitDialogueDepuisObjet(TfigureKorimble& figure);
// The current field checked and rewritten into texteTravail; false for an empty field or a
// refused text (whose message is shown).
void verifieChampDialogue(TfigureKorimble& figure, bool& valide);
// The figure's current style given to every object of its chosen set.
void appliqueStyleASelection(TfigureKorimble& figure);

// The choice lists, items separated by ";", each item kept whole: the default frame first, then
// Rxyz and the user's frames; the default unit (or the modified object's) first, then the others.
std::string listeReperesDialogue(TfigureKorimble& figure);
std::string listeUnitesDialogue(TfigureKorimble& figure);

// For the dialog window. The objects the recall chooser (&R) offers for field k of the model:
// those its expected kind accepts, existing objects only (a name field's kind 0 takes every
// object of the figure, never a number past its count). Empty without a model.
void objetsProposesAuChamp(const TfigureKorimble& figure, int champ, TensembleObjets& ensemble);
// The model of `commande` built for the figure (outside modification).
void ouvreModeleDialogue(TfigureKorimble& figure, std::uint16_t commande);
// Each list (the top one and the trailing one) reduced to its selected, first, item: what the
// window writes back before a validation.
void retientChoixListes(TmodeleDialogue& modele);
// Validation: the lists reduced to their choice, then the command run as a creation request or
// a dialog command (executeCommandeDialogue).
bool valideModeleDialogue(TfigureKorimble& figure);

}  // namespace kr
