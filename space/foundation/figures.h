#pragma once
// The table of open space figures and the helpers that relate a figure to the window it draws
// in or to the host that embeds it.
#include <array>
#include <cstdint>

#include "platform/types.h"
#include "space/foundation/figure.h"

namespace kr {

constexpr int nombreFiguresOuvertes = 64;

// Sent to a host with WM_KEYUP: the figure's text changed; the figure changed.
constexpr plat::WParam toucheTexteModifie = 1025;
constexpr plat::WParam toucheFigureModifiee = 1088;

// Figure k (1..64) at [k - 1], null for a free slot. Plain: the unload routine may empty it.
extern std::array<TfigureKorimble*, nombreFiguresOuvertes> tableFiguresOuvertes;

// Empties every slot (library load).
void videTableFigures();
bool figureValide(std::int32_t numero);
// The figure of slot k, null when figureValide(k) is false.
TfigureKorimble* figureDeNumero(std::int32_t numero);

bool figureAutonome(const TfigureKorimble& f);
plat::Hwnd fenetreDessinFigure(const TfigureKorimble& f);
// The window that takes in shared values (2074) for the figure's whole life: its own window,
// which a hosted figure keeps while it draws into its host; the host does not handle 2074.
plat::Hwnd fenetreVariablesPartagees(const TfigureKorimble& f);
void rattacheFenetreAFigure(std::int32_t numero, plat::Hwnd fenetre);
void activeFenetreHote(std::int32_t numero);
// False, and the rectangle untouched, for a figure number without a figure.
bool rectangleClientFigure(std::int32_t numero, plat::Rect& rectangle);
void previentHoteModification(std::int32_t numero, bool aussi);
void libereBlocOptionnel(TfigureKorimble& f);

}  // namespace kr
