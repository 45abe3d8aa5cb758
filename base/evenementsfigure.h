#pragma once
// What both libraries' dispatchers do alike for a figure, each over its own figure record: the
// trace modes switched by their commands, the import of shared values switched, the time
// object's timer switched and its ticks, the help, and which messages leave the step caption shown.
#include <cstdint>

#include "base/annexe.h"
#include "base/crochetsevenements.h"
#include "base/fichiers.h"
#include "base/messages.h"
#include "base/modeles.h"
#include "base/tablepartagee.h"
#include "platform/types.h"
#include "platform/window.h"

namespace base {

constexpr std::uint32_t minuterieObjetTemps = 271;  // the time object's timer

// What switching a trace mode does in a library.
template <class Figure>
struct ActionsModesTrace {
    void (*arrete)(Figure& figure) = nullptr;
    void (*demarreALaDemande)(Figure& figure) = nullptr;
    void (*demarre)(Figure& figure) = nullptr;
    void (*metAJourMenus)(Figure& figure) = nullptr;
};

// Commands 82 and 83: a trace mode entered or left; refused with a message box of `styleRefus`
// (false) on an empty trace selection, the menus told then.
template <class Figure>
bool basculeModeTraceFigure(Figure& f, bool aLaDemande, RecherchePhrase phrase, std::uint32_t styleRefus,
                            const ActionsModesTrace<Figure>& a) {
    if (f.selectionTrace.estVide()) {
        afficheMessageAvecStyle(phrase(11265), phrase(aLaDemande ? 11267 : 11266), styleRefus);
        appelleCrochet<Figure&>(a.metAJourMenus, f);
        return false;
    }
    f.figureModifiee = 1;
    const bool actif = aLaDemande ? f.modeTraceALaDemande : f.modeTrace;
    if (actif) appelleCrochet<Figure&>(a.arrete, f);
    else if (aLaDemande) appelleCrochet<Figure&>(a.demarreALaDemande, f);
    else appelleCrochet<Figure&>(a.demarre, f);
    return true;
}

// Command 112: the import of shared values switched on or off (`actif`, the figure's flag), the
// figure registered for them or let go of them. The flag is written with the figure ("Importation
// active"): a change, which a pending redo cannot undo.
template <class Figure, class Inscrit, class Libere>
void basculeImportationFigure(Figure& f, std::uint8_t& actif, Inscrit inscrit, Libere libere) {
    actif = !actif;
    f.figureModifiee = 1;
    if (actif) inscrit();
    else libere();
}

// The time object's timer started or stopped on the drawing window (none: no timer), the flag
// toggled in any case, as command 99 and Shift+T do.
void basculeMinuterieTemps(plat::Hwnd fenetre, std::uint8_t& actif, std::uint32_t periode);

// A timer's tick for the figure: none while a tool window its drawing window owns is open, nor
// for a timer past the time object's (271); a running repetition of that number advances
// (`avance`), its waiting ticks dropped while the figure is still open (`ouverte`); any other
// is the time object's (`temps`).
template <class Figure, class Avance, class Ouverte, class Temps>
void minuterieFigure(Figure& f, std::uint32_t t, const TtableDesVariablesPartagees* table,
                     plat::Hwnd (*fenetre)(const Figure&), Avance avance, Ouverte ouverte, Temps temps) {
    if (fenetreAnnexeOuverte(table) && table->fenetreProprietaireAnnexe == fenetre(f)) return;
    if (t > minuterieObjetTemps) return;
    if (t < minuterieObjetTemps && avance(f, t)) {
        if (ouverte() && fenetre(f)) plat::removeMessagesWithParam(fenetre(f), plat::WM_TIMER, t);
        return;
    }
    temps();
}

// A drag, a key or an animation is no request that could be refused: when it ends (a button or a
// key released, the last repetition stopped) a figure it left too large to be saved is told so,
// once (signaleSiTropGrande); a figure not modified since it was opened or saved was checked then.
template <class Figure>
void signaleFinDeChangement(Figure& f, std::int32_t message, bool animationArretee, RecherchePhrase phrase,
                            bool (*ecrivible)(const Figure&)) {
    const bool fin = message == plat::WM_LBUTTONUP || message == plat::WM_RBUTTONUP || message == plat::WM_KEYUP ||
                     animationArretee;
    if (fin && f.figureModifiee) signaleSiTropGrande(phrase, ecrivible(f), f.tropGrandeSignalee);
}

// Whether a message to a figure is a request, checked as a whole when it has been handled
// (base/changementdemande.h): every one but the mouse's (a press may already move what it
// grabs, a release may place it: a drag is told once when it ends), a resize, a key released, a
// modifier, and a piloting or view-turning key (arrows, Page Up, Page Down), which the step
// checks itself. A clock's tick is one: through what is built on the values it sets, it may move
// lines the text could no longer write.
bool messageDemande(std::int32_t message, std::int32_t wParam);

// The help for the figure's window: the step review's own page while it runs.
using AppelAide = void (*)(plat::Hwnd fenetre, std::uint16_t commande, std::uint16_t donnee);
void aideFigure(AppelAide appel, plat::Hwnd fenetre, bool revue);

// The step caption goes at the next message, except those that keep changing the step.
bool gardeLegendePas(std::int32_t message, std::int32_t wParam);

}  // namespace base
