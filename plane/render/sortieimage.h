#pragma once
// The prepared picture of a figure and what becomes of it: the shared table's slot holds one
// bitmap between the step that prepares it and the one output that consumes it (a JPEG file,
// the clipboard as it is or stretched to a width in millimetres, one printed page), and the
// current printer's printable size.
#include <cstdint>

#include "base/export.h"
#include "platform/dc.h"

namespace vr {

constexpr double pixelsParPouceCopie = 96;
constexpr double mmParPouceCopie = 25.4;
constexpr int qualiteJpeg = 100;
constexpr std::int32_t margeMaxImpression = 200;  // device units
constexpr plat::Colorref couleurCadreImpression = 1;

// The bitmap in the slot, 0 when it is empty; the slot keeps it.
plat::HBitmap imageEnAttente();
// Frees the slot's bitmap and empties it.
void videImageEnAttente();

}  // namespace vr

// Fills the slot with the picture rectangle of the shared table taken from the bitmap; 0
// only empties it.
VK_EXPORT void remplitBitmapImpressionCopie(plat::HBitmap graphique);
// The same for a figure of either library, whose title (Windows-1252) names the print job and the
// file a printer-less system proposes, beside the figure's file (empty: none), until the slot is
// emptied or filled again.
VK_EXPORT void remplitBitmapImpressionNommee(plat::HBitmap graphique, const char* titre, const char* fichier);
VK_EXPORT bool enregistreImageJpegFigureDunmarel(const char* nom);
VK_EXPORT void copieBitmapFigureDunmarel();
VK_EXPORT void copieAjusteeBitmapFigureDunmarel();
VK_EXPORT void imprimeFigureDunmarel();
// The printable height in millimetres, 0 without a printer.
VK_EXPORT std::int32_t VRmetAjourPrinter();
VK_EXPORT bool impressionPossible();
