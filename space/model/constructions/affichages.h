#pragma once
// Displays, which keep their number of decimals in real 3 (0 to 6) and the value they show in
// the reals after it, and the values that command objects need when they run: the count and
// delay of a repetition, the rows and decimals of a table of values, the axis and angle of a
// rotation of the view, the plane seen from the front and the oblique projection's parameters.
#include <cstdint>
#include <span>

#include "space/foundation/catalogue.h"
#include "space/foundation/figure.h"

namespace kr {

// The first step of every numeric display (59, 60, 113, 170): its first expression, the
// number of decimals, into real 3, brought onto 0..6 and rounded, halves to even. False when
// the expression cannot be computed (the display is then invalid with 441).
bool decimalesAffichage(TfigureKorimble& figure, int objet);

void calculeAffichageLongueur(TfigureKorimble& figure, std::uint8_t objet);      // 113
void calculeRepetition(TfigureKorimble& figure, std::uint8_t objet);             // 22
void calculeTableauValeurs(TfigureKorimble& figure, std::uint8_t objet);         // 127
void calculeRotationAbsolue(TfigureKorimble& figure, std::uint8_t objet);        // 145
void calculeRotationRelative(TfigureKorimble& figure, std::uint8_t objet);       // 169
void calculeVueDeFace(TfigureKorimble& figure, std::uint8_t objet);              // 154
void calculeProjectionOblique(TfigureKorimble& figure, std::uint8_t objet);      // 196

std::span<const TenregistrementCalcul> calculsAffichages();

}  // namespace kr
