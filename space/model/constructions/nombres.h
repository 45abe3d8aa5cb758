#pragma once
// Real numbers: the value in real 1; a free number in an interval also its bounds as written in
// reals 2 and 3 and the parameter the user drags, in [0; 1], in real 4.
#include <cstdint>
#include <span>

#include "space/foundation/catalogue.h"
#include "space/foundation/figure.h"

namespace kr {

void calculeEntierDansIntervalle(TfigureKorimble& figure, std::uint8_t objet);  // 44
void calculeReelDansIntervalle(TfigureKorimble& figure, std::uint8_t objet);    // 45
void calculeReelExpression(TfigureKorimble& figure, std::uint8_t objet);        // 53

std::span<const TenregistrementCalcul> calculsNombres();

// Registers the computations of vectors, frames, transformations, planes, numbers, displays and
// command values, when the library loads.
void enregistreCalculsValeurs();

}  // namespace kr
