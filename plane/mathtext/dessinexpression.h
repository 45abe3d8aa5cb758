#pragma once
// Drawing of analysed expressions on the cell grid: bars, radicals, tall parentheses, sums,
// products and integrals as polylines, every character through EmessG.
#include <cstdint>
#include <string_view>

#include "plane/mathtext/expressions.h"
#include "platform/dc.h"

namespace vr {

// Draws one expression part (the text between two backslashes) of a math-text line at the
// column colonne + curseur, and advances curseur by the width drawn. An expression that does
// not analyse is written as styled text up to its first ";", with the line's colour and text
// style, which come back as in force at its end. The DC's current point ends after it.
void dessinePartieExpression(plat::Dc& dc, std::string_view expression, std::int32_t taille,
                             std::int32_t styleExpression, double ligne, double colonne, double& curseur,
                             std::int32_t& couleur, std::int32_t& styleTexte);

// Draws a laid-out node and its subtree, the expression's line at `ligne`, shifted by
// `decalage` cells; the pen, brush and font are the caller's.
void dessineNoeud(plat::Dc& dc, const TarbreAnalyse& analyse, const TnoeudAnalyse* noeud, double ligne,
                  double decalage);

}  // namespace vr
