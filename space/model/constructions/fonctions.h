#pragma once
// Functions of one to three variables and sequences: their records rebuilt from their formulas
// at each recomputation, and the index of the first zero term of a sequence.
#include <cstdint>
#include <span>

#include "space/foundation/catalogue.h"
#include "space/foundation/figure.h"

namespace kr {

void calculeFonctionFormule(TfigureKorimble& figure, std::uint8_t objet);    // 54, 216, 217
void calculeSuite(TfigureKorimble& figure, std::uint8_t objet);              // 101
void calculeSuiteRecurrente(TfigureKorimble& figure, std::uint8_t objet);    // 102, 103
void calculePremierTermeNul(TfigureKorimble& figure, std::uint8_t objet);    // 129

std::span<const TenregistrementCalcul> calculsFonctions();

// Registers the computations of functions and sequences and installs their evaluator for the
// formulas' calls, when the library loads.
void enregistreCalculsFonctions();

}  // namespace kr
