#pragma once
// The mouse in a space figure: grabbing and dragging free objects on their supports, turning and
// shifting the view, dragging displays and limits, restyling by a click.
#include <array>
#include <cstdint>
#include <string>

#include "platform/cursor.h"
#include "space/foundation/figure.h"

namespace kr {

// The state of one drag, owned by the figure from a button's press to the end of the drag.
struct TetatGlisser {
    std::int32_t xReference{};  // where the last move took effect, or the grabbed object's pixel
    std::int32_t yReference{};
    std::uint8_t vueActive{};     // a right-button view move
    std::uint8_t glisserActif{};  // something is grabbed with the left button
    std::int32_t xSouris{};
    std::int32_t ySouris{};
    std::uint8_t support{};
    std::array<double, 3> pointSouris{};
    std::array<double, 3> nouveauxParametres{};
    std::array<double, 2> travail{};
    std::array<double, 3> centre{};
    std::array<double, 3> axe1{};
    std::array<double, 3> axe2{};
    std::array<double, 3> vecteurRadial{};
    double rayon{};
    double etendueArc{};
    std::array<double, 2> bornesAxe{};
    double pente{};
    std::array<double, 2> bornesParametre{};
    std::uint8_t valide{};
    std::uint8_t suitX{};
    std::array<double, 4> planContrainte{};
    std::array<double, 3> parametresAppliques{};
    std::uint8_t limiteZoneSaisie{};
    std::uint8_t coteImageSaisi{};
    std::uint8_t coteImage{};  // 1 top, 2 left, 3 bottom, 4 right
    std::int32_t decalageSaisieX{};
    std::int32_t decalageSaisieY{};
    std::uint8_t rotation{};
    std::uint8_t decalage{};
    plat::HCursor mainTournante{};
    plat::HCursor main{};
    plat::HCursor mainPincee{};
    plat::HCursor mainPlateTournante{};
    std::int16_t erreurParametres{};
    std::uint8_t restreintADroite{};
    std::array<double, 3> pointDroite{};
    std::array<double, 3> directionDroite{};
    std::uint8_t coteSphere{};
};
using TetatSouris = TetatGlisser;

void mouvementSouris(TfigureKorimble& figure, const TmessageFigure& message);
void pressionSourisGauche(TfigureKorimble& figure, const TmessageFigure& message);
void relachementSourisGauche(TfigureKorimble& figure, const TmessageFigure& message);
void pressionSourisDroite(TfigureKorimble& figure, const TmessageFigure& message);
// Also ends any drag; called when a figure is freed.
void relachementSourisDroite(TfigureKorimble& figure, const TmessageFigure& message);

// Ends any drag, then a fresh state with the figure's window capturing the mouse.
TetatSouris& creeEtatSouris(TfigureKorimble& figure);
// The draggable free object under (x, y), or 0.
int objetLibreSousLaSouris(const TfigureKorimble& figure, std::int32_t x, std::int32_t y);
// Grabs the free object under the mouse position of the state; true when one was grabbed.
bool saisitObjetLibre(TfigureKorimble& figure);
// The grabbed object brought towards the mouse position of the state.
void deplaceObjetPilote(TfigureKorimble& figure);
// The new parameters of the state written into the grabbed object, the figure redrawn.
void bougeObjetPilote(TfigureKorimble& figure);
void tourneVueSouris(TfigureKorimble& figure);
void decaleVueSouris(TfigureKorimble& figure);
void appliqueStyleObjetClique(TfigureKorimble& figure, std::int32_t x, std::int32_t y);
// The info bubble's mathematical text for an object.
std::string texteInfoObjet(const TfigureKorimble& figure, int objet);

// The piloted object the figure has once its gesture ends: the one before the press, which the
// release gives back; the piloted one when no gesture is under way. A copy of the figure taken
// during the gesture answers as the figure does.
std::uint8_t objetPiloteApresGeste(const TfigureKorimble& figure);

// Library load: the dispatcher's mouse hooks, and the text's question about the piloted object.
void installeSouris();

}  // namespace kr
