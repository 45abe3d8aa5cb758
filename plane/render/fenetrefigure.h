#pragma once
// The window of a plane figure embedded in a host's window: the suite's figure window built
// with the plane's dispatcher, figures and tool-window kinds.
#include <array>
#include <cstdint>

#include "fenetres/fenetrefigure.h"
#include "plane/model/figure.h"
#include "plane/model/figures.h"

namespace vr {

using TVRFen = fen::TFenetreFigure;
constexpr std::uint32_t minuterieBattement = fen::minuterieBattement;  // ignored by the plane
constexpr plat::WParam toucheVersionHote = fen::toucheVersionHote;

// What the plane gives its figure windows.
const fen::TcrochetsFenetre& crochetsFenetreVR();

// Figure numbers 1..64; a program figure or a free slot has none.
extern fen::TtableFenetresFigures tableFenetresFigures;
TVRFen* fenetreFigureHote(std::int32_t numero);

// The host's outermost window: itself when it has no parent.
plat::Hwnd fenetreRacineHote(plat::Hwnd hote);

// At unload: the windows go (their figures are the table's).
void libereFenetresFigures();

// Lays the window over its host (or only brings the figure's tool window to the front).
void activeLaFigure(std::int32_t numero);
void desactiveLaFigure(std::int32_t numero);
// The start-up text of a hosted figure drawn into its host waits until the host painted it.
bool attendPeintureHote(const TfigureVarenda& figure);

}  // namespace vr
