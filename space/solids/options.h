#pragma once
// What a space figure shows, toggled from its menus: the point names, the frame Rxyz, thick
// lines; and the point labels pulled apart on the screen.
#include "space/foundation/figure.h"

namespace kr {

// The commands that allow them.
constexpr unsigned commandeNomsPoints = 80;
constexpr unsigned commandeSepareNoms = 85;
constexpr unsigned commandeRepereAffiche = 178;

// Shows or hides the point names; false when the figure forbids it.
bool basculeNomsDesPoints(TfigureKorimble& f);
// Shows or hides the frame Rxyz with its origin and axes; false when the figure forbids it.
bool basculeRepereAffiche(TfigureKorimble& f);
// Thick lines on or off; the whole drawing is rebuilt.
void basculeTraitsEpais(TfigureKorimble& f);
// Moves each shown point label to a free place beside its point, in object order; true when
// some label was placed. Only the screen records change: the next rebuild puts labels back.
// False when the figure forbids it; nothing moves while names are hidden or in a trace mode.
bool separeNomsDesPoints(TfigureKorimble& f);

}  // namespace kr
