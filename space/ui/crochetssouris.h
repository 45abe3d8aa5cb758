#pragma once
// What the mouse handling of a space figure asks of the Styles window built above it (the
// style it gives and the command dialog's field are picking's hooks, selectionobjet.h). An empty
// entry answers from the shared table.
#include <cstdint>

#include "space/foundation/figure.h"

namespace kr {

struct CrochetsSouris {
    // The Styles window is open for this figure.
    bool (*fenetreStyleOuverte)(const TfigureKorimble& figure) = nullptr;
};

CrochetsSouris& crochetsSouris();

}  // namespace kr
