#pragma once
// The checkers of equal objects (vectors, circles, arcs, spheres, solids, polygons,
// transformations, units, frames), circles in a plane or on a sphere, and the relations of
// numbers, functions and sequences.
#include "space/properties/relations.h"

namespace kr {

// Equal to the first defined object: types 34 vectors, 46 circles, 49 arcs, 51 spheres, 52
// cylinders, cones and frustums, 59 transformations, 67 units of length, 71 frames.
void testeVecteursEgaux(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testeCerclesEgaux(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testeArcsEgaux(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testeSpheresEgales(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testeSolidesDeRevolutionEgaux(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testeTransformationsEgales(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testeUnitesEgales(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testeReperesEgaux(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
// Types 47 and 48: circles, then a plane item or a sphere.
void testeCerclesDansPlan(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testeCerclesSurSphere(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
// Types 53, 55, 56: exactly two convex polyhedra or polygons.
void testePolyedresEgaux(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testePolygonesEgaux(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testePolygoneInclus(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
// Types 61, 62 (and 63 once evalueRelation exchanged the operands), 64: operand k is entry k
// when it is not entreeSansObjet (a real object), else value k.
void testeReelsEgaux(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testeReelsOrdonnes(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testeTroisReelsOrdonnes(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
// Types 65 and 66: two functions or sequences, then operands a, b (and n), values 1 to 3.
void testeFonctionsEgales(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);
void testeSuitesEgales(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r);

// f and g agree at n points from a to b (ends exchanged when b < a): both undefined, or both
// defined and within e. n is rounded half to even; 0 points is false.
bool valeursFonctionsEgales(const TfigureKorimble& figure, int f, int g, double a, double b, double n, double e);
// u and v agree at the integers from a to b (rounded) as valeursFonctionsEgales.
bool termesSuitesEgaux(const TfigureKorimble& figure, int u, int v, double a, double b, double e);

}  // namespace kr
