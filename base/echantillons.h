#pragma once
// Two functions or two sequences compared at sample points, the same way in both libraries: the
// caller gives the values at one abscissa, these walk the samples and stop at the first
// disagreement.
#include <cmath>
#include <utility>

namespace base {

// Two values at one abscissa agree: both undefined, or both defined and within e.
inline bool valeursEnAccord(bool indefinie1, double y1, bool indefinie2, double y2, double e) {
    if (indefinie1 || indefinie2) return indefinie1 && indefinie2;
    return std::fabs(y1 - y2) < e;
}

// n points (rounded to nearest, halves to even) equally spaced from a to b, ends exchanged when
// b < a: accord(x) at each. n = 0 is false; one point is compared at a alone, where the step
// would divide by zero.
template <class Accord>
bool accordAuxPoints(double a, double b, double n, Accord&& accord) {
    const double points = std::nearbyint(n);
    if (!(points >= 1)) return false;
    if (b < a) std::swap(a, b);
    const double pas = points > 1 ? (b - a) / (points - 1) : 0;
    for (int l = 1; l <= static_cast<int>(points); ++l)
        if (!accord(a + (l - 1) * pas)) return false;
    return true;
}

// accord(k) at every integer from a to b, both rounded to nearest and exchanged when b < a.
template <class Accord>
bool accordAuxEntiers(double a, double b, Accord&& accord) {
    double ka = std::nearbyint(a), kb = std::nearbyint(b);
    if (kb < ka) std::swap(ka, kb);
    for (double k = ka; k <= kb; ++k)
        if (!accord(k)) return false;
    return true;
}

}  // namespace base
