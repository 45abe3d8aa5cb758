/*
 * Timer, help and message-sorting decisions that need no figure record: they work only from the
 * window, flags and message values passed in.
 */
#include "base/evenementsfigure.h"

#include "platform/keys.h"
#include "platform/timer.h"

namespace base {

namespace {

constexpr std::uint16_t contexteAideRevue = 94;

}  // namespace

void basculeMinuterieTemps(plat::Hwnd fenetre, std::uint8_t& actif, std::uint32_t periode) {
    if (fenetre) {
        // The flag's old value decides, so it is flipped only afterwards: nonzero stops the timer,
        // zero starts it.
        if (actif) plat::killTimer(fenetre, minuterieObjetTemps);
        else plat::setTimer(fenetre, minuterieObjetTemps, periode);
    }
    actif = !actif;
}

void aideFigure(AppelAide appel, plat::Hwnd fenetre, bool revue) {
    if (revue) appel(fenetre, 1, contexteAideRevue);
    else appel(fenetre, 3, 0);
}

bool gardeLegendePas(std::int32_t message, std::int32_t w) {
    switch (message) {
    case plat::WM_KEYUP: case plat::WM_TIMER: return true;
    case plat::WM_CHAR: return w == '+' || w == '-';
    // Here w is a key code, not a character as in WM_CHAR, so the plus and minus keys are matched
    // by their virtual codes.
    case plat::WM_KEYDOWN:
        return w == '6' || w == plat::VK_OEM_PLUS || w == plat::VK_ADD || w == plat::VK_SUBTRACT ||
               w == plat::VK_OEM_MINUS;
    default: return false;
    }
}

bool messageDemande(std::int32_t message, std::int32_t w) {
    switch (static_cast<std::uint32_t>(message)) {
    case plat::WM_MOUSEMOVE: case plat::WM_LBUTTONDOWN: case plat::WM_LBUTTONUP: case plat::WM_RBUTTONDOWN:
    case plat::WM_RBUTTONUP: case plat::WM_SIZE: case plat::WM_KEYUP:
        return false;
    case plat::WM_KEYDOWN: {
        // The range covers Page Up, Page Down, End, Home and the arrows; End and Home are taken
        // out again and so count as requests.
        const auto t = static_cast<std::uint32_t>(w);
        return !(t == plat::VK_SHIFT || t == plat::VK_CONTROL || t == plat::VK_MENU ||
                 (t >= plat::VK_PRIOR && t <= plat::VK_DOWN && t != plat::VK_END && t != plat::VK_HOME));
    }
    default: return true;
    }
}

}  // namespace base
