/*
 * Opens and closes figure windows inside a host's window, and handles the host's resizes and
 * presses for them. Figure numbers start at 1 and index the table at number - 1; the slot is
 * filled before the figure is built and emptied before the window is freed. The heartbeat timer
 * starts once opening has succeeded and stops first on closing.
 */
#include "fenetres/hotefigure.h"

#include <algorithm>
#include <cstring>

#include "base/messages.h"
#include "platform/timer.h"

namespace fen {

std::int16_t ouvreFigureHote(TtableFenetresFigures& table, std::int32_t numero, plat::Hwnd hote,
                             const TcrochetsFenetre& crochets, const std::function<bool(TFenetreFigure&)>& remplit,
                             void (*abandonne)(std::int32_t numero)) {
    auto* v = new TFenetreFigure(numero, hote, crochets);
    // Filled before remplit runs, so the window can already be found by its number while the
    // figure is made.
    table[static_cast<std::size_t>(numero - 1)] = v;
    v->basculement = true;
    if (!remplit(*v)) {
        table[static_cast<std::size_t>(numero - 1)] = nullptr;
        if (abandonne) abandonne(numero);
        TFenetreFigure::libere(v);
        return 0;
    }
    plat::setTimer(v->handle(), minuterieBattement, periodeBattement);
    return static_cast<std::int16_t>(numero);
}

void fermeFigureHote(TtableFenetresFigures& table, std::int16_t numero, void (*detruit)(std::int32_t numero)) {
    if (numero == 0) return;
    TFenetreFigure* v = fenetreDe(table, numero);
    if (!v) {
        base::afficheNombre("Erreur: figure d\xE9j\xE0 d\xE9truite", numero);
        return;
    }
    plat::killTimer(v->handle(), minuterieBattement);
    // The slot still holds the window during this call, so detruit can reach it.
    detruit(numero);
    table[static_cast<std::size_t>(numero - 1)] = nullptr;
    TFenetreFigure::libere(v);
}

bool suitTailleHote(TFenetreFigure& fenetre) {
    if (plat::isWindowVisible(fenetre.handle())) {
        desactiveLaFigure(fenetre);
        activeLaFigure(fenetre);
        return false;
    }
    fenetre.lisRectangleHote();
    return true;
}

bool pressionHoteActive(TFenetreFigure& fenetre, std::int16_t bouton, float x, float y) {
    // A click on the inactive figure may serve its command dialog or Styles window.
    if (pressionPourAnnexe(fenetre, bouton, x, y)) return false;
    activeLaFigure(fenetre);
    // Activation brought the figure's tool window to the front.
    return !annexeDe(fenetre);
}

plat::HGlobal blocPourHote(std::string_view texte, std::size_t taille, std::uint32_t genre) {
    // A 5-character text with taille 0 takes 6 bytes, with taille 20 it takes 20. The zeroed
    // memory supplies the terminator, since only the characters are copied.
    const plat::HGlobal bloc = plat::globalAlloc(genre | plat::GMEM_ZEROINIT, std::max(taille, texte.size() + 1));
    if (auto* p = static_cast<char*>(plat::globalLock(bloc))) {
        if (!texte.empty()) std::memcpy(p, texte.data(), texte.size());
        plat::globalUnlock(bloc);
    }
    return bloc;
}

}  // namespace fen
