#pragma once
// The derived fields of a space figure's parallel projection: bounds, integer scale, the two
// projection rows, the view direction and the depth axis. Figure reset needs it, so it lives
// with the record rather than with the drawing.
#include "space/foundation/figure.h"

namespace kr {

// Derives every derived view field from the angles, the zoom, largeurDomaine, the window size,
// the position fractions and the oblique fields. A window without width or height leaves them
// all as they were: its scale would be 0 and its view direction undefined.
void calculeRepereEcran(TfigureKorimble& f);

// A zoom the figure's text writes so that it reads back: written with 11 decimals, one of
// 1e-5 keeps 7 digits, and one of 1e5 is a short number; a figure is drawn at either. The zoom
// commands stop at these bounds; a host's line that gives a zoom beyond them is refused, and a
// figure's text is read at the nearer bound.
constexpr double zoomMinimal = 1e-5;
constexpr double zoomMaximal = 1e5;
constexpr bool zoomRelisible(double zoom) { return zoom >= zoomMinimal && zoom <= zoomMaximal; }

}  // namespace kr
