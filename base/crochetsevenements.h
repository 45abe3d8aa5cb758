#pragma once
// The handlers a figure's events reach that are built above a library's dispatcher (dialogs,
// tool windows, the mouse, the menus, the step review), over that library's figure and message
// record. Each fills its entry when it lands; an empty entry does nothing.
#include <cstdint>

#include "platform/types.h"

namespace base {

template <class Figure, class Message>
struct CrochetsEvenementsFigure {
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
    // The figure-text editor.
    void (*afficheEditeurFigure)(std::int32_t numero) = nullptr;
    // Step review: on or off, one step more, one step less.
    void (*basculeHistorique)(Figure& figure) = nullptr;
    void (*etapeSuivanteHistorique)(Figure& figure) = nullptr;
    void (*etapePrecedenteHistorique)(Figure& figure) = nullptr;
    // Ticks and greying of the figure's menus, and the main program told.
    void (*metAJourEtatMenus)(Figure& figure) = nullptr;

    // The mouse: 512 move, 513 left down, 514 left up, 516 right down, 517 right up.
    using Souris = void (*)(Figure& figure, const Message& message);
    Souris mouvementSouris = nullptr;
    Souris pressionSourisGauche = nullptr;
    Souris relachementSourisGauche = nullptr;
    Souris pressionSourisDroite = nullptr;
    Souris relachementSourisDroite = nullptr;

    // The handler of a mouse message, none for another message or an empty entry.
    Souris souris(std::int32_t message) const {
        switch (message) {
        case plat::WM_MOUSEMOVE: return mouvementSouris;
        case plat::WM_LBUTTONDOWN: return pressionSourisGauche;
        case plat::WM_LBUTTONUP: return relachementSourisGauche;
        case plat::WM_RBUTTONDOWN: return pressionSourisDroite;
        case plat::WM_RBUTTONUP: return relachementSourisDroite;
        default: return nullptr;
        }
    }
};

// A hook called when filled.
template <class... A>
void appelleCrochet(void (*crochet)(A...), A... args) {
    if (crochet) crochet(args...);
}

}  // namespace base
