#pragma once
// Planes: reals 1-4 hold (a, b, c, d) of ax + by + cz + d = 0 with (a, b, c) a unit normal; a
// plane with a frame also its two vectors in reals 5-7 and 8-10 and its origin in 11-13, a plane
// by its equation the four values of its equation's form in reals 5-8.
#include <cstdint>
#include <span>

#include "space/foundation/catalogue.h"
#include "space/foundation/figure.h"

namespace kr {

void calculePlanMediateur(TfigureKorimble& figure, std::uint8_t objet);             // 143
void calculePlanParallele(TfigureKorimble& figure, std::uint8_t objet);             // 157
void calculePlanPerpendiculaireDroite(TfigureKorimble& figure, std::uint8_t objet); // 158
void calculePlanParalleleDroites(TfigureKorimble& figure, std::uint8_t objet);      // 190
void calculePlanTroisPoints(TfigureKorimble& figure, std::uint8_t objet);           // 191
void calculePlanPointDroite(TfigureKorimble& figure, std::uint8_t objet);           // 204
void calculePlanDeuxDroites(TfigureKorimble& figure, std::uint8_t objet);           // 205
void calculePlanMuniRepere(TfigureKorimble& figure, std::uint8_t objet);            // 166
void calculePlanEquation(TfigureKorimble& figure, std::uint8_t objet);              // 214

std::span<const TenregistrementCalcul> calculsPlans();

}  // namespace kr
