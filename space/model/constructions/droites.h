#pragma once
// Lines, half-lines and segments of space: a line or half-line keeps a point (the origin of a
// half-line) in its reals 1-3 and its unit direction in reals 4-6, a segment its two ends. Each
// computation writes its object's reals or marks it invalid with its reason.
#include <cstdint>
#include <span>

#include "space/foundation/catalogue.h"
#include "space/foundation/figure.h"

namespace kr {

namespace constructions {

// Codes 30, 125 and 130: a point and the direction to the second.
void droiteDeuxPoints(TfigureKorimble& figure, std::uint8_t objet);
// Code 33: the same, but two equal points are refused as "points used" (433).
void demiDroiteDeuxPoints(TfigureKorimble& figure, std::uint8_t objet);
void bissectrice(TfigureKorimble& figure, std::uint8_t objet);
void imageDroite(TfigureKorimble& figure, std::uint8_t objet);
// Codes 34 and 182.
void segment(TfigureKorimble& figure, std::uint8_t objet);
void droiteMunieRepere(TfigureKorimble& figure, std::uint8_t objet);
void parallele(TfigureKorimble& figure, std::uint8_t objet);
void perpendiculaire(TfigureKorimble& figure, std::uint8_t objet);
void droitePointVecteur(TfigureKorimble& figure, std::uint8_t objet);
void perpendiculairePlan(TfigureKorimble& figure, std::uint8_t objet);
void intersectionPlans(TfigureKorimble& figure, std::uint8_t objet);

}  // namespace constructions

// The computations of the lines, half-lines and segments, by code.
std::span<const TenregistrementCalcul> calculsDroites();

}  // namespace kr
