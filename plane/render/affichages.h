#pragma once
// Displays: the texts shown above the separation line (values, coordinates, equations, free
// texts with embedded values), their records, painting and dragging; and the command that
// pulls overlapping point names apart.
#include <cstdint>
#include <string>

#include "base/couleurs.h"
#include "plane/model/figure.h"
#include "plane/render/blocdessin.h"

namespace vr {

constexpr unsigned commandeSepareNoms = 85;
constexpr std::size_t longueurMaxNomMath = 80;

// The name of an object as math text: a symbol, or a plain expression for vectors and the axes.
std::string nomMathObjet(const TfigureVarenda& figure, int objet);
// The equation of the line held by an equation display (reals 3 to 6).
std::string texteEquationDroite(const TfigureVarenda& figure, int objet);
// The text of a display; erreur when a val(...) of a text display cannot be computed.
std::string texteAffichage(const TfigureVarenda& figure, int objet, bool& erreur);

bool calculeDessinAffichage(TfigureVarenda& figure, int objet, TdessinObjet& dessin);
void dessineAffichage(TfigureVarenda& figure, int objet, base::Couleur couleur);
// Moves a display's record while it is dragged, kept inside the display zone; true when it
// moved, and the caller repaints. Its reals are the dragging code's business.
bool deplaceAffichage(TfigureVarenda& figure, int objet, std::int32_t x, std::int32_t y);

// Moves the labels of points that overlap others; false when refused or nothing to do. The
// caller repaints.
bool separeNomsDesPoints(TfigureVarenda& figure);

}  // namespace vr
