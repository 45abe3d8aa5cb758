/*
 * Fills the tables of function pointers through which the model, the event code and the mouse code
 * reach the rendering, so that those parts need not call it by name. Functions whose signature
 * fits are assigned directly, and small lambdas adapt the others by narrowing a number, dropping a
 * result or converting a rectangle. The menu hooks are set by a separate function, which the full
 * installation calls last and which can also run alone. Hooks must be installed before code that
 * calls through them runs.
 */
#include "plane/render/installation.h"

#include "plane/foundation/crochets.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/figures.h"
#include "plane/model/sauvegardefigure.h"
#include "plane/render/arbremenus.h"
#include "plane/render/blocdessin.h"
#include "plane/render/cadrage.h"
#include "plane/render/crochetsevenements.h"
#include "plane/render/crochetssouris.h"
#include "plane/render/eligibilite.h"
#include "plane/render/evenements.h"
#include "plane/render/fenetrefigure.h"
#include "plane/render/imagefigure.h"
#include "plane/render/menusfigure.h"
#include "plane/render/pilotage.h"
#include "plane/render/pipeline.h"
#include "plane/render/souris.h"
#include "plane/render/traces.h"
#include "plane/text/editeur.h"
#include "platform/dc.h"

namespace vr {

void installeRendu() {
    CrochetsRendu& c = crochetsRendu;
    c.libereBlocDessin = libereBlocDessin;
    // The handle comes by reference and is set to 0 once deleted, so its holder keeps no dead
    // handle that could be deleted a second time.
    c.libereImageFond = [](plat::HBitmap& image) {
        plat::deleteObject(image);
        image = 0;
    };
    c.reconstruitDessinFigure = reconstruitDessinFigure;
    c.calculeZonesDeDessin = calculeZonesDeDessin;
    c.changeRepereEcran = changeRepereEcran;
    c.redimensionneFigure = redimensionneFigure;
    c.calculeDessinObjet = calculeDessinObjet;
    c.calculeDessinFigure = calculeDessinFigure;
    c.redessineFigure = redessineFigure;
    c.rafraichitFigure = rafraichitFigure;
    c.evalueCouleurVariable = evalueCouleurVariable;
    c.libereTraces = libereTraces;
    c.demarreModeTrace = demarreModeTrace;
    c.demarreTraceALaDemande = demarreTraceALaDemande;
    c.arreteModesTrace = arreteModesTrace;
    c.choisitObjetPilote = choisitObjetPilote;
    c.objetPiloteApresGeste = objetPiloteApresGeste;
    c.marqueDependantsPilote = marqueDependantsPilote;
    // The hook's reason is an int and the function takes a byte, so a reason has to lie between 0
    // and 255 to arrive unchanged.
    c.signaleMouvementPilote = [](TfigureVarenda& f, int raison) {
        signaleMouvementPilote(f, static_cast<std::uint8_t>(raison));
    };
    c.exporteValeursPartagees = exporteValeursPartagees;
    // The command's true or false answer stops here: a caller going through this hook does not
    // learn whether the command was handled.
    c.executeCommandeMenu = [](TfigureVarenda& f, std::uint16_t commande) { executeCommandeMenu(f, commande); };
    CrochetsEvenements& e = crochetsEvenements;
    e.mouvementSouris = mouvementSouris;
    e.pressionSourisGauche = pressionSourisGauche;
    e.relachementSourisGauche = relachementSourisGauche;
    e.pressionSourisDroite = pressionSourisDroite;
    e.relachementSourisDroite = relachementSourisDroite;
    e.placeSouris = placeSouris;
    e.codeEligibiliteDeCommande = codeEligibiliteDeCommande;
    initialiseSouris();
    // The editor takes a 16-bit number; figure numbers run from 1 to 64, so the narrowing loses
    // nothing.
    e.afficheEditeurFigure = [](std::int32_t numero) {
        VRAfficheEditeurFigure(static_cast<std::int16_t>(numero));
    };
    e.marqueObjetsTraces = marqueObjetsTraces;
    crochetsSouris.deplaceCoteCadreImage = [](TfigureVarenda& f, std::int32_t x, std::int32_t y, std::uint8_t cote) {
        deplaceCoteCadreImage(f, x, y, cote);
    };
    // The model's rectangle is left, top, right and bottom, right and bottom outside it.
    c.calculeRectangleImage = [](TfigureVarenda& f, plat::Rect& rectangle) {
        // The last two members change from a size to a position: left 10, top 20, width 100 and
        // height 50 become 10, 20, 110 and 70. An empty picture gives equal opposite sides.
        const plat::Rect r = calculeRectangleImage(f);
        rectangle = {r.left, r.top, r.left + r.right, r.top + r.bottom};
    };
    c.remplitBitmapImpressionCopie = [](TfigureVarenda& f) { remplitBitmapImpressionCopie(f); };
    peintCadreImage = dessineCadreImage;
    // The pointer carries a bitmap handle, not an address, and must not be dereferenced. It passes
    // through an integer of pointer size before becoming a handle again.
    libereImageImpressionCopie = [](void* image) {
        plat::deleteObject(static_cast<plat::HBitmap>(reinterpret_cast<std::uintptr_t>(image)));
    };
    c.activeLaFigure = activeLaFigure;
    c.attendPeintureHote = attendPeintureHote;
    installeMenus();
}

// Writes nothing but menu hooks, so it can serve without the drawing and mouse hooks. The menu
// state function goes into both the rendering and the event tables, and the two entries have to
// stay the same.
void installeMenus() {
    CrochetsRendu& c = crochetsRendu;
    c.metAJourEtatMenus = metAJourEtatMenus;
    crochetsEvenements.metAJourEtatMenus = metAJourEtatMenus;
    c.interditMenu = interditMenu;
    c.autoriseMenu = autoriseMenu;
    c.listeMenusInterdits = listeMenusInterdits;
    c.codeMenuDeCommande = codeMenuDeCommande;
    c.commandeDeCodeMenu = commandeDeCodeMenu;
    crochetsInterface.detruitMenusDesFigures = detruitMenusDesFigures;
    crochetsInterface.langueDesFiguresChangee = langueDesFiguresChangee;
    crochetsInterface.langueRefusee = langueRefuseeParLesFigures;
}

}  // namespace vr
