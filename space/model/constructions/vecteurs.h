#pragma once
// Vectors, units of length and frames: a vector keeps its components in reals 1-3, a unit its
// length in real 1 and the vector it is measured on in reals 2-4, a frame its origin and three
// vectors in reals 1-12.
#include <cstdint>
#include <span>

#include "space/foundation/catalogue.h"
#include "space/foundation/figure.h"

namespace kr {

void calculeVecteurExpression(TfigureKorimble& figure, std::uint8_t objet);    // 57
void calculeVecteurCoordonnees(TfigureKorimble& figure, std::uint8_t objet);   // 58
void calculeUniteLongueur(TfigureKorimble& figure, std::uint8_t objet);        // 56
void calculeRepere(TfigureKorimble& figure, std::uint8_t objet);               // 55

std::span<const TenregistrementCalcul> calculsVecteurs();

}  // namespace kr
