#pragma once
// The command dialog of a space figure: what it refuses before it opens, what validation asks
// of the fields first, and the names clicked objects give its current field.
#include <cstdint>
#include <vector>

#include "fenetres/fenetredialogue.h"
#include "space/foundation/figure.h"

namespace kr {

// Phrases of the dialog, served by the plane library (648 is the space's own).
enum : std::uint16_t {
    phraseImpressionImpossibleDialogue = 648,
    phrasePiloteAbsentDialogue = 11268,
    phraseModificationImpossibleDialogue = 11269,
    phraseImpressionAbandonneeDialogue = 11270,
    phraseRienDessineDialogue = 11271,
    phraseSaisieIncompleteDialogue = 11307,
    phraseAttentionDialogue = 11308,
};

// The refusal text for a piloted object whose settings are locked stops at this length.
constexpr std::size_t longueurMaxRefusParametrage = 120;

// A command the dialog cannot serve for this figure is refused with its message (true): the
// piloting settings without a piloted object, or of a locked one; printing with nothing drawn
// or no printer.
bool ouvertureDialogueRefusee(const TfigureKorimble& figure, std::uint16_t commande);

// The first field 1..count whose answer is empty, 0 when every one is filled.
int premierChampVideDialogue(const TmodeleDialogue& modele);
// Validation's first step on the figure's model: at the first empty field, "Saisie incomplète"
// is shown, that field becomes the model's current one and the answer is false.
bool champsDialogueRemplis(TfigureKorimble& figure);

// The objects of the figure's set of clicked objects in increasing number, each as a list field
// writes it (with its delimiters) or as another field does (its designation).
std::vector<fen::NomClique> nomsCliquesDialogue(const TfigureKorimble& figure, bool enListe);

// The dispatcher's hook: nothing for a figure that does not exist or a refused command.
void ouvreDialogueCommande(std::int32_t numero, std::uint16_t commande);

// At library load: the dispatcher's dialog hook.
void installeDialogueCommande();

}  // namespace kr
