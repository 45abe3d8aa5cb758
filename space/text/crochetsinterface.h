#pragma once
// What the sentences of a figure text ask of the windows and menus: posted commands, timers,
// the comment window and the menu tree. The window layer fills these when it loads; tests
// record the calls. An empty entry does nothing (the menu entries then refuse with 627).
#include <cstdint>
#include <string_view>

#include "space/foundation/figure.h"

namespace kr {

struct CrochetsInterface {
    // Posts a menu command (WM_COMMAND) to the figure's drawing window.
    void (*posteCommande)(TfigureKorimble& figure, std::uint16_t commande) = nullptr;
    // Takes the commands of a menu position ("2-1-11") out of the allowed set; 627 when the
    // position names no entry, the set then unchanged.
    void (*interditMenu)(std::string_view position, TensembleObjets& permises, std::uint16_t& erreur) = nullptr;
    // Puts them back into the allowed set, with the same answer.
    void (*autoriseMenu)(std::string_view position, TensembleObjets& permises, std::uint16_t& erreur) = nullptr;
    // Timer 271 started with the figure's period on its drawing window, or stopped.
    void (*demarreMinuterieTemps)(TfigureKorimble& figure) = nullptr;
    void (*arreteMinuterieTemps)(TfigureKorimble& figure) = nullptr;
    // The comment window of the figure opened.
    void (*afficheCommentaire)(std::int32_t numeroFigure) = nullptr;
    // The object piloted from the keyboard once the mouse gesture under way in the figure ends
    // (a grabbed point is piloted only until the release): what its text writes meanwhile, so
    // that a read or a save during a held press is what the release leaves. Left empty, or no
    // gesture, the piloted one.
    std::uint8_t (*objetPiloteApresGeste)(const TfigureKorimble& figure) = nullptr;
};
CrochetsInterface& crochetsInterface();

}  // namespace kr
