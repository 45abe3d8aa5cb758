#pragma once
// Step review: the construction replayed one object at a time.
#include "space/foundation/figure.h"

namespace kr {

void basculeHistorique(TfigureKorimble& figure);
void etapeSuivanteHistorique(TfigureKorimble& figure);
void etapePrecedenteHistorique(TfigureKorimble& figure);

void installeHistorique();

}  // namespace kr
