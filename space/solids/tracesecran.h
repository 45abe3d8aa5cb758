#pragma once
// Traces on the screen: the two trace modes switched on and off, the objects that leave a trace
// marked, the kept positions projected to the window (all of them after a view change, only the
// newest one after a move) and painted under the figure.
#include <cstdint>

#include "space/foundation/figure.h"
#include "space/solids/traces.h"

namespace kr {

// Trace mode: every move of a free object keeps a position of each marked object. Nothing when
// the mode is on already or the trace selection is empty.
void demarreModeTrace(TfigureKorimble& f);
// Trace-on-demand mode: positions are kept when the user asks; no object is marked.
void demarreTraceALaDemande(TfigureKorimble& f);
// Leaves both modes: every user object loses its trace mark, the kept positions are freed and
// the figure repainted. Nothing when neither mode is on.
void arreteModesTrace(TfigureKorimble& f);
// Every object of the trace selection gets its trace mark.
void marqueObjetsTraces(TfigureKorimble& f);
// The trace selection becomes the antecedents of object n.
void ensembleDesAntecedents(TfigureKorimble& f, int n);

// Every kept position projected for the current view.
void calculeTraces(TfigureKorimble& f);
// The newest position of each trace that received one since it was last projected.
void calculeDerniereTrace(TfigureKorimble& f);

// The screen part of a kept copy of object n: a curve's vertices, a polyhedron's edges cut by
// the hiding solids, a mesh's vertices.
void projetteTraceCourbe(TfigureKorimble& f, int n, TpositionCopie& position);
void projetteTracePolyedre(TfigureKorimble& f, int n, TpositionCopie& position);
void projetteTraceMaillage(TfigureKorimble& f, int n, TpositionCopie& position);

// Paints every trace on the figure's device context (under the objects).
void dessineTraces(TfigureKorimble& f);

}  // namespace kr
