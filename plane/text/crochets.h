#pragma once
// The figure text's side of the model's hooks (plane/model/crochetstexte.h).

namespace vr {

// Fills the model's table with the figure text's routines, and the text's table of actions with
// the model's that exist: at library load.
void remplitCrochetsTexte();

}  // namespace vr
