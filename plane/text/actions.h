#pragma once
// The sentences that make a living figure act. Start sentences (traces, command objects, time,
// the comment window) act while lines run one by one and wait in the start-up text while a
// whole text is read; action sentences (access and protection, renaming and assignments,
// traces, time, showing and hiding, menu options, shared values, commands, deletion) act only
// while lines run one by one.
#include <cstdint>
#include <string_view>

#include "plane/model/figure.h"
#include "plane/text/reglages.h"

namespace vr {

// What the actions ask of the parts of the model that carry them out: running command objects,
// renaming and assigning inside a backup, deleting. They fill these when the library loads;
// tests record the calls. A sentence whose hook is empty fails with 602 "Ligne non exécutable".
struct CrochetsActions {
    // Runs the command objects bound to the key; false when none is.
    bool (*executeCommandesDeTouche)(TfigureVarenda& figure, std::uint8_t touche) = nullptr;
    void (*executeObjetCommande)(TfigureVarenda& figure, int objet) = nullptr;
    // The old names, ";", the new names: 0, or the message it has shown.
    std::uint16_t (*renommeObjetAvecSauvegarde)(TfigureVarenda& figure, std::uint8_t acces,
                                                std::string_view texte) = nullptr;
    // The assignment sentences with their names and value texts as written: the result slot
    // gets 0 or a message number, which the sentence shows; with the update flag the figure is
    // redrawn.
    void (*affecteVariable)(TfigureVarenda& figure, std::string_view nom, std::string_view valeur,
                            std::uint16_t& resultat, bool miseAJour, std::uint8_t acces) = nullptr;
    void (*affectePointSurPoint)(TfigureVarenda& figure, std::string_view point, std::string_view autre,
                                 std::uint16_t& resultat, bool miseAJour, std::uint8_t acces) = nullptr;
    void (*affectePointParCoordonnees)(TfigureVarenda& figure, std::string_view point, std::string_view x,
                                       std::string_view y, std::string_view repere, std::uint16_t& resultat,
                                       bool miseAJour, std::uint8_t acces) = nullptr;
    // Deletes the objects and their dependants, with no check, undo snapshot or redraw.
    void (*supprimeEnsembleSansSauvegarde)(TfigureVarenda& figure, const TensembleObjets& objets) = nullptr;
};
extern CrochetsActions crochetsActions;

constexpr std::uint32_t commandeHistorique = 94;  // the menu command the history sentence sends

// The handler of a start or action sentence; null for the other sentences.
TgestionnairePhrase gestionnaireAction(std::uint16_t numero);

}  // namespace vr
