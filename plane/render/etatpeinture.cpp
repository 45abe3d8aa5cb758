/*
 * Holds the one paint state the library shares and puts coordinates through its scale, rounded to
 * whole numbers, or returns them unchanged while scaled output is off.
 */
#include "plane/render/etatpeinture.h"

#include "base/noyau.h"

namespace vr {

EtatPeinture& etatPeinture() {
    static EtatPeinture etat;
    return etat;
}

std::int32_t echelonne(std::int32_t c) {
    const EtatPeinture& e = etatPeinture();
    return e.sortieEchelonnee ? base::arrondiEntier(c * e.echelle) : c;
}

plat::Point echelonnePoint(std::int32_t x, std::int32_t y) { return {echelonne(x), echelonne(y)}; }

plat::Rect echelonneRectangle(const plat::Rect& r) {
    return {echelonne(r.left), echelonne(r.top), echelonne(r.right), echelonne(r.bottom)};
}

}  // namespace vr
