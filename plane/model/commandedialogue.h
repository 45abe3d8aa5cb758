#pragma once
// The command the user confirmed in the command dialog: the dialog model's fields joined into
// one argument text, the command run inside a backup of the figure, the figure as it was pushed
// as an undo snapshot on success and put back on failure, and the field to show again.
#include <cstdint>
#include <string>

#include "plane/model/figure.h"

namespace vr {

enum : std::uint16_t {
    commandeAffecteVariable = 68,
    commandeAffectePoint = 69,
    commandeAffecteCoordonnees = 70,
    commandeLimiteDessins = 89,
    commandeRenommer = 90,
    commandeModifierObjet = 91,
    commandeCreePrototype = 95,
    commandeRythmeTemps = 100,
    commandePilotage = 115,
    commandeReglagesImage = 124,
    commandeReglagesImpression = 301,
};

enum : std::uint16_t {
    erreurProtegeRappelLimite = 645,
    phraseImpressionImpossible = 632,
    phraseLargeurImpression = 633,
    phraseHauteurImpression = 634,
    phraseOui = 4405,
    phraseLargeurImage = 4407,
    phraseNonBoucle = 4414,
    phraseVectoriseeCouleur = 10007,
    phraseVectoriseeNoirEtBlanc = 10008,
};

// The argument text of the figure's dialog model, each ";" of a field turned into character 255.
std::string argumentsDuDialogue(const TmodeleDialogue& modele);

// Runs the command of the open dialog (figure.commandeDialogue) on its model; true on success.
bool executeCommandeDialogue(TfigureVarenda& figure);

// Whether the picture fits the printer's page; the shared table receives the picture's size.
bool verifieFormatImpression(TfigureVarenda& figure, const plat::Rect& image);

}  // namespace vr
