#pragma once
// What the model asks of the command dialogs and tool windows, built above it; they fill this
// table when the library loads. Left empty, nothing is asked.
#include "plane/model/figure.h"
#include "plane/model/renumerotation.h"

namespace vr {

struct CrochetsDialogues {
    // The objects of the figure changed their numbers (0: deleted): the object the
    // function-by-values window edits follows.
    void (*renumeroteObjets)(TfigureVarenda& figure, const TnouveauxNumeros& nouveaux) = nullptr;
};

extern CrochetsDialogues crochetsDialogues;

}  // namespace vr
