#pragma once
// Convex polyhedra, convex polygons and nets: the vertices a construction asks for, their convex
// hull with faces and edges in the object's own record, the unfolding of a polyhedron into its
// net, and their areas, volumes and perimeters. World coordinates; face planes are outward (the
// solid's points give values <= 0).
#include <cstdint>

#include "space/foundation/figure.h"
#include "space/model/solides.h"

namespace kr {

// How a construction gives the vertices of its polyhedron or polygon; its catalogue row says it.
enum class SommetsPolyedre : std::uint8_t {
    enveloppe,     // the hull of the listed objects' points
    section,       // cut by a plane
    image,         // image by a transformation
    donnes,        // listed vertices
    regulier,      // regular polygon, prism or pyramid
    demiEspace,    // kept in a half-space
    intersection,  // common part of two polyhedra
};

// Builds the vertices as the row says, the centre and the hull; marks the object invalid with
// its reason on failure, naming the vertices for the constructions of given vertices.
void calculePolyedre(TfigureKorimble& f, int objet, SommetsPolyedre sommets);
// The net of antecedent 1's polyhedron by the opening in real 1, which the caller has checked to
// lie within 0..1.
void calculePatron(TfigureKorimble& f, int objet);

// Hulls working in place in the record; echec set with the reason on failure.
void enveloppeConvexe(TsolidePolyedre& p, bool& echec, std::uint16_t& raison);
void enveloppePolygone(TsolidePolyedre& p, bool& echec, std::uint16_t& raison);

double aireFace(const TsolidePolyedre& p, int face);
double airePolyedre(const TsolidePolyedre& p);
double volumePolyedre(const TsolidePolyedre& p);
double perimetrePolygone(const TsolidePolyedre& p);

}  // namespace kr
