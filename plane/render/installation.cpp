#include "plane/render/installation.h"

#include "plane/foundation/crochets.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/figures.h"
#include "plane/render/arbremenus.h"
#include "plane/render/blocdessin.h"
#include "plane/render/imagefigure.h"
#include "plane/render/menusfigure.h"
#include "plane/render/pipeline.h"
#include "plane/render/traces.h"
#include "platform/dc.h"

namespace vr {

void installeRendu() {
    CrochetsRendu& c = crochetsRendu;
    c.libereBlocDessin = libereBlocDessin;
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
    // The model's rectangle is left, top, right and bottom, right and bottom outside it.
    c.calculeRectangleImage = [](TfigureVarenda& f, plat::Rect& rectangle) {
        const plat::Rect r = calculeRectangleImage(f);
        rectangle = {r.left, r.top, r.left + r.right, r.top + r.bottom};
    };
    c.remplitBitmapImpressionCopie = [](TfigureVarenda& f) { remplitBitmapImpressionCopie(f); };
    peintCadreImage = dessineCadreImage;
    libereImageImpressionCopie = [](void* image) {
        plat::deleteObject(static_cast<plat::HBitmap>(reinterpret_cast<std::uintptr_t>(image)));
    };
    installeMenus();
}

void installeMenus() {
    CrochetsRendu& c = crochetsRendu;
    c.metAJourEtatMenus = metAJourEtatMenus;
    c.interditMenu = interditMenu;
    c.autoriseMenu = autoriseMenu;
    c.listeMenusInterdits = listeMenusInterdits;
    c.codeMenuDeCommande = codeMenuDeCommande;
    c.commandeDeCodeMenu = commandeDeCodeMenu;
    crochetsInterface.detruitMenusDesFigures = detruitMenusDesFigures;
}

}  // namespace vr
