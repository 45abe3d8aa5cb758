#pragma once
// A space figure created for a window, loaded from its file, and destroyed with all it owns.
#include <cstdint>
#include <string_view>

#include "base/chainefixe.h"
#include "base/export.h"
#include "base/fichiers.h"
#include "platform/types.h"
#include "space/foundation/figure.h"

namespace kr {

// A file of this many characters or more is not read.
constexpr std::size_t longueurMaxFichierLu = base::longueurMaxFichierFigure;
constexpr std::int16_t codeFichierNonLu = base::resultatFichierNonLu;
// lectureFautive: the text waits for the editor, faulty, or cut at its last whole line.
constexpr std::uint8_t lectureTexteFautif = 1;
constexpr std::uint8_t lectureTexteCoupe = 2;

// Null, nothing created, when n is not a free slot 1..64 or the name is longer than capacite.
TfigureKorimble* creeFigureDansFenetre(plat::Hwnd fenetre, const base::ChaineCourte& nom, std::int32_t capacite,
                                      std::int32_t numero);
// 0 loaded (or new), 2000 not read, else the reader's faulty line. A file not read, or read in
// error, leaves the figure new and untitled.
std::int16_t chargeFigureDepuisFichier(TfigureKorimble& figure, const base::ChaineCourte& nom, std::int32_t capacite);
std::int16_t chargeFigureDepuisFichier(TfigureKorimble& figure, std::string_view nom);
void initialiseNouvelleFigure(TfigureKorimble& figure);
// Frees the record of that slot of the open-figure table and everything it owns: its timers
// stopped, a drag under way ended, its start-up countdown dropped.
void libereFigure(std::int32_t numero);

void installeCreationFigure();

}  // namespace kr

// The figure's number, 0 when 64 figures are open or the name is over 255 characters.
VK_EXPORT std::int32_t creeFigureKRPourFenetreExterne(plat::Hwnd fenetre, const char* nom, std::int32_t couleurFond);
VK_EXPORT void KRdetruitFigureMeme(std::int32_t numero);
