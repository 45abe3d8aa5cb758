#include "plane/render/menusfigure.h"

#include <string>

#include "base/erreurs.h"
#include "base/messagesprives.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/figures.h"
#include "plane/model/prototypes.h"
#include "plane/model/styles.h"
#include "plane/render/arbremenus.h"
#include "plane/render/evenements.h"
#include "platform/menu.h"
#include "platform/popupmenu.h"
#include "platform/window.h"

namespace vr {

namespace {

constexpr std::uint16_t menuCreer = 232;
constexpr std::uint16_t menuDivers = 235;
constexpr std::uint16_t menuFiltrer = 254;
enum : std::uint16_t {
    commandeNomsAffiches = 80,
    commandeTrace = 82,
    commandeTraceALaDemande = 83,
    commandeRevue = 94,
    commandeTemps = 99,
    commandeImporter = 112,
    commandeTraitsEpais = 117,
    commandeLimiterImage = 121,
    commandeRoxyAffiche = 178,
};

bool modesTrace(const TfigureVarenda& f) { return f.modeTrace || f.modeTraceALaDemande; }

bool roxyDessine(const TfigureVarenda& f) {
    return !(f.objets[objetRoxy].styleObjet.motStyle & styleNonDessine);
}

// The commands under "Créer" and "Divers": the trace modes and the step review keep them off.
TensembleObjets creerEtDivers() { return ensembleCommandesDuMenu(menuCreer) | ensembleCommandesDuMenu(menuDivers); }

// What the main program shows checked; its buttons show some of them pressed.
TensembleObjets commandesCochees(const TfigureVarenda& f) {
    TensembleObjets cochees{};
    auto si = [&cochees](bool oui, std::uint16_t c) {
        if (oui) cochees.ajoute(c);
    };
    si(roxyDessine(f), commandeRoxyAffiche);
    si(f.modeTrace, commandeTrace);
    si(f.modeTraceALaDemande, commandeTraceALaDemande);
    si(f.revueEtapes, commandeRevue);
    si(f.tempsActif, commandeTemps);
    si(f.importationActive, commandeImporter);
    si(f.doubleCadreActif, commandeLimiterImage);
    si(f.traitsEpais, commandeTraitsEpais);
    si(f.nomsPointsAffiches, commandeNomsAffiches);
    return cochees;
}

void ajoutePrototypes(plat::Hmenu menu, const TfigureVarenda& f) {
    for (int slot = 1; slot <= capacitePrototypes; ++slot) {
        if (!prototypePourMenus(f, slot)) continue;
        const std::string_view nom = prototypeNumero(f.listePrototypes, slot)->titre.vue();
        plat::appendMenu(menu, plat::MF_STRING, premiereCommandePrototype + slot, nom.substr(0, longueurNomPrototypeMenu));
    }
}

// The chosen command goes to the figure as its menu command.
// The choice goes through the figure's dispatcher, as the window's own WM_COMMAND would.
void lanceCommandeChoisie(std::int32_t numero, std::uint32_t commande) {
    TmessageFigure m{plat::WM_COMMAND, static_cast<std::int32_t>(commande), 0, 0};
    traiteMessageVRParNumero(numero, &m);
}

}  // namespace

bool prototypePourMenus(const TfigureVarenda& f, int slot) {
    const Tprototype* p = prototypeNumero(f.listePrototypes, slot);
    return p && !(p->sousFigure && p->sousFigure->prototypeHorsMenu);
}

plat::Hmenu construitMenuFigure(const TensembleObjets& autorisees, const TfigureVarenda& f) {
    TensembleObjets concernes = groupesDeMenuConcernes(autorisees);
    for (int slot = 1; slot <= capacitePrototypes; ++slot)
        if (prototypePourMenus(f, slot)) {
            concernes.ajoute(sousMenuPrototypes);
            break;
        }
    return base::construitMenuArbre(arbrePlan(), autorisees, concernes, phraseDeNumero,
                                    [&f](plat::Hmenu sous) { ajoutePrototypes(sous, f); });
}

void metAJourEtatMenus(TfigureVarenda& f) {
    if (plat::isMenu(f.menuFigure)) {
        base::ItemsParLibelle m(f.menuFigure, phraseDeNumero);
        const TensembleObjets& autorisees = f.commandesDisponibles;
        TensembleObjets& grisees = f.commandesEtatMenus;
        grisees.vide();
        m.coche(commandeTrace, false);
        m.coche(commandeTraceALaDemande, false);
        for (std::uint16_t c = 1; c <= 255; ++c)
            if (autorisees.contient(c)) m.active(c);
        if (modesTrace(f) || f.revueEtapes) {
            grisees = TensembleObjets::de({81, 84, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 98, 106, 107, 108, 109,
                                           110, 111, 114, 116, 118, 120, 122, 179, menuCreer, menuDivers});
            if (f.modeTrace) {
                m.coche(commandeTrace, true);
                grisees.ajoute(commandeTraceALaDemande);
            }
            if (f.modeTraceALaDemande) {
                m.coche(commandeTraceALaDemande, true);
                grisees.ajoute(commandeTrace);
            }
            if (f.revueEtapes) {
                m.coche(commandeRevue, true);
                grisees.ajoute(commandeTrace);
                grisees.ajoute(commandeTraceALaDemande);
                grisees.retire(commandeRevue);
                grisees.retire(menuDivers);
                m.grise(menuFiltrer);
            }
        }
        m.coche(commandeTemps, f.tempsActif);
        m.coche(commandeRevue, f.revueEtapes);
        m.coche(commandeImporter, f.importationActive);
        m.coche(commandeLimiterImage, f.doubleCadreActif);
        if (const TtableDesVariablesPartagees* t = tablePartagee(); t && t->copieInterdite)
            grisees |= TensembleObjets::de({106, 123, 124});
        for (std::uint16_t c = 1; c <= 255; ++c)
            if (autorisees.contient(c) && grisees.contient(c)) m.grise(c);
        m.coche(commandeRoxyAffiche, roxyDessine(f));
        m.coche(commandeTraitsEpais, f.traitsEpais);
        m.coche(commandeNomsAffiches, f.nomsPointsAffiches);
    }
    if (figureAutonome(f)) plat::post(f.fenetreDessin, base::WM_MENUS_A_RAFRAICHIR, 0, 0);
}

void detruitMenusDesFigures() {
    for (std::int32_t n = 1; n <= nombreFiguresOuvertes; ++n) detruitMenuFigure(n);
}

void remplitEtatMenus(const TfigureVarenda& f, TetatMenus& e) {
    e = TetatMenus{};
    e.traceActive = modesTrace(f) ? 1 : 0;
    e.revueActive = f.revueEtapes ? 1 : 0;
    TensembleObjets actives = f.commandesDisponibles;
    if (modesTrace(f)) actives -= TensembleObjets::de({84, 86, 87, 93, 106, 118, 120, 122, 179}) | creerEtDivers();
    if (f.revueEtapes)
        actives = TensembleObjets::de({commandeRevue}) |
                  (actives - TensembleObjets::de({84, 93, 106, 118, 120, 122}) - creerEtDivers());
    if (f.modeTrace) actives.retire(commandeTraceALaDemande);
    if (f.modeTraceALaDemande) actives.retire(commandeTrace);
    e.commandesActives = actives;

    e.commandesCochees = commandesCochees(f);

    e.dernier = premiereCommandePrototype;
    for (int slot = 1; slot <= capacitePrototypes && e.nbPrototypes < prototypesEtatMenus; ++slot) {
        if (!prototypePourMenus(f, slot)) continue;
        const std::size_t k = e.nbPrototypes++;
        e.nomsPrototypes[k].affecte(prototypeNumero(f.listePrototypes, slot)->titre.vue());
        e.commandesPrototypes[k] = premiereCommandePrototype + slot;
    }
}

void remplitEtatBoutons(const TfigureVarenda& f, TetatBoutons& e) {
    e = TetatBoutons{};
    e.traceActive = modesTrace(f) ? 1 : 0;
    TensembleObjets actives = f.commandesDisponibles;
    if (modesTrace(f)) actives -= TensembleObjets::de({81, 86, 87, 88, 91});
    if (f.revueEtapes) actives -= TensembleObjets::de({81, 82, 83, 88, 91});
    if (f.modeTrace) actives.retire(commandeTraceALaDemande);
    if (f.modeTraceALaDemande) actives.retire(commandeTrace);
    e.commandesActives = actives;
    e.commandesEnfoncees = commandesCochees(f) & TensembleObjets::de({commandeRoxyAffiche, commandeTrace,
                                                                       commandeTraceALaDemande, commandeLimiterImage,
                                                                       commandeTraitsEpais, commandeTemps});
}

}  // namespace vr

