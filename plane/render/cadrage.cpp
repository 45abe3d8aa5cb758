/*
 * Applies a new zoom, offset, window size or separation line to the figure, then rebuilds its
 * drawing. Zoom and pan test the resulting view before touching any field, so a refusal leaves the
 * figure as it was. They and the return to the initial view set their fields first, then call
 * changeRepereEcran.
 */
#include "plane/render/cadrage.h"

#include <algorithm>

#include "plane/model/figures.h"
#include "plane/model/moteur.h"
#include "plane/render/blocdessin.h"
#include "plane/render/pipeline.h"
#include "plane/render/traces.h"

namespace vr {

namespace {

constexpr std::int32_t ligneSeparationMin = 3;
constexpr std::int32_t margeBasLigneSeparation = 5;

bool modeTraceActif(const TfigureVarenda& f) { return f.modeTrace || f.modeTraceALaDemande; }

}  // namespace

void changeRepereEcran(TfigureVarenda& f) {
    calculeRepereEcran(f);
    recalculeCourbes(f);
    reconstruitDessinFigure(f);
}

void redimensionneFigure(TfigureVarenda& f) {
    const bool change = ajusteTailleFenetre(f);
    TtracesFigure* t = tracesFigure(f);
    // Traces are redone only for a real change of size in a trace mode; the rebuild below runs
    // either way.
    if (change && t && modeTraceActif(f)) {
        recaleTraces(f);
        refaitBitmapTraces(f);
    }
    // The rebuild records nothing while the traces are replayed, and paints them by replay.
    reconstruitDessinFigure(f);
    // Cleared last, since the rebuild must still find the replay on.
    if (t) t->rejeu = 0;
}

bool zoomeCadrage(TfigureVarenda& f, double facteur) {
    if (modeTraceActif(f) || f.cadrageInterdit ||
        !vueRelisible(f.zoom * facteur, f.decalageX * facteur, f.decalageY * facteur, margeCommandesVue))
        return false;
    f.zoom *= facteur;
    // Offsets scale with the zoom: factor 2 takes zoom 1.5 and offset 30 to 3 and 60.
    f.decalageX *= facteur;
    f.decalageY *= facteur;
    changeRepereEcran(f);
    f.figureModifiee.vueChangee();
    return true;
}

bool decaleCadrage(TfigureVarenda& f, double dx, double dy) {
    if (modeTraceActif(f) || f.cadrageInterdit || !vueRelisible(f.zoom, f.decalageX + dx, f.decalageY + dy, margeCommandesVue))
        return false;
    f.decalageX += dx;
    f.decalageY += dy;
    changeRepereEcran(f);
    f.figureModifiee.vueChangee();
    return true;
}

void revientAuCadrageInitial(TfigureVarenda& f) {
    if (f.cadrageInterdit) return;
    f.zoom = f.zoomInitial;
    f.decalageX = f.decalageXInitial;
    f.decalageY = f.decalageYInitial;
    changeRepereEcran(f);
    f.figureModifiee.vueChangee();
}

void deplaceLigneSeparation(TfigureVarenda& f, std::int32_t y) {
    // The minimum is applied last, so it wins in a tiny window: height 6 gives at most 1, then 3.
    y = std::max(std::min(y, f.hauteurFenetre - margeBasLigneSeparation), ligneSeparationMin);
    if (y == f.hauteurZoneAffichages) return;
    f.figureModifiee = 1;
    f.hauteurZoneAffichages = y;
    reconstruitDessinFigure(f);
}

}  // namespace vr
