#pragma once
// The handlers a space figure's events reach that are built above the dispatcher (dialogs, tool
// windows, the mouse, the menus, the step review). Each fills its entry when it lands; an empty
// entry does nothing.
#include <cstdint>

#include "base/crochetsevenements.h"
#include "platform/types.h"
#include "space/foundation/figure.h"

namespace kr {

// The entries both libraries' dispatchers reach; entries of the space's own go in its body.
struct CrochetsEvenements : base::CrochetsEvenementsFigure<TfigureKorimble, TmessageFigure> {};

CrochetsEvenements& crochetsEvenements();

}  // namespace kr
