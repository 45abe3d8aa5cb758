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
    // Opens the table of values of the command object.
    void (*afficheTableauDeValeurs)(std::int32_t numero, int objet) = nullptr;
    // The objects of the figure changed their numbers (0: deleted): the object the
    // function-by-values window edits follows.
    void (*renumeroteObjets)(TfigureVarenda& figure, const TnouveauxNumeros& nouveaux) = nullptr;
    // The objects' numbers no longer name what they named (renumbered, deleted, or the figure
    // reset): a window that lists the figure's objects by number must not act on them.
    void (*numerosObjetsPerdus)(TfigureVarenda& figure) = nullptr;
    // The function by values the command dialog modifies becomes the one its window edits.
    void (*editeFonctionParValeurs)(TfigureVarenda& figure, int objet) = nullptr;
};

extern CrochetsDialogues crochetsDialogues;

}  // namespace vr
