#pragma once
// Affine transformations as 3x4 matrices in twelve reals, rows (tx, a11, a12, a13),
// (ty, a21, a22, a23), (tz, a31, a32, a33): the image of P is t + A P. The entries a kind never
// changes (the identity of a translation, the -1 of a central symmetry, the zeros of a
// homothety) are written when the object is made; each computation writes the entries it owns.
#include <cstdint>
#include <span>

#include "space/foundation/catalogue.h"
#include "space/foundation/figure.h"

namespace kr {

void calculeTranslationVecteur(TfigureKorimble& figure, std::uint8_t objet);     // 38
void calculeTranslationDeuxPoints(TfigureKorimble& figure, std::uint8_t objet);  // 104
void calculeSymetrieAxiale(TfigureKorimble& figure, std::uint8_t objet);         // 39
void calculeSymetrieCentrale(TfigureKorimble& figure, std::uint8_t objet);       // 40
void calculeHomothetie(TfigureKorimble& figure, std::uint8_t objet);             // 41
void calculeHomothetieTroisPoints(TfigureKorimble& figure, std::uint8_t objet);  // 42
void calculeComposee(TfigureKorimble& figure, std::uint8_t objet);               // 43
void calculeRotation(TfigureKorimble& figure, std::uint8_t objet);               // 159
void calculeRotationTroisPoints(TfigureKorimble& figure, std::uint8_t objet);    // 160
void calculeSymetriePlan(TfigureKorimble& figure, std::uint8_t objet);           // 187

std::span<const TenregistrementCalcul> calculsTransformations();

}  // namespace kr
