#pragma once
// The changes of the view that rebuild and repaint the figure: zoom, pan, the initial view, the
// window's new size and the separation line.
#include <cstdint>

#include "plane/model/figure.h"

namespace vr {

void changeRepereEcran(TfigureVarenda& figure);
void redimensionneFigure(TfigureVarenda& figure);
bool zoomeCadrage(TfigureVarenda& figure, double facteur);
bool decaleCadrage(TfigureVarenda& figure, double dx, double dy);
void revientAuCadrageInitial(TfigureVarenda& figure);
void deplaceLigneSeparation(TfigureVarenda& figure, std::int32_t y);

}  // namespace vr
