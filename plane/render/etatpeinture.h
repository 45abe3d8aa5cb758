#pragma once
// The state of the paint under way, and the scaling of scaled output: what the painting and the
// drawing zones both read, below either.
#include <cstdint>

#include "platform/types.h"

namespace vr {

// One paint's state; paints never overlap, so it is the library's.
struct EtatPeinture {
    plat::Rect decoupe{};  // the clipping rectangle
    bool tirets = false;   // every line goes through traceTirets
    std::int32_t largeurPoint = 1;
    bool etiquetteAgrandie = false;  // the label is drawn with the thick-lines font
    bool dessinTrace = false;        // an old shape painted into the trace bitmap: no names
    bool sortieEchelonnee = false;
    double echelle = 1;
    bool fondNoir = false;  // figures on black, for this paint only
};
EtatPeinture& etatPeinture();

// Scaled output (metafile copies); the identity otherwise.
std::int32_t echelonne(std::int32_t coordonnee);
plat::Point echelonnePoint(std::int32_t x, std::int32_t y);
plat::Rect echelonneRectangle(const plat::Rect& rectangle);

}  // namespace vr
