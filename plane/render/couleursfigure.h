#pragma once
// The colours every stage of drawing shares: the palette black and white, which swap on
// figures on black, and the colour of the figure's background.
#include "base/couleurs.h"
#include "plane/model/figure.h"

namespace vr {

constexpr base::Couleur noirPalette = 1;
constexpr base::Couleur blanc = base::couleurRGB(255, 255, 255);

// On black, the palette black (1) and white swap; other colours stay.
constexpr base::Couleur couleurSurFondNoir(base::Couleur couleur, bool fondNoir) {
    if (!fondNoir) return couleur;
    if (couleur == noirPalette) return blanc;
    if (couleur == blanc) return noirPalette;
    return couleur;
}

// Whether a paint of the figure now would be on black (the shared setting, for figures of the
// program's own windows outside metafile copies).
bool figureSurFondNoir(const TfigureVarenda& figure);
// The colour the background is painted with, outside figures on black.
base::Couleur couleurFondFigure(const TfigureVarenda& figure);

}  // namespace vr
