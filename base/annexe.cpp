#include "base/annexe.h"

#include "base/messagesprives.h"
#include "platform/window.h"

namespace base {

namespace {

// Hidden parent window of the library that owns the current kind.
plat::Hwnd fenetreMereDuType(const TtableDesVariablesPartagees* t) {
    return t->typeFenetreAnnexe >= premierTypeAnnexeEspace ? t->fenetreMereKR : t->fenetreMereVR;
}

}  // namespace

bool fenetreAnnexeOuverte(const TtableDesVariablesPartagees* table) {
    return table && table->typeFenetreAnnexe != 0;
}

bool reserveFenetreAnnexe(TtableDesVariablesPartagees* table, plat::Hwnd proprietaire, std::int32_t figure) {
    if (!table) return false;
    if (fenetreAnnexeOuverte(table)) {
        if (table->fenetreProprietaireAnnexe == proprietaire) {
            montreFenetreAnnexeDe(table, proprietaire);
            return false;
        }
        plat::send(fenetreMereDuType(table), WM_FERME_FENETRE_ANNEXE, 0, 0);
    }
    table->fenetreProprietaireAnnexe = proprietaire;
    table->figureProprietaireAnnexe = figure;
    return true;
}

void montreFenetreAnnexeDe(TtableDesVariablesPartagees* table, plat::Hwnd fenetre) {
    if (fenetreAnnexeOuverte(table) && table->fenetreProprietaireAnnexe == fenetre)
        plat::send(fenetreMereDuType(table), WM_MONTRE_FENETRE_ANNEXE, 0, 0);
}

void fermeFenetreAnnexeDe(TtableDesVariablesPartagees* table, plat::Hwnd fenetre) {
    if (!table || fenetre == 0) return;
    if (fenetre == table->fenetreProprietaireAnnexe)
        plat::send(fenetreMereDuType(table), WM_FERME_FENETRE_ANNEXE, 0, 0);
    else if (fenetre == table->fenetreAnnexe)
        // From the tool window's own handler: the close waits until that handler has returned.
        plat::post(fenetreMereDuType(table), WM_FERME_FENETRE_ANNEXE, 1, 0);
}

bool fermetureAnnexeAcceptee(TtableDesVariablesPartagees* table) {
    if (!fenetreAnnexeOuverte(table)) return true;
    // A library without a mother window (or without the handler) answers 0: nothing to ask.
    return plat::send(fenetreMereDuType(table), WM_DEMANDE_FERMETURE_ANNEXE, 0, 0) == 0;
}

void changeFigureActive(TtableDesVariablesPartagees* table, plat::Hwnd fenetre) {
    if (!table || !table->suiviFigureActive) return;
    if (table->fenetreFigureActive != 0) plat::post(table->fenetreFigureActive, WM_DESACTIVEE, 0, 0);
    table->fenetreFigureActive = fenetre;
}

}  // namespace base
