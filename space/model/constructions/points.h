#pragma once
// Points of a space figure: free points on their supports, points given by coordinates or by a
// distance, intersections of lines, circles, planes and spheres, centres of triangles,
// barycentres and the images of a point by the transformations. Each computation writes the
// point's coordinates into its reals 1-3 (its formulas' values into the reals after them) or
// marks it invalid with the reason; the antecedents are valid when it runs. The family joins
// the engine through the catalogue: one registration per code, when the library loads.
#include <cstdint>
#include <span>

#include "space/foundation/catalogue.h"
#include "space/foundation/figure.h"

namespace kr {

// Computes a point by its code; a point code that nothing computes leaves the point invalid
// with the reason it had.
void calculePoint(TfigureKorimble& figure, std::uint8_t objet);

// The family's block of codes and computations.
std::span<const TenregistrementCalcul> calculsPoints();
// Registers the block in the catalogue (library load, tests).
void enregistreCalculsPoints();

}  // namespace kr
