#pragma once
// The free point in a convex polygon (code 189): kept as plane coordinates (s, t) in a frame of
// its polygon, P = O + s u + t v (O the first vertex, u and v towards the second and the last),
// so that it follows the polygon, is brought back inside when the polygon shrinks, and can be
// placed uniformly at random in it. Reals 1-3 are P, reals 4-5 are s and t.
#include <cstdint>
#include <span>

#include "space/foundation/catalogue.h"
#include "space/foundation/figure.h"

namespace kr {

struct Textension;

// The extension record of the object's slot; null when it has none.
Textension* extensionObjet(const TfigureKorimble& f, int objet);

void calculePointDansPolygone(TfigureKorimble& f, int point);
// The plane coordinates of a position for the point, the position first brought back inside
// its polygon; false when the point has no record or its polygon no solid.
bool parametresPointDansPolygone(const TfigureKorimble& f, int point, double& s, double& t, double x, double y,
                                 double z);

// The steps, on the point's record and its polygon (the polygon's solid record).
struct TsolidePolyedre;
void calculePositionPointDansPolygone(TfigureKorimble& f, int point, Textension& e, const TsolidePolyedre& p);
// P moved, for each side it lies outside of, onto that side along the segment to the centre.
void ramenePointDansPolygone(const TsolidePolyedre& p, double& x, double& y, double& z);
void prepareExtensionPolygone(Textension& e, const TsolidePolyedre& p);
// P uniformly at random in the polygon (plat::randomReal).
void placePointAleatoireDansPolygone(TfigureKorimble& f, int point, Textension& e, const TsolidePolyedre& p);

std::span<const TenregistrementCalcul> calculsPolygones();

}  // namespace kr
