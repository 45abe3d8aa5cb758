#pragma once
// Frames (the main frame and the user's) and lines with a frame: their records, with ticks,
// grids and numeric marks, and their painting.
#include <cstdint>
#include <string_view>

#include "base/couleurs.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/model/figure.h"
#include "plane/render/blocdessin.h"

namespace vr {

// The direction of an axis: 1 vertical, 2 horizontal, 3 or 4 steep, 5 or 6 shallow (3 and 5
// when both components have one sign).
std::uint8_t orientationGraduation(double ux, double uy);

bool calculeDessinRepere(TfigureVarenda& figure, int objet, TdessinObjet& dessin);
bool calculeDessinDroiteGraduee(TfigureVarenda& figure, int objet, TdessinObjet& dessin);
// The axis names x, y and o go with the main frame only.
void dessineRepere(TfigureVarenda& figure, const TdessinObjet& dessin, base::Couleur couleur, bool avecNoms);
void dessineDroiteGraduee(TfigureVarenda& figure, const TdessinObjet& dessin, base::Couleur couleur);
// The top-left corner of a numeric mark's text, for a mark at the point, in those cells.
plat::Point decaleEtiquetteGraduation(const Grille& grille, std::string_view texte, std::uint8_t orientation,
                                      plat::Point point);
// The cells numeric marks and axis names are written in.
Grille grilleMarques(const TfigureVarenda& figure);

}  // namespace vr
