#pragma once
// The graph of a function of two variables over a rectangle (code 218): a grid of at most
// 10,000 points in the mesh record of the object, each flagged where the function has no value.
// Filling a grid allocates nothing.
#include <cstdint>
#include <span>

#include "space/foundation/catalogue.h"
#include "space/foundation/figure.h"

namespace kr {

struct Tmaillage;

// The mesh record of the object's slot; null when it has none.
Tmaillage* maillageObjet(const TfigureKorimble& f, int objet);

// Code 218, reals 1..6 holding the grid sizes and the x and y intervals.
void calculeMaillageGraphe(TfigureKorimble& f, int objet);
// The grid of the mesh's intervals and sizes, valued by the function object (through the
// evaluator of function objects).
void calculeGrilleMaillage(const TfigureKorimble& f, Tmaillage& m, int fonction);
// Point k (from 1): its flag, and when defined the point of the graph's frame at (x, y, z).
void stockePointMaillage(Tmaillage& m, std::uint32_t k, bool indefini, double x, double y, double z);

std::span<const TenregistrementCalcul> calculsMaillages();

}  // namespace kr
