#pragma once
// Clipping of segments and polygons to the view rectangle, before anything reaches the device.
// Rectangles are closed: a point on a side is inside. Screen y grows downward.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/types.h"

namespace base {

// Results of decoupeSegment and decoupePolygone.
constexpr int decoupeRien = 0;    // nothing of the figure is inside
constexpr int decoupeEntier = 1;  // wholly inside, left as it was
constexpr int decoupeCoupe = 2;   // cut: the result describes the visible part

// Real segment against [xmin, xmax] x [ymin, ymax]. True when a visible piece remains; the ends
// are then those of the piece. On false the coordinates are not to be used.
bool decoupeSegmentReel(double xmin, double xmax, double ymin, double ymax, double& x1, double& y1,
                        double& x2, double& y2);

// Integer segment against a screen rectangle. With decoupeCoupe the ends are replaced by those
// of the visible piece, in the same direction.
int decoupeSegment(std::int32_t& x1, std::int32_t& y1, std::int32_t& x2, std::int32_t& y2,
                   const plat::Rect& rectangle);

// The polygon to fill so that only the part of `points` inside the rectangle is painted (its
// outline is drawn apart, edge by edge). `sortie` is cleared first and filled only for
// decoupeCoupe. Any number of points is accepted.
int decoupePolygone(std::span<const plat::Point> points, std::vector<plat::Point>& sortie,
                    const plat::Rect& rectangle);

}  // namespace base
