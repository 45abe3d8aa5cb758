#include "space/ui/menusfigure.h"

#include <string>
#include <string_view>

#include "base/erreurs.h"
#include "base/messagesprives.h"
#include "platform/menu.h"
#include "platform/popupmenu.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/langues.h"
#include "space/foundation/phrases.h"
#include "space/foundation/styles.h"
#include "space/model/nouvellefigure.h"
#include "space/model/prototypes.h"
#include "space/text/crochetsinterface.h"
#include "space/text/ecriture.h"
#include "space/ui/arbremenus.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/evenements.h"

namespace kr {

// Named, so that the sources batched with this one keep their own helpers apart.
namespace menus_espace {

constexpr std::uint16_t menuCreer = 232;
constexpr std::uint16_t menuDivers = 235;
constexpr std::uint16_t menuFiltrer = 254;
enum : std::uint16_t {
    menuNomsAffiches = 80,
    menuBoutonRepeter = 81,
    menuTrace = 82,
    menuTraceALaDemande = 83,
    menuBoutonStyle = 88,
    menuBoutonRappels = 91,
    menuRevue = 94,
    menuHorloge = 99,
    menuImporter = 112,
    menuTraitsEpais = 117,
    menuLimiteImage = 121,
    menuRxyzAffiche = 178,
    menuFilDeFer = 183,
    menuProjectionOblique = 193,
    menuPlanIsole = 199,
    menuPlanDeFaceMaintenu = 200,
    menuPointillesCaches = 215,
};

// What the trace modes and the step review keep from being run, beside "Créer" and "Divers".
const TensembleObjets commandesHorsModes = TensembleObjets::de({84, 86, 87, 93, 106, 118, 120, 122});

bool modesTraceMenus(const TfigureKorimble& f) { return f.modeTrace || f.modeTraceALaDemande; }

bool rxyzDessine(const TfigureKorimble& f) { return objetDessine(objetNumero(f, objetRxyz).style); }

TensembleObjets creerEtDiversMenus() {
    return ensembleCommandesDuMenu(menuCreer) | ensembleCommandesDuMenu(menuDivers);
}

// What the main program shows ticked; its buttons show most of them pressed.
TensembleObjets commandesCocheesMenus(const TfigureKorimble& f) {
    TensembleObjets cochees{};
    auto si = [&cochees](bool oui, std::uint16_t c) {
        if (oui) cochees.ajoute(c);
    };
    si(rxyzDessine(f), menuRxyzAffiche);
    si(f.modeTrace, menuTrace);
    si(f.modeTraceALaDemande, menuTraceALaDemande);
    si(f.revueEtapes, menuRevue);
    si(f.horlogeEnMarche, menuHorloge);
    si(f.echangeActif, menuImporter);
    si(f.cadreImageAffiche, menuLimiteImage);
    si(f.traitsEpais, menuTraitsEpais);
    si(f.nomsPointsAffiches, menuNomsAffiches);
    si(f.filDeFer, menuFilDeFer);
    si(f.pointillesCaches, menuPointillesCaches);
    si(f.projectionOblique, menuProjectionOblique);
    si(f.planIsoleActif, menuPlanIsole);
    si(f.planDeFaceMaintenu, menuPlanDeFaceMaintenu);
    return cochees;
}

const Tprototype* prototypeDeSlot(const TfigureKorimble& f, int slot) {
    if (!f.listePrototypes || slot < 1 || slot > capacitePrototypes) return nullptr;
    return f.listePrototypes->prototypes[static_cast<std::size_t>(slot - 1)];
}

void ajoutePrototypesMenu(plat::Hmenu menu, const TfigureKorimble& f) {
    for (int slot = 1; slot <= capacitePrototypes; ++slot) {
        if (!prototypePourMenus(f, slot)) continue;
        const std::string_view titre = prototypeDeSlot(f, slot)->titre.vue();
        plat::appendMenu(menu, plat::MF_STRING, base::premiereCommandePrototype + slot,
                         titre.substr(0, base::longueurNomPrototypeMenu));
    }
}

}  // namespace menus_espace

bool prototypePourMenus(const TfigureKorimble& f, int slot) {
    using namespace menus_espace;
    const Tprototype* p = prototypeDeSlot(f, slot);
    return p && !(p->sousFigure && p->sousFigure->prototypeHorsMenu);
}

plat::Hmenu construitMenuFigure(const TensembleObjets& autorisees, const TfigureKorimble& f) {
    using namespace menus_espace;
    TensembleObjets concernes = groupesDeMenuConcernes(autorisees);
    for (int slot = 1; slot <= capacitePrototypes; ++slot)
        if (prototypePourMenus(f, slot)) {
            concernes.ajoute(base::sousMenuPrototypes);
            break;
        }
    return base::construitMenuArbre(arbreEspace(), autorisees, concernes, phraseDeNumero,
                                    [&f](plat::Hmenu sous) { ajoutePrototypesMenu(sous, f); });
}

void metAJourEtatMenus(TfigureKorimble& f) {
    using namespace menus_espace;
    if (plat::isMenu(f.menuFigure)) {
        base::ItemsParLibelle m(f.menuFigure, phraseDeNumero);
        const TensembleObjets& autorisees = f.commandesPermises;
        TensembleObjets& grisees = f.etatMenus;
        grisees.vide();
        m.coche(menuTrace, false);
        m.coche(menuTraceALaDemande, false);
        for (std::uint16_t c = 1; c <= 255; ++c)
            if (autorisees.contient(c)) m.active(c);
        if (modesTraceMenus(f) || f.revueEtapes) {
            grisees = commandesHorsModes | TensembleObjets::de({menuCreer, menuDivers});
            if (f.modeTrace) {
                m.coche(menuTrace, true);
                grisees.ajoute(menuTraceALaDemande);
            }
            if (f.modeTraceALaDemande) {
                m.coche(menuTraceALaDemande, true);
                grisees.ajoute(menuTrace);
            }
            if (f.revueEtapes) {
                m.coche(menuRevue, true);
                grisees.ajoute(menuTrace);
                grisees.ajoute(menuTraceALaDemande);
                grisees.retire(menuRevue);
                grisees.retire(menuDivers);
                m.grise(menuFiltrer);
            }
        }
        m.coche(menuHorloge, f.horlogeEnMarche);
        m.coche(menuRevue, f.revueEtapes);
        m.coche(menuImporter, f.echangeActif);
        m.coche(menuFilDeFer, f.filDeFer);
        if (f.filDeFer) grisees.ajoute(menuPointillesCaches);
        m.coche(menuPointillesCaches, f.pointillesCaches);
        m.coche(menuLimiteImage, f.cadreImageAffiche);
        for (std::uint16_t c = 1; c <= 255; ++c)
            if (autorisees.contient(c) && grisees.contient(c)) m.grise(c);
        m.coche(menuRxyzAffiche, rxyzDessine(f));
        m.coche(menuTraitsEpais, f.traitsEpais);
        m.coche(menuNomsAffiches, f.nomsPointsAffiches);
        m.coche(menuProjectionOblique, f.projectionOblique);
        m.coche(menuPlanIsole, f.planIsoleActif);
        m.coche(menuPlanDeFaceMaintenu, f.planDeFaceMaintenu);
    }
    // Only the main program's own figure window passes it on; a host is not told.
    if (figureAutonome(f) && f.fenetreFigure) plat::post(f.fenetreFigure, base::WM_MENUS_A_RAFRAICHIR, 0, 0);
}

void detruitMenuDeFigure(TfigureKorimble& f) {
    if (!f.menuFigure) return;
    detruitMenu(f.menuFigure);
    f.menuFigure = 0;
}

void detruitMenuFigure(std::int32_t numero) {
    if (TfigureKorimble* f = figureDeNumero(numero)) detruitMenuDeFigure(*f);
}

void detruitMenusDesFigures() {
    for (std::int32_t n = 1; n <= nombreFiguresOuvertes; ++n) detruitMenuFigure(n);
}

void remplitEtatMenus(const TfigureKorimble& f, base::TetatMenus& e) {
    using namespace menus_espace;
    e.traceActive = modesTraceMenus(f) ? 1 : 0;
    e.revueActive = f.revueEtapes ? 1 : 0;
    TensembleObjets actives = f.commandesPermises;
    if (modesTraceMenus(f)) actives -= commandesHorsModes | creerEtDiversMenus();
    if (f.revueEtapes)
        actives = TensembleObjets::de({menuRevue}) |
                  (actives - TensembleObjets::de({84, 93, 106, 118, 120, 122}) - creerEtDiversMenus());
    if (f.modeTrace) actives.retire(menuTraceALaDemande);
    if (f.modeTraceALaDemande) actives.retire(menuTrace);
    if (f.filDeFer) actives.retire(menuPointillesCaches);
    e.commandesActives = actives;
    e.commandesCochees = commandesCocheesMenus(f);

    e.nbPrototypes = 0;
    e.dernier = base::premiereCommandePrototype;
    for (int slot = 1; slot <= capacitePrototypes && e.nbPrototypes < base::prototypesEtatMenus; ++slot) {
        if (!prototypePourMenus(f, slot)) continue;
        const std::size_t k = e.nbPrototypes++;
        e.nomsPrototypes[k].affecte(prototypeDeSlot(f, slot)->titre.vue());
        e.commandesPrototypes[k] = base::premiereCommandePrototype + slot;
    }
}

void remplitEtatBoutons(const TfigureKorimble& f, base::TetatBoutons& e) {
    using namespace menus_espace;
    e.traceActive = modesTraceMenus(f) ? 1 : 0;
    TensembleObjets actives = f.commandesPermises;
    if (modesTraceMenus(f)) actives -= TensembleObjets::de({menuBoutonRepeter, 86, 87, menuBoutonStyle, menuBoutonRappels});
    if (f.modeTrace) actives.retire(menuTraceALaDemande);
    if (f.modeTraceALaDemande) actives.retire(menuTrace);
    if (f.revueEtapes)
        actives -= TensembleObjets::de({menuBoutonRepeter, menuTrace, menuTraceALaDemande, menuBoutonStyle,
                                        menuBoutonRappels});
    if (f.filDeFer) actives.retire(menuPointillesCaches);
    e.commandesActives = actives;
    e.commandesEnfoncees =
        commandesCocheesMenus(f) - TensembleObjets::de({menuRevue, menuImporter, menuNomsAffiches});
}

void installeMenus() {
    CrochetsInterface& t = crochetsInterface();
    t.interditMenu = interditMenu;
    t.autoriseMenu = autoriseMenu;
    crochetsEcriture.positionsMenusInterdits = positionsMenusInterdits;
    crochetsFigure().metAJourEtatMenus = metAJourEtatMenus;
    crochetsFigure().detruitMenuFigure = detruitMenuDeFigure;
    crochetsEvenements().metAJourEtatMenus = metAJourEtatMenus;
    crochetsLangue.detruitMenusDesFigures = detruitMenusDesFigures;
}

}  // namespace kr

