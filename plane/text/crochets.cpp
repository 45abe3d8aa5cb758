#include "plane/text/crochets.h"

#include "plane/model/crochetstexte.h"
#include "plane/text/noms.h"

namespace vr {

void remplitCrochetsTexte() { crochetsTexte.verifieNom = verifieNom; }

}  // namespace vr
