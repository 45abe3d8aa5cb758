#pragma once
// The Styles window of a plane figure, the figure's tool window of kind 4: the shared palette
// with the plane's cells (colours, point marks, lines, frames, fills, hide and show) and their
// pictures, its chosen style and current colour kept in the figure.
#include <array>
#include <cstdint>

#include "fenetres/fenetrestyle.h"
#include "platform/types.h"

namespace vr {

constexpr int nombreCasesStyle = 63;  // 0..61 styles, 62 the current colour
constexpr int caseCouleurCourante = 62;
constexpr int caseStyleInitiale = fen::caseStyleInitiale;

using TcaseStyle = fen::TcaseStyle;
// The cells of a palette of that client width, whose buttons stand at B.
std::array<TcaseStyle, nombreCasesStyle> casesStyle(std::int32_t largeur, std::int32_t b);

using TFenetreStyle = fen::TFenetreStyle;

TFenetreStyle* fenetreStyleOuverte();

void afficheFenetreStyle(std::int32_t numero);
void remontreFenetreStyle();
void fermeFenetreStyle();
// The current cell's code; 0 when no palette is open.
std::uint8_t styleCourant();

// At load: kind 4 and the hooks that reach the palette.
void installeFenetreStyle();

}  // namespace vr