VK_EXPORT std::int32_t KRAfficheMenu(std::int32_t numero) {
    using namespace kr;
    return base::gardeEntree(std::int32_t{0}, [&]() -> std::int32_t {
        TfigureKorimble* f = figureDeNumero(numero);
        if (!f) return 0;
        if (!plat::isMenu(f->menuFigure)) {
            f->menuFigure = construitMenuFigure(f->commandesPermises, *f);
            if (!f->menuFigure) return 0;
            metAJourEtatMenus(*f);
        }
        const plat::Hwnd fenetre = fenetreDessinFigure(*f);
        if (!plat::isWindow(fenetre)) return 0;  // nowhere for the choice to come back
        plat::Point p{};
        if (!plat::cursorPosOnScreen(p)) {
            plat::Rect r{};
            plat::getClientRect(fenetre, r);
            p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            plat::clientToScreen(fenetre, p);
        }
        plat::trackPopupMenu(f->menuFigure, plat::TPM_RIGHTALIGN | plat::TPM_BOTTOMALIGN, p, fenetre);
        const auto choix = plat::peekMessage(fenetre, plat::WM_COMMAND, plat::WM_COMMAND, true);
        if (!choix) return 0;
        TmessageFigure m{messageFigureCommande, static_cast<std::int32_t>(choix->wParam), 0, 0};
        return traiteMessageKRParNumero(numero, &m) ? 1 : 0;
    });
}

VK_EXPORT plat::Hmenu KRMenuDeLaFigure(std::int32_t numero) {
    return base::gardeEntree(plat::Hmenu{0}, [&] {
        const kr::TfigureKorimble* f = kr::figureDeNumero(numero);
        return f ? f->menuFigure : plat::Hmenu{0};
    });
}

VK_EXPORT void KRmiseAjourMenus(std::int32_t numero, base::TetatMenus* etat) {
    base::gardeEntree([&] {
        const kr::TfigureKorimble* f = kr::figureDeNumero(numero);
        if (f && etat) kr::remplitEtatMenus(*f, *etat);
    });
}

VK_EXPORT void KRmiseAjourBoutons(std::int32_t numero, base::TetatBoutons* etat) {
    base::gardeEntree([&] {
        const kr::TfigureKorimble* f = kr::figureDeNumero(numero);
        if (f && etat) kr::remplitEtatBoutons(*f, *etat);
    });
}
