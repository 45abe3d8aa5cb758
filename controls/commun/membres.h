#pragma once
// A control's member table: its members in interface order, a property's get before its let,
// each with the call that serves it. The dispatch id is the position in the table.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "controls/abi.h"
#include "controls/commun/valeur.h"

namespace controls {

class ControleFigure;

struct Membre {
    const char* nom;
    std::int32_t genre;  // VK_METHODE, VK_LIT, VK_ECRIT
    std::int32_t arguments;
    bool cache;
    // Arguments by reference are written back into the span.
    std::function<Valeur(ControleFigure&, std::span<Valeur>)> appel;
};

// The members both figure controls have, laid out in the order given; the suffixed ones are named
// with the control's prefix ("ExecuteLigne" + "VR").
std::vector<Membre> membresDeFigure(const char* prefixe, std::span<const char* const> ordre,
                                    bool nomDansInitialisationCache);

// The table of the control built into this library (each control's own sources give it).
const std::vector<Membre>& tableDesMembres();

}  // namespace controls
