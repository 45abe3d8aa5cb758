/*
 * Shows the wait cursor and captures the mouse for a window, then undoes both, with one shared
 * state that makes a repeated show or an unmatched removal do nothing.
 */
#include "base/sablier.h"

#include "platform/cursor.h"
#include "platform/window.h"

namespace base {

namespace {

struct Sablier {
    bool affiche = false;
    plat::HCursor remplace = 0;
};
Sablier& sablier() {
    static Sablier s;
    return s;
}

}  // namespace

void afficheSablier(plat::Hwnd fenetre) {
    Sablier& s = sablier();
    // A second show would save the wait cursor itself as the one to put back.
    if (s.affiche || fenetre == 0) return;
    s.remplace = plat::setCursor(plat::loadCursor(plat::SystemCursor::Wait));
    plat::setCapture(fenetre);
    s.affiche = true;
}

void retireSablier(plat::Hwnd fenetre) {
    Sablier& s = sablier();
    if (!s.affiche) return;
    plat::setCursor(s.remplace != 0 ? s.remplace : plat::loadCursor(plat::SystemCursor::Arrow));
    plat::removeMessages(fenetre, plat::WM_MOUSEMOVE, plat::WM_MOUSEWHEEL);
    plat::releaseCapture();
    s.affiche = false;
}

bool sablierAffiche() { return sablier().affiche; }

}  // namespace base
