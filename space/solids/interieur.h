#pragma once
// What other parts ask of any solid, answered by its kind: is a point inside it, which part of a
// segment lies inside it, its area and its volume. World coordinates; nets and unknown kinds
// answer that a point is inside, leave a segment as it is and measure 0 (a net's area is that of
// its polyhedron).
#include <cstdint>

#include "space/foundation/figure.h"
#include "space/model/solides.h"

namespace kr {

bool pointDansSolide(const TfigureKorimble& f, int objet, double x, double y, double z);
// Cuts the segment a b to its part inside the object's solid; echec set, ends unchanged, when
// no part of it is inside.
void restreintSegmentASolide(const TfigureKorimble& f, int objet, Tpoint3& a, bool& echec, Tpoint3& b);
double aireSolide(const TfigureKorimble& f, int objet);
double volumeSolide(const TfigureKorimble& f, int objet);

bool pointDansPolyedre(const TsolidePolyedre& p, const Tpoint3& x);
void restreintSegmentAPolyedre(const TsolidePolyedre& p, Tpoint3& a, bool& echec, Tpoint3& b);

bool pointDansDisque(const TsolideDisque& d, const Tpoint3& x);
void restreintSegmentADisque(const TsolideDisque& d, Tpoint3& a, bool& echec, Tpoint3& b);
double aireDisque(const TsolideDisque& d);

bool pointDansSphere(const TsolideSphere& s, const Tpoint3& x);
void restreintSegmentASphere(const TsolideSphere& s, Tpoint3& a, bool& echec, Tpoint3& b);
double aireSphere(const TsolideSphere& s);
double volumeSphere(const TsolideSphere& s);

bool pointDansRevolution(const TsolideRevolution& r, const Tpoint3& x);
void restreintSegmentARevolution(const TsolideRevolution& r, Tpoint3& a, bool& echec, Tpoint3& b);
// Total surface: the bases and the lateral surface.
double aireRevolution(const TsolideRevolution& r);
double volumeRevolution(const TsolideRevolution& r);

}  // namespace kr
