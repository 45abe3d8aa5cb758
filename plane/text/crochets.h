#pragma once
// The figure text's side of the model's hooks (plane/model/crochetstexte.h).

namespace vr {

// Fills the model's table with the figure text's routines: at library load.
void remplitCrochetsTexte();

}  // namespace vr
