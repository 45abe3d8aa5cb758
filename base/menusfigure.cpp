/*
 * Turns a figure's modes into what its menus and buttons show: which commands are enabled, greyed
 * or ticked. The pop-up menu is built from the allowed commands, then brought up to date item by
 * item, and finally shown to get the chosen command back. Two other functions put the same modes
 * into plain records instead of a live menu. The ticks come from one shared set, so menu and
 * records agree on them, apart from a few the buttons leave out. Nothing is kept here between
 * calls: the state comes in through the arguments.
 */
#include "base/menusfigure.h"

#include "platform/menu.h"
#include "platform/popupmenu.h"
#include "platform/window.h"

namespace base {

// Named, so that the sources batched with this one keep their own helpers apart.
namespace menus_figure {

// Each number is both a menu item and a member of the Ensemble256 sets, so it must stay within the
// 1 to 255 that the loops below scan.
enum : std::uint16_t {
    commandeNomsAffiches = 80,
    commandeRepeter = 81,
    commandeTrace = 82,
    commandeTraceALaDemande = 83,
    commandeSelectionTrace = 84,
    commandeAgrandir = 86,
    commandeReduire = 87,
    commandeStyle = 88,
    commandeRappels = 91,
    commandeAnnuler = 93,
    commandeRevue = 94,
    commandeTemps = 99,
    commandeCopieRappels = 106,
    commandeImporter = 112,
    commandeTraitsEpais = 117,
    commandeEditeurFigure = 118,
    commandeEditeurCommentaire = 120,
    commandeLimiterImage = 121,
    commandeAnnulerAnnuler = 122,
    commandeRepereAffiche = 178,
};

// Ticked or not in the pop-up menu from the modes alone, in the order they are set.
constexpr std::uint16_t cochesDesModes[] = {commandeTemps,         commandeRevue,       commandeImporter,
                                            commandeLimiterImage,  commandeRepereAffiche, commandeTraitsEpais,
                                            commandeNomsAffiches};

bool modesTraceFigure(const ModesMenusFigure& m) { return m.trace || m.traceALaDemande; }

Ensemble256 commandesCreerEtDivers(const ArbreMenus& arbre) {
    return arbre.ensembleCommandesDuMenu(menuCreer) | arbre.ensembleCommandesDuMenu(menuDivers);
}

// Each trace mode keeps the other one from being run.
void oteAutreTrace(const ModesMenusFigure& m, Ensemble256& actives) {
    // With both modes set, both commands are taken out.
    if (m.trace) actives.retire(commandeTraceALaDemande);
    if (m.traceALaDemande) actives.retire(commandeTrace);
}

}  // namespace menus_figure

// Starts from an empty set, so a mode that is off leaves no tick: trace and nomsAffiches alone
// give {80, 82}.
Ensemble256 commandesCocheesDesModes(const ModesMenusFigure& m) {
    using namespace menus_figure;
    Ensemble256 cochees{};
    auto si = [&cochees](bool oui, std::uint16_t c) {
        if (oui) cochees.ajoute(c);
    };
    si(m.repereDessine, commandeRepereAffiche);
    si(m.trace, commandeTrace);
    si(m.traceALaDemande, commandeTraceALaDemande);
    si(m.revue, commandeRevue);
    si(m.temps, commandeTemps);
    si(m.importation, commandeImporter);
    si(m.imageLimitee, commandeLimiterImage);
    si(m.traitsEpais, commandeTraitsEpais);
    si(m.nomsAffiches, commandeNomsAffiches);
    return cochees;
}

// Works in a fixed order: enable what is allowed, work out the greyed set, grey, then tick. A
// reused menu therefore loses the greying of earlier modes on its allowed items.
void metAJourItemsMenuFigure(const MenusDeBibliotheque& menus, plat::Hmenu menu, const Ensemble256& autorisees,
                             Ensemble256& grisees, const EtatFigurePourMenus& etat) {
    using namespace menus_figure;
    const ModesMenusFigure& modes = etat.modes;
    ItemsParLibelle m(menu, menus.phrase);
    grisees.vide();
    // The two trace commands are missing from cochesDesModes, so their old ticks are cleared here
    // and set again below only if the mode runs.
    m.coche(commandeTrace, false);
    m.coche(commandeTraceALaDemande, false);
    // The counter is wider than a byte: an 8-bit one would wrap from 255 to 0 and never end the
    // loop.
    for (std::uint16_t c = 1; c <= 255; ++c)
        if (autorisees.contient(c)) m.active(c);
    if (modesTraceFigure(modes) || modes.revue) {
        grisees = menus.griseesEnModes | Ensemble256::de({menuCreer, menuDivers});
        if (modes.trace) {
            m.coche(commandeTrace, true);
            grisees.ajoute(commandeTraceALaDemande);
        }
        if (modes.traceALaDemande) {
            m.coche(commandeTraceALaDemande, true);
            grisees.ajoute(commandeTrace);
        }
        // Handled after the trace modes so that its removals from the greyed set win: the review's
        // own command and "Divers" stay open even if a trace mode is also on.
        if (modes.revue) {
            m.coche(commandeRevue, true);
            grisees.ajoute(commandeTrace);
            grisees.ajoute(commandeTraceALaDemande);
            grisees.retire(commandeRevue);
            grisees.retire(menuDivers);
            // Greyed directly, whatever autorisees holds, and not recorded in grisees.
            m.grise(menuFiltrer);
        }
    }
    // Added last, so a command out of service is greyed even if the review has just released it.
    grisees |= etat.horsService | etat.griseesEnPlus;
    for (std::uint16_t c = 1; c <= 255; ++c)
        if (autorisees.contient(c) && grisees.contient(c)) m.grise(c);
    const Ensemble256 cochees = etat.cochees();
    for (const std::uint16_t c : cochesDesModes) m.coche(c, cochees.contient(c));
    // Goes through all the ticks the library may show, not just the current ones, so that one no
    // longer wanted is removed.
    for (std::uint16_t c = 1; c <= 255; ++c)
        if (etat.cochablesEnPlus.contient(c)) m.coche(c, cochees.contient(c));
}

plat::Hmenu construitMenuFigureArbre(const MenusDeBibliotheque& menus, const Ensemble256& autorisees,
                                     const std::vector<PrototypeDeMenu>& prototypes) {
    using namespace menus_figure;
    Ensemble256 concernes = menus.arbre.groupesDeMenuConcernes(autorisees);
    // Added by hand, because the groups above are worked out from the allowed commands alone,
    // which say nothing of the prototypes.
    if (!prototypes.empty()) concernes.ajoute(sousMenuPrototypes);
    // The item number carries the slot, not the place in the list, so a choice leads back to its
    // prototype even when some slots are not offered.
    return construitMenuArbre(menus.arbre, autorisees, concernes, menus.phrase, [&prototypes](plat::Hmenu sous) {
        for (const PrototypeDeMenu& p : prototypes)
            plat::appendMenu(sous, plat::MF_STRING, premiereCommandePrototype + p.slot,
                             p.titre.substr(0, longueurNomPrototypeMenu));
    });
}

void remplitEtatMenusFigure(const MenusDeBibliotheque& menus, const Ensemble256& autorisees,
                            const EtatFigurePourMenus& etat, const std::vector<PrototypeDeMenu>& prototypes,
                            TetatMenus& e) {
    using namespace menus_figure;
    const ModesMenusFigure& modes = etat.modes;
    e = TetatMenus{};
    e.traceActive = modesTraceFigure(modes) ? 1 : 0;
    e.revueActive = modes.revue ? 1 : 0;
    Ensemble256 actives = autorisees;
    if (modesTraceFigure(modes)) actives -= menus.oteesEnTrace | commandesCreerEtDivers(menus.arbre);
    if (modes.revue) {
        // The review runs alone: itself enabled even where forbidden, no edits, nothing created.
        const Ensemble256 horsRevue =
            Ensemble256::de({commandeSelectionTrace, commandeAnnuler, commandeCopieRappels, commandeEditeurFigure,
                             commandeEditeurCommentaire, commandeAnnulerAnnuler}) |
            commandesCreerEtDivers(menus.arbre);
        // The review's command is joined after the subtraction, so neither that nor the trace
        // removals can drop it; only horsService, below, still can.
        actives = Ensemble256::de({commandeRevue}) | (actives - horsRevue);
    }
    oteAutreTrace(modes, actives);
    e.commandesActives = actives - etat.horsService;
    e.commandesCochees = etat.cochees();

    e.dernier = premiereCommandePrototype;
    for (const PrototypeDeMenu& p : prototypes) {
        // Prototypes beyond the record's capacity are left out, the first of the list being kept.
        if (e.nbPrototypes >= prototypesEtatMenus) break;
        // Entries are packed while commands keep the slot: slots 2 and 5 fill entries 0 and 1 with
        // premiereCommandePrototype + 2 and + 5.
        const std::size_t k = e.nbPrototypes++;
        e.nomsPrototypes[k].affecte(p.titre);
        e.commandesPrototypes[k] = premiereCommandePrototype + p.slot;
    }
}

void remplitEtatBoutonsFigure(const Ensemble256& autorisees, const EtatFigurePourMenus& etat, TetatBoutons& e) {
    using namespace menus_figure;
    const ModesMenusFigure& modes = etat.modes;
    e = TetatBoutons{};
    e.traceActive = modesTraceFigure(modes) ? 1 : 0;
    Ensemble256 actives = autorisees;
    // The buttons lose a short fixed list here, where the menus lose whole branches of the tree.
    if (modesTraceFigure(modes))
        actives -=
            Ensemble256::de({commandeRepeter, commandeAgrandir, commandeReduire, commandeStyle, commandeRappels});
    if (modes.revue)
        actives -= Ensemble256::de({commandeRepeter, commandeTrace, commandeTraceALaDemande, commandeStyle,
                                    commandeRappels});
    oteAutreTrace(modes, actives);
    e.commandesActives = actives - etat.horsService;
    // The buttons show pressed what the menus tick, but the review, the import and the names.
    e.commandesEnfoncees = etat.cochees() - Ensemble256::de({commandeRevue, commandeImporter, commandeNomsAffiches});
}

std::optional<std::uint32_t> choisitDansMenu(plat::Hmenu menu, plat::Hwnd fenetre) {
    if (!plat::isWindow(fenetre)) return std::nullopt;  // nowhere for the choice to come back
    plat::Point p{};
    if (!plat::cursorPosOnScreen(p)) {
        // The centre is found in client coordinates, then converted, as the menu is placed in
        // screen ones: a 400 by 300 client area gives (200, 150) before conversion.
        plat::Rect r{};
        plat::getClientRect(fenetre, r);
        p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        plat::clientToScreen(fenetre, p);
    }
    plat::trackPopupMenu(menu, plat::TPM_BOTTOMALIGN | plat::TPM_RIGHTALIGN, p, fenetre);
    // The choice arrives as a WM_COMMAND in the window's queue. Removing it here keeps the window
    // from handling the same command a second time; a menu closed without a choice leaves none.
    const auto choix = plat::peekMessage(fenetre, plat::WM_COMMAND, plat::WM_COMMAND, true);
    if (!choix) return std::nullopt;
    return static_cast<std::uint32_t>(choix->wParam);
}

}  // namespace base
