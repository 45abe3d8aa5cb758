#pragma once
// The window of a space figure embedded in a host's window: the suite's figure window built
// with the space library's dispatcher, figures and tool-window kinds.
#include <cstdint>

#include "fenetres/fenetrefigure.h"
#include "fenetres/hotefigure.h"
#include "space/foundation/figure.h"

namespace kr {

using TKRFen = fen::TFenetreFigure;

// What the space library gives its figure windows.
const fen::TcrochetsFenetre& crochetsFenetreKR();

// Figure numbers 1..64; a main-program figure or a free slot has none.
extern fen::TtableFenetresFigures tableFenetresFigures;
TKRFen* fenetreFigureHote(std::int32_t numero);
// The figure of a number made for a host, with its window; both null unless both are there.
using FigureHoteKR = fen::FigureHote<TfigureKorimble>;
FigureHoteKR figureHoteKR(std::int32_t numero);

// At unload: the windows go (their figures are the table's).
void libereFenetresFigures();

// Lays the window over its host (or only brings the figure's tool window to the front).
void activeLaFigure(std::int32_t numero);
void desactiveLaFigure(std::int32_t numero);

}  // namespace kr
