#pragma once
// Redrawing a space figure while something moves: after a free object was dragged, piloted or
// given new values, only what depends on it is recomputed, pre-drawn and screened again, unless
// a filled solid was pre-drawn again, which may hide anything: then every object is screened.
// Free objects also give and take their placing values as one list of at most 40 reals.
#include <array>
#include <cstdint>
#include <span>

#include "space/foundation/figure.h"

namespace kr {

// The value list of placeObjetsLibres and litValeursObjetsLibres.
constexpr int capaciteValeursLibres = 40;
using TvaleursLibres = std::array<double, capaciteValeursLibres>;

// After the piloted or dragged free object moved (its dependants carry dependDuPilote).
void redessineApresMouvement(TfigureKorimble& f);

// After the free objects of the set were given new values: what depends on them recomputed,
// stuck points put back on their points, pre-drawn and screened again, then the repaint.
void recalculeEtRedessineDependants(TfigureKorimble& f, TensembleObjets ensemble);

// The free objects of the set, in increasing order, take their placing reals from the list. An
// object whose values would pass the list's end (at most 40 values) is not placed and the walk
// ends before it; what was placed is still recomputed, and redrawn when asked.
bool placeObjetsLibres(TfigureKorimble& f, const TensembleObjets& ensemble, std::span<const double> valeurs,
                       bool redessine);

// The placing reals of the free objects of the set, in the same walk; an object whose values
// would pass index 40 is not read and ends the walk. The answer is the number of values read.
int litValeursObjetsLibres(const TfigureKorimble& f, const TensembleObjets& ensemble, TvaleursLibres& valeurs);

}  // namespace kr
