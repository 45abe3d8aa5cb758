#pragma once
// Menu searches by caption and thin helpers over windows, the cursor and the clock.
#include <string_view>

#include <cstdint>

#include "platform/dc.h"
#include "platform/types.h"

class QWidget;

namespace base {

// Captions are compared whole and exactly, case and '&' included.
// The 0-based position of the first item with that caption, or -1 (also for a null handle).
int positionItemMenu(plat::Hmenu menu, std::string_view libelle);
// The menu or sub-menu holding an item with that caption, depth first; 0 when none does.
plat::Hmenu chercheMenuDeItem(plat::Hmenu menu, std::string_view libelle);

// left <= x < right and top <= y < bottom.
bool pointDansRect(const plat::Rect& r, plat::Point p);
void clientVersEcran(plat::Hwnd fenetre, plat::Point& p);
void ecranVersClient(plat::Hwnd fenetre, plat::Point& p);
// The mouse cursor in screen coordinates; false when the platform cannot give it.
bool positionCurseur(plat::Point& p);
// The outermost ancestor, or 0 for a window without a parent (never the window itself).
plat::Hwnd fenetreRacine(plat::Hwnd fenetre);
// Hides the form, then makes it a top-level window again when it has a parent.
void cacheEtDetacheFiche(QWidget* fiche);

// Device-context mapping: each call drops the former value.
void placePlume(plat::Dc& dc, std::int32_t x, std::int32_t y);
void fixeEtendueFenetre(plat::Dc& dc, std::int32_t largeur, std::int32_t hauteur);
void fixeOrigineFenetre(plat::Dc& dc, std::int32_t x, std::int32_t y);
// For the space library: the window extent as height * 65536 + width (height in 16 bits).
std::int32_t etendueFenetre(const plat::Dc& dc);
void fixeEtendueViewport(plat::Dc& dc, std::int32_t largeur, std::int32_t hauteur);
void decaleOrigineViewport(plat::Dc& dc, std::int32_t dx, std::int32_t dy);

// Seconds since local midnight, to the millisecond.
double secondesDuJour();
// The platform's error beep.
void emetBipErreur();

}  // namespace base
