#pragma once
// Picking: the object drawn under a point of a space figure's window.
#include <cstdint>

#include "space/foundation/figure.h"

namespace kr {

// The kinds of the space tool windows that picking serves.
constexpr std::uint8_t typeAnnexeDialogueCommande = 129;
constexpr std::uint8_t typeAnnexeStyles = 132;

// Pixels: nothing farther from the mouse is picked. Set when the library loads; tests set it.
extern std::int32_t distancePointage;
// round(0.03 x the desktop's width); a 1024-pixel screen when the platform cannot tell.
void initialiseDistancePointage();
// The radius for a desktop of that width (0 or less: unknown).
std::int32_t distancePointagePourLargeur(std::int32_t largeurEcran);

// What picking asks of the windows built above it. Left empty: the current field of the
// figure's dialog model, and the figure's current style.
struct CrochetsPointage {
    std::uint16_t (*codeEligibiliteChampCourant)(const TfigureKorimble& figure) = nullptr;
    std::uint8_t (*styleCourant)(const TfigureKorimble& figure) = nullptr;
};
CrochetsPointage& crochetsPointage();

// The eligibility code a click applies: the open command dialog's current field, the Styles
// window's style, or every drawable object when no tool window serves this figure.
std::uint16_t codeEligibiliteDuPointage(const TfigureKorimble& figure);

// The object drawn under (x, y), or 0.
void objetSousLaSouris(TfigureKorimble& figure, int x, int y, int& objet);
// x and y taken from the message's parameter as unsigned 16-bit values.
bool objetCliqueSousLaSouris(TfigureKorimble& figure, const TmessageFigure& message, int& objet);

}  // namespace kr
