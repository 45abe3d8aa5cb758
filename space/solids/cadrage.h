#pragma once
// The size of a space figure's drawing area, read from its window.
#include "space/foundation/figure.h"

namespace kr {

// Reads the client rectangle of the figure's own window, or of its host less one pixel each
// way (the host frames the picture); true when the size changed and the view was set up again.
// A failed read, an empty client or the same size leaves the stored size (false).
bool ajusteTailleFenetre(TfigureKorimble& f);

}  // namespace kr
