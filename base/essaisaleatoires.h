#pragma once
// What the property tests of both libraries share about random trials: the laws of the values a
// free object's placing reals take, and the rank reported after several evaluations.
#include <array>
#include <cstdint>

namespace base {

// The laws, numbered as both libraries' tables of free objects give them.
enum : std::uint8_t {
    loiReelQuelconque = 1,    // [-50, 50)
    loiPositionRelative = 2,  // [0, 1)
    loiAngle = 3,             // radians, [-3.1415927, 3.1415927)
    loiEntier = 4,            // integers -50..49
    loiReelPositif = 5,       // [0, 50)
    loiLongitude = 6,         // degrees, [-180, 180)
    loiLatitude = 7,          // degrees, [-90, 90)
};

// One value drawn by the law from the platform's generator: one real first, then for the
// integer law one integer; an unknown law gives that real.
double valeurAleatoireDeLoi(std::uint8_t loi);

constexpr int nombreRangsCompteurs = 10;
// Counters of ranks 1 to 10: the first k in 1..9 with c(k) >= c(k + 1), else 10. With two ranks
// counted, the one counted more often, the first on a tie.
std::uint8_t rangLePlusSouvent(const std::array<std::uint8_t, nombreRangsCompteurs>& compteurs);

}  // namespace base
