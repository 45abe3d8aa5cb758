#pragma once
// The command dialog's commands run on a space figure, and the assignments that move free
// objects to given values from the dialog or from figure-text sentences.
#include <cstdint>
#include <string_view>

#include "space/foundation/figure.h"

namespace kr {

// Runs the pending dialog command.
bool executeCommandeDialogue(TfigureKorimble& figure);

// The assignments of figure-text sentences; mode goes on to the placing of free objects.
void affecteVariable(TfigureKorimble& figure, std::string_view nom, std::string_view valeur, std::uint16_t& erreur,
                     std::uint8_t mode, std::uint8_t origine);
void affectePointSurPoint(TfigureKorimble& figure, std::string_view point, std::string_view cible,
                          std::uint16_t& erreur, std::uint8_t mode, std::uint8_t origine);
void affectePointParCoordonnees(TfigureKorimble& figure, std::string_view point, std::string_view repere,
                                std::uint16_t& erreur, std::uint8_t mode, std::uint8_t origine, std::string_view x,
                                std::string_view y, std::string_view z);

// Turns the view to the default front plane.
void metPlanDeFace(TfigureKorimble& figure);

}  // namespace kr
