#pragma once
// The checkers of the relations of points: on a line, segment, half-line, circle, arc, sphere
// or plane, aligned, coinciding (alone or pair by pair), a midpoint, images by a
// transformation. The negated types reach the same checkers with the context's negation set;
// a negated checker inverts only the result of its comparisons, never the early results on
// undefined arguments.
#include "space/model/constructions/geometrie.h"
#include "space/properties/relations.h"

namespace kr {

// Types 1 and 13, 2 and 14, 3 and 15: points, then the support in the last two entries.
void testePointsSurDroite(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testePointsSurSegment(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testePointsSurDemiDroite(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
// Types 4 and 16, 5 and 17, 12: points, then the circle, arc or sphere in the last entry.
void testePointsSurCercle(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testePointsSurArc(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testePointsSurSphere(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
// Types 6 and 18: every defined point between the first and last defined ones is on their line.
void testePointsAlignes(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
// Types 7 and 19: every defined point coincides with the last defined one.
void testePointsConfondus(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
// Type 8: Pi coincides with Qi (entry i + n of 2n), pair by pair as type 7.
void testeCouplesConfondus(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
// Types 9 and 20: entries M, A, B.
void testeMilieu(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
// Type 10: Qi (entry i + k) is the image of Pi by the transformation in the last entry.
void testeImagesParTransformation(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
// Types 11 and 21: points, then a plane item in the last three entries.
void testePointsDansPlan(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);

// P on the arc of centre O, unit normal n, starting point S and angle alpha (radians): the angle
// from S to P turning about n is 0 or at most alpha, without tolerance. P and S must differ
// from O.
bool angleDansArc(const Tvecteur3& p, const Tvecteur3& centre, const Tvecteur3& normale, const Tvecteur3& debut,
                  double angle);
// The image of point p by transformation t (its 12 reals: an affine map).
Tvecteur3 imagePointTransforme(const TfigureKorimble& figure, int p, int t);

}  // namespace kr
