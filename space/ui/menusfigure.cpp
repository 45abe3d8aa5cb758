/*
 * Describes the figure's state once for three consumers: its pop-up menu, the main program's menu
 * record and its button record, so that they agree. etatPourMenus turns the figure's flags into
 * modes, ticks and greyed commands, prototypesDesMenus lists its prototypes and menusEspace holds
 * the menu tree; the shared base functions combine these with the figure's permitted commands. The
 * pop-up menu lives in menuFigure, where 0 means not built, and is dropped when its figure goes or
 * the language changes. installeMenus puts these functions in the hook tables through which the
 * dispatcher, the text unit and the language code call them.
 */
#include "space/ui/menusfigure.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/erreurs.h"
#include "base/menusfigure.h"
#include "base/messagesprives.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/langues.h"
#include "space/foundation/phrases.h"
#include "space/foundation/styles.h"
#include "space/model/nouvellefigure.h"
#include "space/model/prototypes.h"
#include "space/model/sauvegardefigure.h"
#include "space/text/crochetsinterface.h"
#include "space/text/ecriture.h"
#include "space/ui/arbremenus.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/evenements.h"

namespace kr {

// Named, so that the sources batched with this one keep their own helpers apart.
namespace menus_espace {

// What the trace modes and the step review keep from being run: the same in the pop-up menu
// and in the main program's.
const base::MenusDeBibliotheque& menusEspace() {
    // Built at the first call and then shared by the figures, so nothing that depends on one
    // figure may go in here. phraseDeNumero is handed over as a function, not as ready texts.
    static const TensembleObjets horsModes = TensembleObjets::de(
        {commandeSelectionTrace, commandeAgrandir, commandeReduire, commandeAnnuler, commandeCopieRappels,
         commandeEditeurFigure, commandeEditeurCommentaire, commandeAnnulerAnnuler});
    static const base::MenusDeBibliotheque menus{arbreEspace(), phraseDeNumero, horsModes, horsModes};
    return menus;
}

base::EtatFigurePourMenus etatPourMenus(const TfigureKorimble& f) {
    base::EtatFigurePourMenus e;
    // Whether the frame is drawn has no flag of its own here: it is read from the style of the
    // Rxyz object.
    const bool rxyzDessine = objetDessine(objetNumero(f, objetRxyz).style);
    e.modes = base::modesMenusDe(f, f.horlogeEnMarche, f.echangeActif, f.cadreImageAffiche, rxyzDessine);
    const std::pair<bool, std::uint16_t> vues[] = {
        {f.filDeFer != 0, commandeFilDeFer},
        {f.pointillesCaches != 0, commandePointillesCaches},
        {f.projectionOblique != 0, commandeProjectionOblique},
        {f.planIsoleActif != 0, commandePlanIsole},
        {f.planDeFaceMaintenu != 0, commandePlanDeFaceMaintenu},
    };
    // Each view command is declared checkable whatever its state, and ticked only when it is on.
    // With filDeFer set and the four others 0, cochablesEnPlus gains five commands and
    // cocheesEnPlus only commandeFilDeFer.
    for (const auto& [oui, c] : vues) {
        e.cochablesEnPlus.ajoute(c);
        if (oui) e.cocheesEnPlus.ajoute(c);
    }
    // Hidden parts have no dotted lines to show in a wire frame.
    if (f.filDeFer) e.horsService.ajoute(commandePointillesCaches);
    return e;
}

const Tprototype* prototypeDeSlot(const TfigureKorimble& f, int slot) {
    // Slots count from 1 and the array from 0, so slot 50 reads element 49. A missing list or a
    // slot out of range gives null instead of a read outside the array.
    if (!f.listePrototypes || slot < 1 || slot > capacitePrototypes) return nullptr;
    return f.listePrototypes->prototypes[static_cast<std::size_t>(slot - 1)];
}

std::vector<base::PrototypeDeMenu> prototypesDesMenus(const TfigureKorimble& f) {
    return base::prototypesDesMenus(capacitePrototypes, [&f](int slot) { return prototypeDeSlot(f, slot); });
}

}  // namespace menus_espace

bool prototypePourMenus(const TfigureKorimble& f, int slot) {
    return base::prototypeOffertAuxMenus(menus_espace::prototypeDeSlot(f, slot));
}

plat::Hmenu construitMenuFigure(const TensembleObjets& autorisees, const TfigureKorimble& f) {
    using namespace menus_espace;
    return base::construitMenuFigureArbre(menusEspace(), autorisees, prototypesDesMenus(f));
}

void metAJourEtatMenus(TfigureKorimble& f) {
    using namespace menus_espace;
    if (plat::isMenu(f.menuFigure))
        base::metAJourItemsMenuFigure(menusEspace(), f.menuFigure, f.commandesPermises, f.etatMenus, etatPourMenus(f));
    // Only the main program's own figure window passes it on; a host is not told.
    if (figureAutonome(f) && f.fenetreFigure) plat::post(f.fenetreFigure, base::WM_MENUS_A_RAFRAICHIR, 0, 0);
}

void detruitMenuDeFigure(TfigureKorimble& f) {
    if (!f.menuFigure) return;
    base::detruitMenu(f.menuFigure);
    // Zeroed so that a second call finds nothing to destroy and the old handle is not used again.
    f.menuFigure = 0;
}

void detruitMenuFigure(std::int32_t numero) {
    if (TfigureKorimble* f = figureDeNumero(numero)) detruitMenuDeFigure(*f);
}

void detruitMenusDesFigures() {
    // Goes by number and leaves it to detruitMenuFigure to pass over a number that names no
    // figure.
    for (std::int32_t n = 1; n <= nombreFiguresOuvertes; ++n) detruitMenuFigure(n);
}

void remplitEtatMenus(const TfigureKorimble& f, base::TetatMenus& e) {
    using namespace menus_espace;
    base::remplitEtatMenusFigure(menusEspace(), f.commandesPermises, etatPourMenus(f), prototypesDesMenus(f), e);
}

void remplitEtatBoutons(const TfigureKorimble& f, base::TetatBoutons& e) {
    // Buttons need neither the menu tree nor the prototypes, only the permissions and the same
    // computed state.
    base::remplitEtatBoutonsFigure(f.commandesPermises, menus_espace::etatPourMenus(f), e);
}

void installeMenus() {
    CrochetsInterface& t = crochetsInterface();
    t.interditMenu = interditMenu;
    t.autoriseMenu = autoriseMenu;
    crochetsEcriture.positionsMenusInterdits = positionsMenusInterdits;
    // The figure hook drops the menu of one record, while the language hook further down drops the
    // menus of all numbered figures. metAJourEtatMenus goes into two tables, so figure code and
    // event code refresh the menus in the same way.
    crochetsFigure().metAJourEtatMenus = metAJourEtatMenus;
    crochetsFigure().detruitMenuFigure = detruitMenuDeFigure;
    crochetsEvenements().metAJourEtatMenus = metAJourEtatMenus;
    crochetsLangue.detruitMenusDesFigures = detruitMenusDesFigures;
    crochetsLangue.langueDesFiguresChangee = langueDesFiguresChangee;
}

}  // namespace kr

