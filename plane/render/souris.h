#pragma once
// The mouse on a plane figure: a left press serves the figure's tool window, shows an object's
// definition (with Ctrl) or grabs a free point, a side of the picture frame, the separation line
// or a display; moves drag what was grabbed; the right button pans the view. One drag or pan at
// a time in the library.
#include <cstdint>

#include "plane/model/figure.h"
#include "plane/model/genreslibres.h"
#include "platform/cursor.h"
#include "platform/types.h"

namespace vr {

// lParam of WM_OBJETS_CHOISIS posted to the command dialog: objects were clicked in the figure.
constexpr plat::LParam objetsChoisisParClic = 1002;

// How a grabbed free point is held on its support, prepared at the grab.
using ContrainteSupport = TsupportLibre;

// One per library: what is being dragged and how.
struct EtatSouris {
    bool glissementAffichage{};
    bool glissementLigne{};
    bool glissementCote{};
    bool panoramique{};
    std::uint8_t affichageGlisse{};
    std::int32_t decalageSaisieX{};  // mouse minus the display's top-left at the press
    std::int32_t decalageSaisieY{};
    std::uint8_t coteCadre{};  // 1 top, 2 left, 3 bottom, 4 right
    std::uint8_t pilotePrecedent{};
    ContrainteSupport contrainte{};
    bool curseurPinceAffiche{};
    plat::HCursor mainOuverte{};
    plat::HCursor mainPincee{};
    bool ctrl{};
};
extern EtatSouris etatSouris;

// At library load: every flag down, the hand cursors loaded, the pick distance taken.
void initialiseSouris();

// The five handlers the event dispatcher calls (512 move, 513 and 514 left, 516 and 517 right).
void mouvementSouris(TfigureVarenda& figure, const TmessageFigure& message);
void pressionSourisGauche(TfigureVarenda& figure, const TmessageFigure& message);
void relachementSourisGauche(TfigureVarenda& figure, const TmessageFigure& message);
void pressionSourisDroite(TfigureVarenda& figure, const TmessageFigure& message);
void relachementSourisDroite(TfigureVarenda& figure, const TmessageFigure& message);

// The grabbable free point under (x, y), 0 when none.
std::uint8_t objetLibreSousLaSouris(const TfigureVarenda& figure, std::int32_t x, std::int32_t y);
// The parameters the piloted point gets for the figure point (X, Y), by the prepared constraint.
void contraintAuSupport(const TfigureVarenda& figure, double X, double Y, double& p1, double& p2);
// The mouse position of the drag becomes that pixel, and the pointer goes there.
void placeSouris(TfigureVarenda& figure, plat::Point pixel);
// The piloted object the figure has once its gesture ends: the one before the free point the
// left button holds, which the release gives back; otherwise the piloted one. A copy of the
// figure taken during the gesture answers as the figure does.
std::uint8_t objetPiloteApresGeste(const TfigureVarenda& figure);

}  // namespace vr
