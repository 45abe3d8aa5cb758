#pragma once
// The painting of one object's screen record on the figure's back buffer, by its kind: the
// primitives of peinture.h for the shapes, the displays, the frames and graduated lines.
#include "plane/model/figure.h"

namespace vr {

void dessineObjet(TfigureVarenda& figure, int objet);

}  // namespace vr
