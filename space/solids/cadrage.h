#pragma once
// The framing of a space figure's picture: the size of its drawing area read from its window,
// the zoom and the shift of the picture, the picture rectangle that copies and files take, the
// image-limit double frame's sides, the display zone's limit and the displays' places.
#include <cstdint>

#include "base/cadreimage.h"
#include "platform/types.h"
#include "space/foundation/figure.h"

namespace kr {

// Reads the client rectangle of the figure's own window, or of its host less one pixel each
// way (the host frames the picture); true when the size changed and the view was set up again.
// A failed read, an empty client or the same size leaves the stored size (false).
bool ajusteTailleFenetre(TfigureKorimble& f);

// Multiplies the zoom and rebuilds the drawing; refused (false, nothing changed) in a trace
// mode, when framing is forbidden, or past the bounds of a zoom that reads back.
bool zoomeCadrage(TfigureKorimble& f, double facteur);
// After a change of scale: the view, the curves (they lie on the bounds) and the whole drawing.
void changeRepereEcran(TfigureKorimble& f);
// Shifts the picture by dx, dy pixels; refused (false, nothing stored) when framing is
// forbidden or the origin would leave the window. Pre-drawings and hiding solids are kept.
bool decaleCadrage(TfigureKorimble& f, double dx, double dy);

// The picture copies and files take: the window, or inside the double frame when it is shown.
// Left, top, width and height, also in the image state and the shared table; a width or height
// the frame leaves below 1 is 0 (there is no picture).
plat::Rect calculeRectangleImage(TfigureKorimble& f);

// Moves the text of display n to (x, y), kept in the window and the display zone; the place is
// the display's reals 1 and 2, so it survives a rebuild and a save. False when it did not move.
bool deplaceAffichage(TfigureKorimble& f, int n, std::int32_t x, std::int32_t y);
// Moves the lower limit of the display zone (kept 3 pixels from the top, 5 from the bottom).
bool deplaceLimiteZoneAffichage(TfigureKorimble& f, std::int32_t y);
// The sides of the double frame.
constexpr int coteHaut = base::coteCadreHaut;
constexpr int coteGauche = base::coteCadreGauche;
constexpr int coteBas = base::coteCadreBas;
constexpr int coteDroit = base::coteCadreDroit;
// Moves one side of the double frame to x (left, right) or y (top, bottom), in hundredths of the
// window; a picture left narrower or lower than 20 pixels refuses the move. False when nothing
// changed.
bool deplaceBordImage(TfigureKorimble& f, std::int32_t x, std::int32_t y, int cote);

}  // namespace kr
