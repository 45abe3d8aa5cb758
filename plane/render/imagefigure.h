#pragma once
// The picture of a figure: the rectangle taken (the window, the inside of the image frame, or
// once a box frame), the image frame drawn over the figure and dragged by its sides, and the
// copies and saves: bitmaps through the shared table's slot, metafiles drawn again from the
// screen records, scaled to a width in millimetres and in black when asked.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/cadreimage.h"
#include "base/export.h"
#include "plane/model/figure.h"
#include "platform/dc.h"

namespace vr {

// Copy modes (the figure's typeCopie, and copieImageFigure's argument).
constexpr std::uint8_t copieBitmapAjustee = 1;
constexpr std::uint8_t copieMetafichierCouleur = 2;
constexpr std::uint8_t copieMetafichierNoir = 3;
constexpr std::uint8_t copieBitmapEcran = 4;

// Sides of the image frame.
constexpr int coteHaut = base::coteCadreHaut;
constexpr int coteGauche = base::coteCadreGauche;
constexpr int coteBas = base::coteCadreBas;
constexpr int coteDroit = base::coteCadreDroit;

constexpr std::int32_t ecartMinCadreImage = 10;  // pixels between opposite sides

// The picture rectangle (left, top, width, height) into the shared table and the drawing block;
// the box request is used and cleared. Its width or height is 0 when nothing of it is in the
// window.
plat::Rect calculeRectangleImage(TfigureVarenda& figure);
// The image frame's two rectangles, with the pen the paint selected.
void dessineCadreImage(TfigureVarenda& figure, plat::Dc& dc);
// A side (coteHaut...) dragged to (x, y).
void deplaceCoteCadreImage(TfigureVarenda& figure, std::int32_t x, std::int32_t y, int cote);
// Command 121: the image frame on or off.
void basculeCadreImage(TfigureVarenda& figure);

// Commands 123 (mode 4) and 124 (the figure's copy mode): the picture to the clipboard; at
// largeurMm when given, else at the width the figure keeps.
void copieImageFigure(TfigureVarenda& figure, std::uint8_t mode, std::optional<double> largeurMm = std::nullopt);
void copieMetafichierFigure(TfigureVarenda& figure);
bool enregistreMetafichierFigure(TfigureVarenda& figure, std::string_view nom);
// The slot filled from the figure's back buffer (made first when it has none).
void remplitBitmapImpressionCopie(TfigureVarenda& figure);

}  // namespace vr

// The figure's picture saved as JPEG (a name ending in ".jpg") or EMF (".emf"), in any case.
VK_EXPORT bool VRenregistreImageFigure(std::int32_t numero, const char* nom);
