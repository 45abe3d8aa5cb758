#pragma once
// Circles and arcs of space: centre in reals 1-3, the unit normal of their plane (their axis) in
// reals 4-6, the radius in real 7 and a point of the circle, the origin of its angles, in reals
// 8-10; an arc adds its angle in real 11. A valid circle also has its record in the solids store,
// which the intersections, the drawing and the hiding read.
#include <cstdint>
#include <span>

#include "space/foundation/catalogue.h"
#include "space/foundation/figure.h"

namespace kr {

namespace constructions {

// Codes 35 and 36.
void cercleTriangle(TfigureKorimble& figure, std::uint8_t objet);
void cercleCentreRayon(TfigureKorimble& figure, std::uint8_t objet);
void cercleCentrePoint(TfigureKorimble& figure, std::uint8_t objet);
void cercleAxePoint(TfigureKorimble& figure, std::uint8_t objet);
void arcAxe(TfigureKorimble& figure, std::uint8_t objet);
void sectionSphere(TfigureKorimble& figure, std::uint8_t objet);
void cercleIntersectionSpheres(TfigureKorimble& figure, std::uint8_t objet);

}  // namespace constructions

// The computations of the circles and arcs, by code.
std::span<const TenregistrementCalcul> calculsCercles();

}  // namespace kr
