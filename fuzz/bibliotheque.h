#pragma once
// The library's load-time state for a fuzz target: every box answered, a fault fatal, the
// reader in the mode a file is read in.
#include <cstdlib>

#include "base/erreurs.h"
#include "plane/foundation/modeles.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/formules.h"
#include "plane/text/crochets.h"
#include "plane/text/lecture.h"
#include "platform/dialogs.h"

namespace vkfuzz {

inline void chargeBibliotheque() {
    // Only the run-time errors of the system are expected; any other exception is a fault.
    base::installeRapportFaute([](const char*) { std::abort(); });
    plat::setMessageBoxResponder([](const plat::MessageBoxRequest&) { return plat::IDOK; });
    vr::initialiseTablePartagee();
    vr::initialiseModeles();
    vr::initialiseFormules();
    vr::remplitCrochetsTexte();
    vr::executionLigneALigne = false;
}

}  // namespace vkfuzz
