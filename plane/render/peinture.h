#pragma once
// The painting of one object's screen record on the figure's current DC: its colour, pen, brush
// and label font from its style, its clipping rectangle, and the primitives every painter
// shares, clipped by the program itself: segments and dashes, dots, circles, arcs, rectangles
// and polygons.
#include <cstdint>
#include <span>

#include "plane/model/figure.h"
#include "plane/render/blocdessin.h"
#include "plane/render/etatpeinture.h"
#include "platform/dc.h"

namespace vr {

// Pens and brushes of the current object, made and selected on the figure's DC; the one made
// before is deleted.
void choisitPlume(TfigureVarenda& figure, const TstyleObjet& style, base::Couleur couleur);
void choisitPlumeCercle(TfigureVarenda& figure, const TstyleObjet& style, base::Couleur couleur);
void choisitPlumeRepere(TfigureVarenda& figure, const TstyleObjet& style, base::Couleur couleur);
void choisitPlumePleine(TfigureVarenda& figure, std::int32_t largeur, base::Couleur couleur);
void retirePlume(TfigureVarenda& figure);
void choisitBrosse(TfigureVarenda& figure, const TstyleObjet& style, base::Couleur couleur);
void retireBrosse(TfigureVarenda& figure);

// Lines.
void traceLigne(plat::Dc& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void traceTirets(plat::Dc& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void traceSegmentDecoupe(plat::Dc& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void traceSegmentEchelonne(plat::Dc& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void traceSegmentRelatif(plat::Dc& dc, std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy);

// Points.
bool horsZone(std::int32_t x, std::int32_t y);
void dessinePoint(plat::Dc& dc, std::int32_t x, std::int32_t y, base::Couleur couleur);
void dessineMarque(TfigureVarenda& figure, std::int32_t x, std::int32_t y, base::Couleur couleur,
                   std::uint8_t taille);
plat::Point pixelSommetEcran(const TsommetEcran& sommet);
void dessineSommetIsole(plat::Dc& dc, const TsommetEcran& sommet, base::Couleur couleur);
// A curve's vertices, joined or as separate points as its style says.
void dessineSommetsCourbe(TfigureVarenda& figure, plat::Dc& dc, const TstyleObjet& style,
                          std::span<const TsommetEcran> sommets, base::Couleur couleur);

// Surfaces.
void remplitRectangle(plat::Dc& dc, const plat::Rect& rectangle, base::Couleur couleur);
// The figure's background (colour and picture) over the drawing zone.
void peintFond(TfigureVarenda& figure, plat::Dc& dc);
void dessineCercle(plat::Dc& dc, const plat::Rect& boite, bool rempli);
void dessineArc(plat::Dc& dc, const plat::Rect& boite, bool rempli, plat::Point debut, plat::Point fin);
void dessineRectangleObjet(plat::Dc& dc, plat::Point coin1, plat::Point coin2, bool rempli);
void dessinePolygone(plat::Dc& dc, std::span<const plat::Point> sommets, TfigureVarenda& figure,
                     base::Couleur couleur, bool ferme, bool demiPlan, bool rempli);

}  // namespace vr
