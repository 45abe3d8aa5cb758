// Starting and stopping the trace modes. They stand above the drawing pipeline: a mode change
// recomputes the figure's records and repaints it.
#include "plane/model/figures.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"
#include "plane/render/pipeline.h"
#include "plane/render/traces.h"

namespace vr {

void demarreModeTrace(TfigureVarenda& f) {
    if (f.modeTrace || f.selectionTrace.estVide()) return;
    f.modeTrace = 1;
    creeTraces(f);
    marqueObjetsTraces(f);
}

void demarreTraceALaDemande(TfigureVarenda& f) {
    if (f.modeTraceALaDemande || f.selectionTrace.estVide()) return;
    f.modeTraceALaDemande = 1;
    creeTraces(f);
}

void arreteModesTrace(TfigureVarenda& f) {
    if (!f.modeTrace && !f.modeTraceALaDemande) return;
    f.modeTrace = f.modeTraceALaDemande = 0;
    for (int n = premierObjetCadre; n <= f.nbObjets; ++n)
        objetNumero(f, n).styleObjet.motStyle &= static_cast<std::uint16_t>(~styleTraceGardee);
    libereTraces(f);
    rafraichitFigure(f);
}

void creeTraces(TfigureVarenda& f) {
    libereTraces(f);
    if (!f.blocDessin) return;
    // Computed with no traces attached, so that nothing is recorded by it.
    calculeDessinFigure(f);
    attacheTraces(f);
}

}  // namespace vr
