#pragma once
// Guards for what a routine changes for its own time and must put back however it ends, an
// exception included: a variable, the message-box-open flag, the keyboard focus, and the state
// and selections of a device context.
#include <cstdint>
#include <utility>

#include "base/etat.h"
#include "platform/dc.h"
#include "platform/window.h"

namespace base {

// Gives the variable a value for the guard's time, then its former value back.
template <class T>
class ValeurPendant {
public:
    ValeurPendant(T& variable, T valeur) : variable_(variable), avant_(std::exchange(variable, std::move(valeur))) {}
    ~ValeurPendant() { variable_ = std::move(avant_); }
    ValeurPendant(const ValeurPendant&) = delete;
    ValeurPendant& operator=(const ValeurPendant&) = delete;

private:
    T& variable_;
    T avant_;
};

// Keeps the open-box flag set for the time of a box. A box shown from inside another one's
// message loop puts back the former value, so the outer box still counts.
class BoiteOuverte : ValeurPendant<bool> {
public:
    BoiteOuverte() : ValeurPendant(boiteMessageOuverte, true) {}
};

// Gives the focus back to the window that had it when the guard was made.
class FocusRendu {
public:
    FocusRendu() : fenetre_(plat::getFocus()) {}
    ~FocusRendu() { plat::setFocus(fenetre_); }
    FocusRendu(const FocusRendu&) = delete;
    FocusRendu& operator=(const FocusRendu&) = delete;

private:
    plat::Hwnd fenetre_;
};

// One setting of the DC (made by a setter that gives back the former value) for the guard's
// time, whatever the routine sets meanwhile.
template <class T, T (plat::Dc::*fixe)(T)>
class ReglageDc {
public:
    ReglageDc(plat::Dc& dc, T valeur) : dc_(dc), avant_((dc.*fixe)(valeur)) {}
    ~ReglageDc() { (dc_.*fixe)(avant_); }
    ReglageDc(const ReglageDc&) = delete;
    ReglageDc& operator=(const ReglageDc&) = delete;

private:
    plat::Dc& dc_;
    T avant_;
};

using ModeFond = ReglageDc<std::int32_t, &plat::Dc::setBkMode>;
using CouleurFond = ReglageDc<plat::Colorref, &plat::Dc::setBkColor>;

// Saves the whole state of the DC when asked to, and restores it at the end.
class SauvegardeDc {
public:
    SauvegardeDc(plat::Dc& dc, bool sauve) : dc_(dc), sauve_(sauve) {
        if (sauve_) dc_.saveDc();
    }
    ~SauvegardeDc() {
        if (sauve_) dc_.restoreDc(-1);
    }
    SauvegardeDc(const SauvegardeDc&) = delete;
    SauvegardeDc& operator=(const SauvegardeDc&) = delete;

private:
    plat::Dc& dc_;
    bool sauve_;
};

// An object made for a drawing, selected for the guard's time. At the end the object it replaced
// is selected back (or, when given, a stock object), and it is deleted.
class ObjetSelectionne {
public:
    static constexpr std::int32_t remetAncien = -1;

    ObjetSelectionne(plat::Dc& dc, plat::HGdiObj objet, std::int32_t stockApres = remetAncien)
        : dc_(dc), objet_(objet), ancien_(dc.selectObject(objet)), stockApres_(stockApres) {}
    ~ObjetSelectionne() {
        dc_.selectObject(stockApres_ == remetAncien ? ancien_ : plat::getStockObject(stockApres_));
        plat::deleteObject(objet_);
    }
    ObjetSelectionne(const ObjetSelectionne&) = delete;
    ObjetSelectionne& operator=(const ObjetSelectionne&) = delete;

private:
    plat::Dc& dc_;
    plat::HGdiObj objet_;
    plat::HGdiObj ancien_;
    std::int32_t stockApres_;
};

// For drawings that select objects of one type one after the other (each deleting the one it
// replaces): at the end the stock object takes the place of the last one, which is deleted.
class StockALaFin {
public:
    StockALaFin(plat::Dc& dc, std::int32_t stock) : dc_(dc), stock_(stock) {}
    ~StockALaFin() { plat::deleteObject(dc_.selectObject(plat::getStockObject(stock_))); }
    StockALaFin(const StockALaFin&) = delete;
    StockALaFin& operator=(const StockALaFin&) = delete;

private:
    plat::Dc& dc_;
    std::int32_t stock_;
};

}  // namespace base
