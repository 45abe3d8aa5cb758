/*
 * Ties plane figures to the menu code shared in base, by giving it the plane's menu tree, phrases
 * and command sets along with a figure's current modes and prototypes. The exported functions take
 * a figure number, and the functions inside the namespace mostly work on the figure itself. A
 * command chosen in the pop-up menu returns to the figure as a WM_COMMAND message instead of being
 * run here.
 */
#include "plane/render/menusfigure.h"

#include <string>

#include "base/erreurs.h"
#include "base/menusfigure.h"
#include "base/messagesprives.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/figures.h"
#include "plane/model/prototypes.h"
#include "plane/model/styles.h"
#include "plane/render/arbremenus.h"
#include "plane/render/evenements.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace vr {

namespace {

// What the trace modes and the step review keep from being run.
const base::MenusDeBibliotheque& menusPlan() {
    // Built on the first call and shared by all figures afterwards. The two sets are told apart by
    // position alone, and the second is contained in the first.
    static const base::MenusDeBibliotheque menus{
        arbrePlan(),
        phraseDeNumero,
        TensembleObjets::de({81, 84, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 98, 106, 107, 108, 109, 110, 111, 114,
                             116, 118, 120, 122, 179}),
        TensembleObjets::de({84, 86, 87, 93, 106, 118, 120, 122, 179}),
    };
    return menus;
}

// The state is computed afresh at each call, so it follows the figure's modes. Without a shared
// table, or when copying is allowed, no extra items are greyed here.
base::EtatFigurePourMenus etatPourMenus(const TfigureVarenda& f) {
    base::EtatFigurePourMenus e;
    // The style bit means not drawn, so the test is inverted: a clear bit gives true.
    const bool roxyDessine = !(f.objets[objetRoxy].styleObjet.motStyle & styleNonDessine);
    e.modes = base::modesMenusDe(f, f.tempsActif, f.importationActive, f.doubleCadreActif, roxyDessine);
    // Copies forbidden by the main program grey the copy and paste items.
    if (const TtableDesVariablesPartagees* t = tablePartagee(); t && t->copieInterdite)
        e.griseesEnPlus = TensembleObjets::de({106, 123, 124});
    return e;
}

// Building the menu and filling its state both take this list, so they go by the same prototypes.
std::vector<base::PrototypeDeMenu> prototypesDesMenus(const TfigureVarenda& f) {
    return base::prototypesDesMenus(capacitePrototypes,
                                    [&f](int slot) { return prototypeNumero(f.listePrototypes, slot); });
}

// The chosen command goes to the figure as its menu command.
// The choice goes through the figure's dispatcher, as the window's own WM_COMMAND would.
void lanceCommandeChoisie(std::int32_t numero, std::uint32_t commande) {
    // A command number below 65536 leaves the high word at zero, which in WM_COMMAND marks a menu
    // item.
    TmessageFigure m{plat::WM_COMMAND, static_cast<std::int32_t>(commande), 0, 0};
    traiteMessageVRParNumero(numero, &m);
}

}  // namespace

bool prototypePourMenus(const TfigureVarenda& f, int slot) {
    return base::prototypeOffertAuxMenus(prototypeNumero(f.listePrototypes, slot));
}

// The allowed commands come from the caller; the figure supplies only its prototypes.
plat::Hmenu construitMenuFigure(const TensembleObjets& autorisees, const TfigureVarenda& f) {
    return base::construitMenuFigureArbre(menusPlan(), autorisees, prototypesDesMenus(f));
}

void metAJourEtatMenus(TfigureVarenda& f) {
    if (plat::isMenu(f.menuFigure))
        base::metAJourItemsMenuFigure(menusPlan(), f.menuFigure, f.commandesDisponibles, f.commandesEtatMenus,
                                      etatPourMenus(f));
    // Posted whether or not the figure has a menu; the message is queued, so the window refreshes
    // later.
    if (figureAutonome(f)) plat::post(f.fenetreDessin, base::WM_MENUS_A_RAFRAICHIR, 0, 0);
}

// Figure numbers start at 1 and the bound is included: with 3 open figures the loop covers 1, 2
// and 3.
void detruitMenusDesFigures() {
    for (std::int32_t n = 1; n <= nombreFiguresOuvertes; ++n) detruitMenuFigure(n);
}

// Writes into the caller's structure and leaves the figure unchanged, unlike metAJourEtatMenus,
// which updates the menu itself.
void remplitEtatMenus(const TfigureVarenda& f, TetatMenus& e) {
    base::remplitEtatMenusFigure(menusPlan(), f.commandesDisponibles, etatPourMenus(f), prototypesDesMenus(f), e);
}

void remplitEtatBoutons(const TfigureVarenda& f, TetatBoutons& e) {
    base::remplitEtatBoutonsFigure(f.commandesDisponibles, etatPourMenus(f), e);
}

}  // namespace vr

VK_EXPORT void VRAfficheMenu(std::int32_t numero) {
    using namespace vr;
    // An unknown number ends the call with nothing shown; the return leaves only the lambda.
    base::gardeEntree([&] {
        TfigureVarenda* f = figureNumero(numero);
        if (!f) return;
        const auto choix = base::choisitDansMenuFigure(
            f->menuFigure, [f] { return construitMenuFigure(f->commandesDisponibles, *f); },
            [f] { metAJourEtatMenus(*f); }, fenetreDessinFigure(*f));
        // No choice sends nothing. The command goes out by number, so f is not used again once the
        // menu has closed.
        if (choix) lanceCommandeChoisie(numero, *choix);
    });
}

// The look-up function is passed along with the number, so the figure is found in base, as for the
// two exports below.
VK_EXPORT plat::Hmenu VRMenuDeLaFigure(std::int32_t numero) {
    return base::menuDeFigureNumero(vr::figureNumero, numero);
}

VK_EXPORT void VRmiseAjourMenus(std::int32_t numero, vr::TetatMenus* etat) {
    base::remplitEtatFigureNumero(vr::figureNumero, numero, etat, vr::remplitEtatMenus);
}

VK_EXPORT void VRmiseAjourBoutons(std::int32_t numero, vr::TetatBoutons* etat) {
    base::remplitEtatFigureNumero(vr::figureNumero, numero, etat, vr::remplitEtatBoutons);
}