VK_EXPORT void VRAfficheMenu(std::int32_t numero) {
    using namespace vr;
    base::gardeEntree([&] {
        TfigureVarenda* f = figureNumero(numero);
        if (!f) return;
        if (!plat::isMenu(f->menuFigure)) {
            f->menuFigure = construitMenuFigure(f->commandesDisponibles, *f);
            if (!f->menuFigure) return;
            metAJourEtatMenus(*f);
        }
        const plat::Hwnd fenetre = fenetreDessinFigure(*f);
        if (!plat::isWindow(fenetre)) return;  // nowhere for the choice to come back
        plat::Point p{};
        if (!plat::cursorPosOnScreen(p)) {
            plat::Rect r{};
            plat::getClientRect(fenetre, r);
            p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            plat::clientToScreen(fenetre, p);
        }
        plat::trackPopupMenu(f->menuFigure, plat::TPM_BOTTOMALIGN | plat::TPM_RIGHTALIGN, p, fenetre);
        const auto choix = plat::peekMessage(fenetre, plat::WM_COMMAND, plat::WM_COMMAND, true);
        if (choix) lanceCommandeChoisie(numero, static_cast<std::uint32_t>(choix->wParam));
    });
}

VK_EXPORT plat::Hmenu VRMenuDeLaFigure(std::int32_t numero) {
    return base::gardeEntree(plat::Hmenu{0}, [&] {
        const vr::TfigureVarenda* f = vr::figureNumero(numero);
        return f ? f->menuFigure : plat::Hmenu{0};
    });
}

VK_EXPORT void VRmiseAjourMenus(std::int32_t numero, vr::TetatMenus* etat) {
    base::gardeEntree([&] {
        const vr::TfigureVarenda* f = vr::figureNumero(numero);
        if (f && etat) vr::remplitEtatMenus(*f, *etat);
    });
}

VK_EXPORT void VRmiseAjourBoutons(std::int32_t numero, vr::TetatBoutons* etat) {
    base::gardeEntree([&] {
        const vr::TfigureVarenda* f = vr::figureNumero(numero);
        if (f && etat) vr::remplitEtatBoutons(*f, *etat);
    });
}
