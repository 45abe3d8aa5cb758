#pragma once
// A space figure created for a window, loaded from its file, and destroyed with all it owns.
#include <cstdint>

#include "base/chainefixe.h"
#include "base/export.h"
#include "platform/types.h"
#include "space/foundation/figure.h"

namespace kr {

TfigureKorimble* creeFigureDansFenetre(plat::Hwnd fenetre, const base::ChaineCourte& nom, std::int32_t capacite,
                                      std::int32_t numero);
// 0 loaded (or new), 2000 not read, else the reader's faulty line.
std::int16_t chargeFigureDepuisFichier(TfigureKorimble& figure, const base::ChaineCourte& nom, std::int32_t capacite);
void initialiseNouvelleFigure(TfigureKorimble& figure);
// Frees the record of that slot of the open-figure table and everything it owns.
void libereFigure(std::int32_t numero);

void installeCreationFigure();

}  // namespace kr

VK_EXPORT std::int32_t creeFigureKRPourFenetreExterne(plat::Hwnd fenetre, const char* nom, std::int32_t couleurFond);
VK_EXPORT void KRdetruitFigureMeme(std::int32_t numero);
