/*
 * Holds the two flags and puts them in their starting state.
 */
#include "base/etat.h"

#include "platform/system.h"

namespace base {

bool modeSilencieux = false;
bool boiteMessageOuverte = false;

void initialiseUnitesBase() {
    boiteMessageOuverte = false;
    plat::randomize();
    modeSilencieux = false;
}

}  // namespace base
