#pragma once
// A plane figure made in a window somebody else owns: from its file or the template of new
// figures, with its drawing block, caption and background picture; drawn once from a text; and
// destroyed with all it owns.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/chainefixe.h"
#include "base/export.h"
#include "base/fichiers.h"
#include "base/messagesprives.h"
#include "plane/model/figure.h"
#include "platform/dc.h"

namespace vr {

using base::longueurMaxFichierFigure;
constexpr std::uint16_t codeFichierIlisible = base::resultatFichierNonLu;
using base::phraseFichierTropGrand;
// texteRefuse: a faulty text waits for the editor; a text cut at its last whole line too.
constexpr std::uint8_t texteFautifEnAttente = 1;
constexpr std::uint8_t texteCoupeEnAttente = 2;
using base::sansTexteACorriger;

void initialiseNouvelleFigure(TfigureVarenda& figure);
// A file that cannot be read, or that stops before its end, leaves the figure untitled, told.
std::uint16_t chargeFigureDepuisFichier(TfigureVarenda& figure, std::string_view nom);
// "Chargement impossible", the file's name when there is one, and the reason's phrase (0: none).
void signaleFichierIlisible(std::string_view nom, std::uint16_t raison);
// The figure of slot n drawn in the window; null when n is not a free slot 1..64.
TfigureVarenda* creeFigureDansFenetre(plat::Hwnd fenetre, std::string_view nom, std::int32_t numero);
void dessineFigureDeTexte(plat::Dc& dc, std::int16_t x, std::int16_t y, const char* texte, std::int16_t hauteur,
                          std::int16_t largeur);
// The lowest free slot 1..64, 0 when the table is full.
std::int32_t premiereFigureLibre();

}  // namespace vr

// The figure's number (1..64), 0 when 64 figures are open.
VK_EXPORT std::int32_t creeFigureVRPourFenetreExterne(plat::Hwnd fenetre, const char* nom, std::int32_t couleurFond);
VK_EXPORT void VRdetruitFigureMeme(std::int32_t numero);
