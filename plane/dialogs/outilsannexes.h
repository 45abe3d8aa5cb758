#pragma once
// What every tool window of this library does the same way when the manager closes it or shows
// it again.
#include <utility>

#include <QWidget>

#include "platform/widgetwindow.h"

namespace vr {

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
