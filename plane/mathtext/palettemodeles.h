#pragma once
// The palette of eleven templates that the math-text editors insert through the clipboard.
#include <array>
#include <string_view>

#include "platform/dc.h"

namespace vr {

constexpr int nombreModeles = 11;
constexpr int largeurCelluleModele = 30;
constexpr int hauteurCelluleModele = 22;
// Cells 1 to 10 are expressions (drawn between backslashes), cell 11 plain text.
extern const std::array<std::string_view, nombreModeles> modelesEditeur;

// The palette whose top edge is at y = haut in a client area: cell i (1..11), the cell
// strictly around a point (0 none), and the cells painted with their labels.
plat::Rect rectangleModele(int haut, int i);
int modeleSous(int haut, plat::Point p);
void peintModeles(plat::Dc& dc, int haut);

}  // namespace vr
