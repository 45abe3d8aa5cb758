#pragma once
// Picking: the object drawn under a point of a space figure's window.
#include <cstdint>

#include "space/foundation/figure.h"

namespace kr {

// The object drawn under (x, y), or 0.
void objetSousLaSouris(TfigureKorimble& figure, int x, int y, int& objet);
// x and y taken from the message's parameter as unsigned 16-bit values.
bool objetCliqueSousLaSouris(TfigureKorimble& figure, const TmessageFigure& message, int& objet);

}  // namespace kr
