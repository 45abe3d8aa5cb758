#pragma once
// Loci: the positions a point takes while a free object, its pilot, runs over its range (its
// fourth real over [0; 1], [0; 2 pi] for a point on a circle). One pilot gives a curve in the
// object's run of curve points; two pilots give a mesh. Only the objects between the pilot and
// the point that the point depends on are recomputed at each step, and the pilot and those
// objects are put back where they were at the end. Nothing is allocated while a locus sweeps.
#include <array>
#include <cstdint>
#include <span>

#include "space/foundation/catalogue.h"
#include "space/foundation/figure.h"

namespace kr {

// The figure's locus-or-mesh sweep flag: 1 only while a locus moves its pilots. A free point in
// a polygon keeps its prepared placement data meanwhile, and polygons are not re-placed.
inline std::uint8_t& balayageLieu(TfigureKorimble& f) { return f.octetsCalcul[0]; }
inline bool balayageEnCours(const TfigureKorimble& f) { return f.octetsCalcul[0] != 0; }

constexpr int nombreMaxPointsLieu = 1000;
constexpr int nombreMaxPointsMaillage = 10000;

// The objects above the pilot and up to the point (included) that depend on the pilot and on
// which the point depends, in increasing number; independant when the point does not depend on
// the pilot at all.
void objetsMusParPilote(const TfigureKorimble& f, int pilote, int point, std::array<std::uint8_t, 256>& liste,
                        int& nombre, bool& independant);

// Puts the pilot at the parameter and recomputes it, then the listed objects; false when the
// point is then invalid or out of the figure's bounds, else its coordinates.
bool placePiloteLieu(TfigureKorimble& f, int pilote, int point, std::span<const std::uint8_t> liste,
                     double parametre, double& x, double& y, double& z);

// Code 37: the positions into the object's curve points, real 2 their count.
void calculeLieu(TfigureKorimble& f, int objet);
// Code 219: the grid of positions into the object's mesh.
void calculeLieuDeuxPilotes(TfigureKorimble& f, int objet);

std::span<const TenregistrementCalcul> calculsLieux();
// Registers the loci, the graphs of two variables and the free point in a polygon (library
// load, tests).
void enregistreCalculsLieux();

}  // namespace kr
