#pragma once
// Picking: the object under the mouse among those the situation allows, drawn and inside its
// box frame, the kinds tried in an order that favours points.
#include <cstdint>

#include "plane/model/figure.h"

namespace vr {

// Kinds of the plane tool windows that picking serves.
constexpr std::uint8_t typeAnnexeDialogue = 1;
constexpr std::uint8_t typeAnnexeStyles = 4;

// Pixels: an object farther from the click is never picked. Set when the library loads; tests
// set it.
extern std::int32_t distancePointage;
// round(0.03 x the desktop's width); a 1024-pixel screen when the platform cannot tell.
void initialiseDistancePointage();

// The eligibility code picking applies: the open command dialog's current field, the Styles
// window's style, or every drawn object when the tool window (if any) is not the figure's.
std::uint16_t codeEligibiliteDuPointage(const TfigureVarenda& figure);

// The picked object at the client pixel (x, y); 0 when none.
std::uint8_t objetSousLaSouris(const TfigureVarenda& figure, std::int32_t x, std::int32_t y);

}  // namespace vr
