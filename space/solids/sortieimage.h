#pragma once
// A space figure's picture taken out of its window: to the clipboard as a bitmap as it is, as a
// bitmap stretched to a width in millimetres or as a metafile painted again at scale; to a JPEG
// or metafile file; to a printer page at the reference width. The bitmaps and the JPEG file are
// the plane library's, from the back buffer; metafiles and pages are painted here.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/export.h"
#include "platform/dc.h"
#include "space/foundation/figure.h"

namespace kr {

// Kinds of copieImageFigure; any other kind is a metafile copy.
constexpr std::uint8_t copieBitmapAjustee = 1;
constexpr std::uint8_t copieBitmapEcran = 4;

// The picture to the clipboard; at largeurMm when given, else at the width the figure keeps.
void copieImageFigure(TfigureKorimble& f, std::uint8_t genre, std::optional<double> largeurMm = std::nullopt);
// The plane library's print and copy bitmap filled from the figure's back buffer.
void remplitBitmapImpressionFigure(TfigureKorimble& f);
void copieMetafichierFigure(TfigureKorimble& f);
bool enregistreMetafichierFigure(TfigureKorimble& f, std::string_view nom);

// Paints the figure on a printer context, impressionEnCours set for the paint.
void dessineFigureImprimee(TfigureKorimble& f, plat::Dc& dc);
// One page on the current printer; false, with no page, when nothing can be printed.
bool imprimeFigure(TfigureKorimble& f);

}  // namespace kr

// Saves figure 1..64's picture to a ".jpg" or ".emf" file (either case): 1, or 0 on failure.
VK_EXPORT std::int32_t KRenregistreImageFigure(std::int32_t numero, const char* nom);
