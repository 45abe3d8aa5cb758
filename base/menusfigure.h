#pragma once
// What both libraries' figure pop-up menus do alike from a figure's modes: the greying and
// ticking of the menu's items, the records the main program mirrors, the prototype items and the
// showing of the menu at the cursor. Each library gives its own tree, phrases and sets.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/arbremenus.h"
#include "base/ensemble.h"
#include "base/erreurs.h"
#include "base/modeles.h"
#include "platform/menu.h"
#include "platform/types.h"

namespace base {

enum : std::uint16_t {
    menuCreer = 232,
    menuDivers = 235,
    menuFiltrer = 254,
};

// The modes of a figure both libraries' menus show.
struct ModesMenusFigure {
    bool trace = false;
    bool traceALaDemande = false;
    bool revue = false;
    bool temps = false;
    bool importation = false;
    bool imageLimitee = false;
    bool traitsEpais = false;
    bool nomsAffiches = false;
    bool repereDessine = false;
};

// A figure's modes: those both figure records hold under the same names, and those each
// library keeps its own way.
template <class Figure>
ModesMenusFigure modesMenusDe(const Figure& f, bool temps, bool importation, bool imageLimitee, bool repereDessine) {
    ModesMenusFigure m;
    m.trace = f.modeTrace != 0;
    m.traceALaDemande = f.modeTraceALaDemande != 0;
    m.revue = f.revueEtapes != 0;
    m.temps = temps;
    m.importation = importation;
    m.imageLimitee = imageLimitee;
    m.traitsEpais = f.traitsEpais != 0;
    m.nomsAffiches = f.nomsPointsAffiches != 0;
    m.repereDessine = repereDessine;
    return m;
}

// The ticks those modes give, as the main program shows them.
Ensemble256 commandesCocheesDesModes(const ModesMenusFigure& modes);

// One library's menus: its tree, its captions, and what the modes keep from being run.
struct MenusDeBibliotheque {
    const ArbreMenus& arbre;
    RecherchePhrase phrase;
    // Greyed in the pop-up menu while a trace mode or the step review runs, beside the
    // sub-menus "Créer" and "Divers".
    Ensemble256 griseesEnModes;
    // Off in the main program's menus while a trace mode runs, beside the commands under
    // "Créer" and "Divers".
    Ensemble256 oteesEnTrace;
};

// One figure's state as the menus read it.
struct EtatFigurePourMenus {
    ModesMenusFigure modes;
    // The library's own ticks beside those of the modes: those shown, and all it may show.
    Ensemble256 cocheesEnPlus;
    Ensemble256 cochablesEnPlus;
    // Greyed in the pop-up menu and off in the main program's menus and buttons.
    Ensemble256 horsService;
    // Greyed in the pop-up menu only.
    Ensemble256 griseesEnPlus;

    Ensemble256 cochees() const { return commandesCocheesDesModes(modes) | cocheesEnPlus; }
};

// The items enabled when allowed, greyed from the modes, ticked; `grisees` becomes the set
// greyed.
void metAJourItemsMenuFigure(const MenusDeBibliotheque& menus, plat::Hmenu menu, const Ensemble256& autorisees,
                             Ensemble256& grisees, const EtatFigurePourMenus& etat);

// A prototype the menus offer: slot 1..50 and title.
struct PrototypeDeMenu {
    int slot;
    std::string_view titre;
};

// A prototype is offered unless its own figure keeps it out of the menus.
template <class Prototype>
bool prototypeOffertAuxMenus(const Prototype* p) {
    return p && !(p->sousFigure && p->sousFigure->prototypeHorsMenu);
}

// The prototypes offered, in slot order; `prototypeDeSlot` gives the one of a slot or none.
template <class Trouve>
std::vector<PrototypeDeMenu> prototypesDesMenus(int capacite, Trouve prototypeDeSlot) {
    std::vector<PrototypeDeMenu> offerts;
    for (int slot = 1; slot <= capacite; ++slot)
        if (const auto* p = prototypeDeSlot(slot); prototypeOffertAuxMenus(p))
            offerts.push_back({slot, p->titre.vue()});
    return offerts;
}

// A new pop-up menu of the allowed commands and the prototypes offered, or none when nothing is
// concerned.
plat::Hmenu construitMenuFigureArbre(const MenusDeBibliotheque& menus, const Ensemble256& autorisees,
                                     const std::vector<PrototypeDeMenu>& prototypes);

void remplitEtatMenusFigure(const MenusDeBibliotheque& menus, const Ensemble256& autorisees,
                            const EtatFigurePourMenus& etat, const std::vector<PrototypeDeMenu>& prototypes,
                            TetatMenus& e);
void remplitEtatBoutonsFigure(const Ensemble256& autorisees, const EtatFigurePourMenus& etat, TetatBoutons& e);

// The menu shown at the mouse cursor (the window's centre when the cursor is unknown), owned by
// `fenetre`: the command chosen, none when nothing was.
std::optional<std::uint32_t> choisitDansMenu(plat::Hmenu menu, plat::Hwnd fenetre);

// The same for a figure's menu, built on first use (`construit`, then `metAJour`); `Menu` is
// the figure's handle field, plain or owning.
template <class Menu, class Construit, class MetAJour>
std::optional<std::uint32_t> choisitDansMenuFigure(Menu& menu, Construit construit, MetAJour metAJour,
                                                   plat::Hwnd fenetre) {
    if (!plat::isMenu(menu)) {
        menu = construit();
        if (!menu) return std::nullopt;
        metAJour();
    }
    return choisitDansMenu(menu, fenetre);
}

// An entry point's menu of a numbered figure: none for a number that names no figure, or a
// menu not built.
template <class Trouve>
plat::Hmenu menuDeFigureNumero(Trouve figureDeNumero, std::int32_t numero) {
    return gardeEntree(plat::Hmenu{0}, [&] {
        const auto* f = figureDeNumero(numero);
        return f ? plat::Hmenu{f->menuFigure} : plat::Hmenu{0};
    });
}

// An entry point filling the caller's record from a numbered figure: the record untouched for a
// number that names no figure.
template <class Trouve, class Etat, class Remplit>
void remplitEtatFigureNumero(Trouve figureDeNumero, std::int32_t numero, Etat* etat, Remplit remplit) {
    gardeEntree([&] {
        const auto* f = figureDeNumero(numero);
        if (f && etat) remplit(*f, *etat);
    });
}

}  // namespace base
