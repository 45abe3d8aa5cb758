#pragma once
// Arithmetic on the solids' points, vectors and planes, shared by the hull, the inside tests and
// the hiding routines.
#include <array>
#include <cstdint>

#include "space/foundation/objets.h"
#include "space/model/solides.h"

namespace kr::points3 {

// The tolerance of the hull and of the inside tests.
inline constexpr double tolerance = 1e-6;

inline Tpoint3 moins(const Tpoint3& a, const Tpoint3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Tpoint3 plus(const Tpoint3& a, const Tpoint3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline Tpoint3 fois(double k, const Tpoint3& a) { return {k * a[0], k * a[1], k * a[2]}; }
inline double scalaire(const Tpoint3& a, const Tpoint3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
// The value of the plane's equation at x: its signed distance times the normal's length.
inline double valeur(const Tplan& q, const Tpoint3& x) { return q[0] * x[0] + q[1] * x[1] + q[2] * x[2] + q[3]; }
inline Tpoint3 reel(const TpointEntier& p) { return {double(p[0]), double(p[1]), double(p[2])}; }

}  // namespace kr::points3
