#pragma once
// What every tool window of this library does the same way: taking the one place when it
// opens, answering its close box, being closed and shown again by the manager.
#include <QWidget>
#include <cstdint>
#include <utility>

#include "base/annexe.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/figures.h"
#include "platform/widgetwindow.h"

namespace vr {

// A new window of the kind for figure n, recorded in the shared table as the open tool window;
// null when no window can show, or when the figure's window already owns the open tool window,
// which is shown again instead.
template <class Fenetre>
Fenetre* ouvreAnnexe(std::int32_t numero, std::uint8_t genre, Fenetre*& ouverte) {
    TfigureVarenda* f = figureNumero(numero);
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!f || !t || !plat::widgetApplication()) return nullptr;
    if (!base::reserveFenetreAnnexe(t, fenetreDessinFigure(*f), numero)) return nullptr;
    ouverte = new Fenetre(numero);
    t->typeFenetreAnnexe = genre;
    t->fenetreAnnexe = ouverte->handle();
    return ouverte;
}

// The close query: true, the window hidden, while the manager closes it itself; otherwise the
// caller asks the manager.
inline bool fermeeParLeGestionnaire(plat::Hwnd fenetre) {
    const TtableDesVariablesPartagees* t = tablePartagee();
    if (t && !t->fermetureAnnexeEnCours) return false;
    plat::showWindow(fenetre, plat::SW_HIDE);
    return true;
}

// The open window of a kind hidden, detached from its parent, freed and forgotten.
template <class Fenetre>
void fermeEtOublie(Fenetre*& ouverte) {
    Fenetre* f = std::exchange(ouverte, nullptr);
    if (!f) return;
    plat::showWindow(f->handle(), plat::SW_HIDE);
    plat::setParent(f->handle(), 0);
    delete f;
}

// The window in its normal state (neither minimised nor maximised), shown.
inline void remontreNormale(plat::WidgetWindow* f) {
    if (!f) return;
    if (QWidget* cadre = f->frame()) cadre->showNormal();
    plat::showWindow(f->handle(), plat::SW_SHOWNORMAL);
}

}  // namespace vr
