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

}  // namespace kr
