#pragma once
// The palette of eleven templates that the math-text editors insert through the clipboard: the
// windows' own, its labels painted here as this library's math text.
#include <string>

#include "fenetres/palettemodeles.h"
#include "platform/dc.h"

namespace vr {

using fen::hauteurCelluleModele;
using fen::largeurCelluleModele;
using fen::modelesEditeur;
using fen::modeleSous;
using fen::nombreModeles;
using fen::rectangleModele;

// A template's label painted as this library's math text, centred in its cell.
void peintEtiquetteModele(plat::Dc& dc, const std::string& etiquette, const plat::Rect& cellule);
// The cells painted with their labels, the palette's top edge at y = haut.
void peintModeles(plat::Dc& dc, int haut);

}  // namespace vr
