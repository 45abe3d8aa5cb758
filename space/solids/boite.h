#pragma once
// The figure's world box and the isolated plane. Every segment of a pre-drawing is cut to the
// cube [borneMin, borneMax] on the three axes, then to the inside of the object's limiting solid;
// while a plane is isolated, each pre-drawing and each kept trace position is marked with what of
// it lies in that plane, so that only those pieces are drawn.
#include <cstdint>

#include "space/foundation/figure.h"
#include "space/foundation/objets.h"

namespace kr {

// 1, 2 or 3, the axis of the largest absolute component; x wins only when strictly larger than
// y, y wins ties with z.
int axeDominant(double x, double y, double z);

// None of the three coordinates is out of [borneMin, borneMax].
bool pointDansLaBoite(const TfigureKorimble& f, double x, double y, double z);

// Clips the segment (x1, y1, z1) - (x2, y2, z2) to the box and then, when objetLimite names a
// valid object, to the inside of its solid. horsBoite is set when nothing is left, and the ends
// are then untouched; else they receive the clipped ends in integer coordinates, possibly in the
// other order.
void decoupeSegmentDansLaBoite(const TfigureKorimble& f, int objetLimite, TpointEntier& premiere, bool& horsBoite,
                               TpointEntier& seconde, double x1, double y1, double z1, double x2, double y2,
                               double z2);

// Recomputes the isolated plane from its objects and says in planIsoleModifie whether it moved;
// a plane given again with its normal reversed has not moved. Only clears planIsoleModifie when
// no plane is isolated.
void calculePlanIsole(TfigureKorimble& f);

// Marks which pieces of object n's pre-drawing lie in the isolated plane.
void restreintObjetAuPlanIsole(TfigureKorimble& f, int n);
// The same for every kept trace position.
void restreintTracesAuPlanIsole(TfigureKorimble& f);
// While a plane is isolated: every pre-drawing, then the traces when the figure keeps any.
void restreintDessinsAuPlanIsole(TfigureKorimble& f);

}  // namespace kr