VK_EXPORT std::int32_t KRAfficheMenu(std::int32_t numero) {
    using namespace kr;
    return base::gardeEntree(std::int32_t{0}, [&]() -> std::int32_t {
        TfigureKorimble* f = figureDeNumero(numero);
        if (!f) return 0;
        const auto choix = base::choisitDansMenuFigure(
            f->menuFigure, [f] { return construitMenuFigure(f->commandesPermises, *f); },
            [f] { metAJourEtatMenus(*f); }, fenetreDessinFigure(*f));
        if (!choix) return 0;
        // The choice is run as an ordinary command message, and the figure is named again by its
        // number rather than through f, which was looked up before the menu was shown.
        TmessageFigure m{messageFigureCommande, static_cast<std::int32_t>(*choix), 0, 0};
        return traiteMessageKRParNumero(numero, &m) ? 1 : 0;
    });
}

VK_EXPORT plat::Hmenu KRMenuDeLaFigure(std::int32_t numero) {
    return base::menuDeFigureNumero(kr::figureDeNumero, numero);
}

VK_EXPORT void KRmiseAjourMenus(std::int32_t numero, base::TetatMenus* etat) {
    base::remplitEtatFigureNumero(kr::figureDeNumero, numero, etat, kr::remplitEtatMenus);
}

VK_EXPORT void KRmiseAjourBoutons(std::int32_t numero, base::TetatBoutons* etat) {
    base::remplitEtatFigureNumero(kr::figureDeNumero, numero, etat, kr::remplitEtatBoutons);
}
