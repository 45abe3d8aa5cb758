/*
 * Searches menus by caption and passes small window, cursor, drawing and clock requests on to the
 * platform layer. Both menu searches share one exact caption test: the recursive one yields the
 * menu that holds the item, and the flat one then gives the item's position in it. No state is
 * kept here between calls.
 */
#include "base/fenetres.h"

#include "platform/cursor.h"
#include "platform/menu.h"
#include "platform/system.h"
#include "platform/widgets.h"
#include "platform/window.h"

namespace base {

namespace {

bool libelleEgal(plat::Hmenu menu, int position, std::string_view libelle) {
    return plat::getMenuString(menu, static_cast<std::uint32_t>(position), plat::MF_BYPOSITION) ==
           libelle;
}

}  // namespace

int positionItemMenu(plat::Hmenu menu, std::string_view libelle) {
    const int n = plat::getMenuItemCount(menu);
    for (int i = 0; i < n; ++i)
        if (libelleEgal(menu, i, libelle)) return i;
    return -1;
}

plat::Hmenu chercheMenuDeItem(plat::Hmenu menu, std::string_view libelle) {
    const int n = plat::getMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        // An item's own caption is tested before its sub-menu, and that whole sub-menu before the
        // next item, so the first match in reading order wins.
        if (libelleEgal(menu, i, libelle)) return menu;
        const plat::Hmenu sousMenu = plat::getSubMenu(menu, i);
        if (sousMenu != 0 && plat::getMenuItemCount(sousMenu) > 0) {
            const plat::Hmenu trouve = chercheMenuDeItem(sousMenu, libelle);
            if (trouve != 0) return trouve;
        }
    }
    return 0;
}

// With left 0 and right 10, x = 9 is inside and 10 is not, so rectangles sharing an edge never
// both claim a point; an empty or inverted one holds none.
bool pointDansRect(const plat::Rect& r, plat::Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void clientVersEcran(plat::Hwnd fenetre, plat::Point& p) { plat::clientToScreen(fenetre, p); }

void ecranVersClient(plat::Hwnd fenetre, plat::Point& p) { plat::screenToClient(fenetre, p); }

bool positionCurseur(plat::Point& p) { return plat::getCursorPos(p); }

plat::Hwnd fenetreRacine(plat::Hwnd fenetre) { return plat::rootWindow(fenetre); }

void cacheEtDetacheFiche(QWidget* fiche) { plat::hideAndDetach(fiche); }

void placePlume(plat::Dc& dc, std::int32_t x, std::int32_t y) { dc.moveToEx(x, y); }

void fixeEtendueFenetre(plat::Dc& dc, std::int32_t largeur, std::int32_t hauteur) {
    dc.setWindowExtEx(largeur, hauteur);
}

void fixeOrigineFenetre(plat::Dc& dc, std::int32_t x, std::int32_t y) { dc.setWindowOrgEx(x, y); }

// Width 300 and height 200 give 200 * 65536 + 300 = 13107500. A negative width borrows from the
// height's half: width -1 and height 1 give 65535.
std::int32_t etendueFenetre(const plat::Dc& dc) {
    const plat::Size e = dc.windowExt();
    // Computed wide, then wrapped to 32 bits: a height outside 16 bits gives a wrong value,
    // never an overflow.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(e.cy) * 65536 + e.cx);
}

void fixeEtendueViewport(plat::Dc& dc, std::int32_t largeur, std::int32_t hauteur) {
    dc.setViewportExtEx(largeur, hauteur);
}

void decaleOrigineViewport(plat::Dc& dc, std::int32_t dx, std::int32_t dy) {
    dc.offsetViewportOrgEx(dx, dy);
}

// Falls back to 0 at midnight, so a difference taken across it is negative.
double secondesDuJour() { return plat::millisecondsOfDay() / 1000.0; }

void emetBipErreur() { plat::errorBeep(); }

}  // namespace base
