#pragma once
// The handlers a space figure's events reach that are built above the dispatcher (dialogs, tool
// windows, the mouse, the menus, the step review). Each fills its entry when it lands; an empty
// entry does nothing.
#include <cstdint>

#include "platform/types.h"
#include "space/foundation/figure.h"

namespace kr {

struct CrochetsEvenements {
    // The command dialog of a command (also the print dialog 301 and the prototypes 1001..1050).
    void (*ouvreDialogueCommande)(std::int32_t numero, std::uint16_t commande) = nullptr;
    // The recall chooser for a selection command: owner window, command, owner width (0: the
    // chooser is itself the tool window) and the eligibility code of the command.
    void (*afficheRappelsUtiles)(std::int32_t numero, plat::Hwnd fenetre, std::uint16_t commande,
                                 std::int32_t largeurProprietaire, std::uint16_t codeEligibilite) = nullptr;
    // The eligibility code of a selection command; left empty, 0.
    std::uint16_t (*codeEligibiliteDeCommande)(std::uint16_t commande) = nullptr;
    // Tool windows, by figure number.
    void (*afficheFenetreStyle)(std::int32_t numero) = nullptr;
    void (*afficheFiltreMenus)(std::int32_t numero) = nullptr;
    void (*afficheRappels)(std::int32_t numero) = nullptr;
    void (*afficheCommentaire)(std::int32_t numero) = nullptr;
    void (*afficheEditeurCommentaire)(std::int32_t numero) = nullptr;
    void (*afficheFenetreValFon)(std::int32_t numero) = nullptr;
    void (*afficheEditeurFigure)(std::int32_t numero) = nullptr;
    // Step review: on or off, one step more, one step less.
    void (*basculeHistorique)(TfigureKorimble& figure) = nullptr;
    void (*etapeSuivanteHistorique)(TfigureKorimble& figure) = nullptr;
    void (*etapePrecedenteHistorique)(TfigureKorimble& figure) = nullptr;
    // Ticks and greying of the figure's menus, and the main program told.
    void (*metAJourEtatMenus)(TfigureKorimble& figure) = nullptr;
    // The mouse: 512 move, 513 left down, 514 left up, 516 right down, 517 right up.
    void (*mouvementSouris)(TfigureKorimble& figure, const TmessageFigure& message) = nullptr;
    void (*pressionSourisGauche)(TfigureKorimble& figure, const TmessageFigure& message) = nullptr;
    void (*relachementSourisGauche)(TfigureKorimble& figure, const TmessageFigure& message) = nullptr;
    void (*pressionSourisDroite)(TfigureKorimble& figure, const TmessageFigure& message) = nullptr;
    void (*relachementSourisDroite)(TfigureKorimble& figure, const TmessageFigure& message) = nullptr;
};

CrochetsEvenements& crochetsEvenements();

}  // namespace kr
