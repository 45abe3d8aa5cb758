#pragma once
// The handlers the figure's events reach that are built above the event controller (dialogs,
// tool windows, mouse handling, menus, pictures, traces). Each fills its entry when it lands;
// an empty entry does nothing (and a key or command that needs it acts on nothing else).
#include <cstdint>

#include "plane/model/figure.h"
#include "platform/types.h"

namespace vr {

struct CrochetsEvenements {
    // The command dialog of command c for the figure of that number (also the print dialog 301
    // and the prototype commands 1001..1050).
    void (*ouvreDialogueCommande)(std::int32_t numero, std::uint16_t commande) = nullptr;
    // The recall chooser for a selection command: owner window, command, owner width (0: the
    // chooser is itself the tool window) and the eligibility code of the command.
    void (*afficheRappelsUtiles)(std::int32_t numero, plat::Hwnd fenetre, std::uint16_t commande,
                                 std::int32_t largeurProprietaire, std::uint16_t codeEligibilite) = nullptr;
    // The eligibility code of a selection command. Left empty, 0.
    std::uint16_t (*codeEligibiliteDeCommande)(std::uint16_t commande) = nullptr;
    // Tool windows, by figure number.
    void (*afficheFenetreStyle)(std::int32_t numero) = nullptr;
    void (*afficheFiltreMenus)(std::int32_t numero) = nullptr;
    void (*afficheRappels)(std::int32_t numero) = nullptr;
    void (*afficheCommentaire)(std::int32_t numero) = nullptr;
    void (*afficheEditeurCommentaire)(std::int32_t numero) = nullptr;
    void (*afficheFenetreValFon)(std::int32_t numero) = nullptr;
    // The figure-text editor.
    void (*afficheEditeurFigure)(std::int32_t numero) = nullptr;
    // Step review: on or off, one step more, one step less.
    void (*basculeHistorique)(TfigureVarenda& figure) = nullptr;
    void (*etapeSuivanteHistorique)(TfigureVarenda& figure) = nullptr;
    void (*etapePrecedenteHistorique)(TfigureVarenda& figure) = nullptr;
    // Which commands of the figure's menu are enabled, greyed or ticked. Left empty, the model's
    // entry of the same name is used.
    void (*metAJourEtatMenus)(TfigureVarenda& figure) = nullptr;
    // Trace on demand: the objects of the trace selection leave their mark now.
    void (*marqueObjetsTraces)(TfigureVarenda& figure) = nullptr;
    // A stuck point dragged back onto its target: the mouse goes to that pixel.
    void (*placeSouris)(TfigureVarenda& figure, plat::Point pixel) = nullptr;

    // The mouse: 512 move, 513 left down, 514 left up, 516 right down, 517 right up.
    void (*mouvementSouris)(TfigureVarenda& figure, const TmessageFigure& message) = nullptr;
    void (*pressionSourisGauche)(TfigureVarenda& figure, const TmessageFigure& message) = nullptr;
    void (*relachementSourisGauche)(TfigureVarenda& figure, const TmessageFigure& message) = nullptr;
    void (*pressionSourisDroite)(TfigureVarenda& figure, const TmessageFigure& message) = nullptr;
    void (*relachementSourisDroite)(TfigureVarenda& figure, const TmessageFigure& message) = nullptr;
};

extern CrochetsEvenements crochetsEvenements;

}  // namespace vr
