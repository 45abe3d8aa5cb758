#pragma once
// What the figure-text sentences ask of the figure's windows: menu commands posted to them, the
// time object's timer, the comment window, the menu tree. The interface fills these when the
// library loads; an empty hook does nothing. Tests record the calls.
#include <cstdint>
#include <string_view>

#include "space/foundation/figure.h"

namespace kr {

struct CrochetsInterface {
    // WM_COMMAND posted to the figure's drawing window.
    void (*envoieCommande)(TfigureKorimble& f, std::uint32_t commande) = nullptr;
    // Timer 271 started with the figure's period on its drawing window.
    void (*demarreMinuterieTemps)(TfigureKorimble& f) = nullptr;
    void (*arreteMinuterieTemps)(TfigureKorimble& f) = nullptr;
    void (*afficheCommentaire)(std::int32_t numeroFigure) = nullptr;
    // The commands of a menu position ("2-1-11") allowed again; false for no such position.
    bool (*autoriseMenu)(TfigureKorimble& f, std::string_view position) = nullptr;
};
inline CrochetsInterface crochetsInterface;

}  // namespace kr
