#pragma once
// What the model asks of the command dialogs and tool windows, built above it; they fill this
// table when the library loads. Left empty, nothing is asked.
#include <cstdint>

#include "plane/model/figure.h"
#include "plane/model/renumerotation.h"

namespace vr {

struct CrochetsDialogues {
    // Opens the comment window of the figure of that number.
    void (*afficheCommentaire)(std::int32_t numero) = nullptr;
    // The objects of the figure changed their numbers (0: deleted): the object the
    // function-by-values window edits follows.
    void (*renumeroteObjets)(TfigureVarenda& figure, const TnouveauxNumeros& nouveaux) = nullptr;
    // The function by values the command dialog modifies becomes the one its window edits.
    void (*editeFonctionParValeurs)(TfigureVarenda& figure, int objet) = nullptr;
    // Command 95: a prototype made from the fields of the figure's dialog model; true when it
    // was made. The figure text fills it. Left empty, the command fails.
    bool (*creePrototype)(TfigureVarenda& figure) = nullptr;
};

extern CrochetsDialogues crochetsDialogues;

}  // namespace vr
