/*
 * Finds an open figure by its number and picks the window that its drawing, tool windows or host
 * messages go to. The functions that take a number look the figure up in one shared table and do
 * nothing when the slot is empty. A zero host window marks a figure as standalone, and that test
 * decides between the program's own windows and the host's.
 */
#include "space/foundation/figures.h"

#include <cstdlib>
#include <utility>

#include "base/tablepartagee.h"
#include "platform/window.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

std::array<TfigureKorimble*, nombreFiguresOuvertes> tableFiguresOuvertes{};

namespace {

plat::Hwnd fenetreMere() {
    const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    return t ? t->fenetreMereKR : 0;
}

}  // namespace

// Only forgets the pointers; the figures themselves are not freed.
void videTableFigures() { tableFiguresOuvertes.fill(nullptr); }

bool figureValide(std::int32_t numero) {
    // The range tests must come first, since they guard the index: 64 reads slot 63, while 0 or 65
    // stops before the table is touched.
    return numero >= 1 && numero <= nombreFiguresOuvertes && tableFiguresOuvertes[static_cast<std::size_t>(numero - 1)];
}

TfigureKorimble* figureDeNumero(std::int32_t numero) {
    return figureValide(numero) ? tableFiguresOuvertes[static_cast<std::size_t>(numero - 1)] : nullptr;
}

bool figureAutonome(const TfigureKorimble& f) { return f.fenetreHote == 0; }

plat::Hwnd fenetreDessinFigure(const TfigureKorimble& f) {
    return figureAutonome(f) ? f.fenetreFigure : f.fenetreDessinHote;
}

plat::Hwnd fenetreVariablesPartagees(const TfigureKorimble& f) { return f.fenetreFigure; }

namespace {

// A figure of the main program lies in the program's main window, not in the hidden mother
// window: its tool windows go there, where the user sees them, and fit there.
plat::Hwnd parentFenetresDeFigure(const TfigureKorimble& f) {
    if (!figureAutonome(f)) return f.fenetreParentHote;
    const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    // Falls back to the mother window while no main window is recorded; the result is 0 if the
    // shared table is missing.
    return t && t->fenetrePrincipale ? t->fenetrePrincipale : fenetreMere();
}

}  // namespace

void rattacheFenetreAFigure(std::int32_t numero, plat::Hwnd fenetre) {
    const TfigureKorimble* f = figureDeNumero(numero);
    if (!f) return;
    // Without a parent the window stays where it is.
    if (const plat::Hwnd parent = parentFenetresDeFigure(*f)) plat::setParent(fenetre, parent);
}

void activeFenetreHote(std::int32_t numero) {
    const TfigureKorimble* f = figureDeNumero(numero);
    if (!f || figureAutonome(*f)) return;
    plat::activateWindow(f->fenetreParentHote);
}

bool rectangleClientFigure(std::int32_t numero, plat::Rect& rectangle) {
    const TfigureKorimble* f = figureDeNumero(numero);
    if (!f) return false;
    return plat::getClientRect(parentFenetresDeFigure(*f), rectangle);
}

void previentHoteModification(std::int32_t numero, bool aussi) {
    const TfigureKorimble* f = figureDeNumero(numero);
    if (!f || figureAutonome(*f)) return;
    plat::send(f->fenetreHote, plat::WM_KEYUP, toucheTexteModifie, 0);
    if (aussi) plat::send(f->fenetreHote, plat::WM_KEYUP, toucheFigureModifiee, 0);
}

// The field is nulled before the block is freed, so a second call frees null, which is harmless.
void libereBlocOptionnel(TfigureKorimble& f) { std::free(std::exchange(f.blocOptionnel, nullptr)); }

}  // namespace kr
