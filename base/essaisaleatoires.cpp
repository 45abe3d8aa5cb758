/*
 * Draws random trial values by law and picks a rank from counters.
 */
#include "base/essaisaleatoires.h"

#include "platform/system.h"

namespace base {

double valeurAleatoireDeLoi(std::uint8_t loi) {
    // Drawn before the switch, even for the integer law; moving it would shift every later draw.
    const double r = plat::randomReal();
    switch (loi) {
        case loiReelQuelconque: return r * 100 - 50;
        case loiPositionRelative: return r;
        // The constants as the system writes them, not 2 pi and pi to full precision.
        case loiAngle: return r * 6.2831854 - 3.1415927;
        case loiEntier: return static_cast<double>(plat::randomInt(100)) - 50;
        case loiReelPositif: return r * 50;
        case loiLongitude: return r * 360 - 180;
        case loiLatitude: return r * 180 - 90;
        default: return r;
    }
}

// Stops at the first counter its successor does not exceed: 2, 5, 3 gives 2, but 3, 1, 9 gives 1.
std::uint8_t rangLePlusSouvent(const std::array<std::uint8_t, nombreRangsCompteurs>& c) {
    for (int k = 1; k <= nombreRangsCompteurs - 1; ++k)
        if (c[static_cast<std::size_t>(k - 1)] >= c[static_cast<std::size_t>(k)]) return static_cast<std::uint8_t>(k);
    return nombreRangsCompteurs;
}

}  // namespace base
