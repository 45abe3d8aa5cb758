#pragma once
// The two stages of drawing a figure: computing the screen records of the objects that changed,
// and painting the whole figure into the back buffer, which the window's paint handler copies.
// Also the exports that repaint a figure, the commands that only change what is shown, and the
// hourglass shown while a figure loads.
#include <cstdint>

#include "base/couleurs.h"
#include "base/export.h"
#include "plane/model/figure.h"
#include "platform/dc.h"

namespace vr {

// Computing.
void calculeDessinObjet(TfigureVarenda& figure, int objet);
void calculeDessinFigure(TfigureVarenda& figure);
void redessineObjetsModifies(TfigureVarenda& figure);
void redessineObjetsPilotes(TfigureVarenda& figure);
bool existeObjetDessine(const TfigureVarenda& figure);
// The colour components given by numeric objects; the undefined mark when one cannot be had.
void evalueCouleurVariable(TfigureVarenda& figure, int objet);

// Painting.
void dessineFigureDansBitmap(TfigureVarenda& figure);
// The whole figure painted on that DC (a metafile), with the saving of the DC around math text
// forbidden; the figure's pens, brushes and fonts are put back however the paint ends.
void dessineFigureSurDC(TfigureVarenda& figure, plat::Dc& dc);
void redessineFigure(TfigureVarenda& figure);
void reconstruitDessinFigure(TfigureVarenda& figure);
void rafraichitFigure(TfigureVarenda& figure);
void copieImageFigureSurDC(TfigureVarenda& figure, plat::Dc& dc);
// Paints the whole figure on the figure's current DC (dcTampon); nothing without one.
void dessineFigure(TfigureVarenda& figure);

// Whether the paint under way is on black.
bool fondNoirPourPeinture();

// Commands that change what is shown; false when refused.
bool basculeNomsDesPoints(TfigureVarenda& figure);
bool basculeRepereAffiche(TfigureVarenda& figure);

// The wait cursor and the mouse capture while a figure loads; one at a time in the process.
void afficheSablier(plat::Hwnd fenetre);
void retireSablier(plat::Hwnd fenetre);
bool sablierAffiche();

// Paints the image frame (the double frame limiting pictures), with the pen and brush the paint
// selected; the picture code fills it. Left empty, no frame is painted.
extern void (*peintCadreImage)(TfigureVarenda& figure, plat::Dc& dc);

// Commands, as their numbers in the allowed set.
constexpr unsigned commandeNomsDesPoints = 80;
constexpr unsigned commandeRepereAffiche = 178;

}  // namespace vr

VK_EXPORT bool repeintFigureVRparNumero(std::int32_t numero, plat::Dc* dc);
VK_EXPORT bool VRmetAjourFenetre(std::int32_t numero);
