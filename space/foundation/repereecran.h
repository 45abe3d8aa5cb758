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

// A zoom at which a figure can be drawn: positive, and far enough from 0 and from the largest
// doubles that the bounds, the integer scale and the pixels per unit stay finite, whatever the
// window and whatever the objects within the bounds compute.
constexpr double zoomMinimal = 1e-100;
constexpr double zoomMaximal = 1e100;
constexpr bool zoomDessinable(double zoom) { return zoom >= zoomMinimal && zoom <= zoomMaximal; }

}  // namespace kr
