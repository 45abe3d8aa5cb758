#pragma once
// Point labels: their size, where they go beside their point, and how they are written.
#include <cstdint>
#include <string_view>

#include "base/etiquettes.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/model/figure.h"
#include "plane/render/blocdessin.h"
#include "platform/dc.h"

namespace vr {

// Math-text sizes of labels: the normal one, and the thick-lines ones (the large one for a math
// label whose style has bit 13).
constexpr std::int32_t tailleEtiquetteNormale = base::tailleEtiquetteNormale;
constexpr std::int32_t tailleEtiquetteEpaisse = base::tailleEtiquetteEpaisse;
constexpr std::int32_t tailleEtiquetteGrande = base::tailleEtiquetteGrande;
constexpr std::int32_t styleEtiquetteEpaisse = 2;
constexpr std::size_t longueurMaxEtiquetteEcrite = 80;

// The label size a point of that style is painted in, and its cells.
std::int32_t tailleEtiquette(const TfigureVarenda& figure, const TstyleObjet& style, bool math);
Grille grilleTaille(std::int32_t taille);

using TailleNom = base::TailleNom;
// A plain name in those cells: a prime shares its letter's cell, an index hangs half a line.
TailleNom mesureNomPoint(std::string_view nom, const Grille& grille);

// The label position of a point record, from its style, its pixel and the window's centre.
void placeNomPoint(const TfigureVarenda& figure, int objet, TdessinObjet& dessin);

// Writes a label with its top-left at (x, y), in size `taille` (0, 3 or 4).
void ecritEtiquette(plat::Dc& dc, std::int32_t x, std::int32_t y, std::int32_t taille, bool math,
                    std::string_view texte);
// The same, a plain name drawn from the shapes the block keeps for its text, size and colour:
// the same pixels and the same fonts left selected, without shaping it again. `retenue`: where
// the shapes were found last time for this same text, used while the size, colour, pixel
// parity and the memory's generation match, and updated otherwise; whoever changes the text
// clears it.
void ecritEtiquetteGardee(TblocDessin& bloc, plat::Dc& dc, std::int32_t x, std::int32_t y, std::int32_t taille,
                          bool math, std::string_view texte, TetiquetteRetenue* retenue = nullptr);
// A text in one piece in a label's size (a frame's marks), and the same from the block's shapes.
void ecritTexteEtiquette(plat::Dc& dc, std::int32_t x, std::int32_t y, std::int32_t taille, std::string_view texte);
void ecritTexteEtiquetteGarde(TblocDessin& bloc, plat::Dc& dc, std::int32_t x, std::int32_t y, std::int32_t taille,
                              std::string_view texte);

}  // namespace vr
