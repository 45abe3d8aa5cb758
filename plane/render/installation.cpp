#include "plane/render/installation.h"

#include "plane/model/figures.h"
#include "plane/render/blocdessin.h"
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
}

}  // namespace vr
