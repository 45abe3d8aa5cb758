#pragma once
// The handlers the figure's events reach that are built above the event controller (dialogs,
// tool windows, mouse handling, menus, pictures, traces). Each fills its entry when it lands;
// an empty entry does nothing (and a key or command that needs it acts on nothing else).
#include <cstdint>

#include "base/crochetsevenements.h"
#include "plane/model/figure.h"
#include "platform/types.h"

namespace vr {

// Left empty, the eligibility code is 0; the menu refresh is the model's entry of that name.
struct CrochetsEvenements : base::CrochetsEvenementsFigure<TfigureVarenda, TmessageFigure> {
    // Trace on demand: the objects of the trace selection leave their mark now.
    void (*marqueObjetsTraces)(TfigureVarenda& figure) = nullptr;
    // A stuck point dragged back onto its target: the mouse goes to that pixel.
    void (*placeSouris)(TfigureVarenda& figure, plat::Point pixel) = nullptr;
};

extern CrochetsEvenements crochetsEvenements;

}  // namespace vr
