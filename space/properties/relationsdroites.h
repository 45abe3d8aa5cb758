#pragma once
// The checkers of the relations of lines and planes: parallel, orthogonal, equal and coplanar
// lines, equal half-lines and segments, lines in, parallel or perpendicular to a plane, equal
// and parallel planes. Types 32 and 33 reach the checkers of 22 and 23 with the context's
// negation set; type 30 is built from 31 and 22 by evalueRelation.
#include "space/properties/relations.h"

namespace kr {

// Line items compared with the last defined line (types 22 and 32, 24, 31), the last line
// (23 and 33), or the last defined half-line (25).
void testeDroitesParalleles(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testeDroitesOrthogonales(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testeDroitesEgales(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testeDemiDroitesEgales(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testeDroitesCoplanaires(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
// Type 26: segments (two points each) with the same ends, in either order.
void testeSegmentsEgaux(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
// Types 27, 28, 29: line items, then a plane item in the last three entries.
void testeDroitesDansPlan(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testeDroitesParallelesAuPlan(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testeDroitesPerpendiculairesAuPlan(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
// Types 41 and 42: plane items compared with the last defined plane.
void testePlansEgaux(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testePlansParalleles(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);

}  // namespace kr
