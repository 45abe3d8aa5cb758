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

void calculeAffichageValeur(TfigureKorimble& figure, std::uint8_t objet);        // 59
void calculeAffichageCoordonnees(TfigureKorimble& figure, std::uint8_t objet);   // 60
void calculeAffichageLongueur(TfigureKorimble& figure, std::uint8_t objet);      // 113
void calculeDistancePointPlan(TfigureKorimble& figure, std::uint8_t objet);      // 164
void calculeRepetition(TfigureKorimble& figure, std::uint8_t objet);             // 22
void calculeTableauValeurs(TfigureKorimble& figure, std::uint8_t objet);         // 127
void calculeRotationAbsolue(TfigureKorimble& figure, std::uint8_t objet);        // 145
void calculeRotationRelative(TfigureKorimble& figure, std::uint8_t objet);       // 169
void calculeVueDeFace(TfigureKorimble& figure, std::uint8_t objet);              // 154
void calculeProjectionOblique(TfigureKorimble& figure, std::uint8_t objet);      // 196

std::span<const TenregistrementCalcul> calculsAffichages();

}  // namespace kr
