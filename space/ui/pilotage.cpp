#include "space/ui/pilotage.h"

namespace kr {

void installePilotage() {}

}  // namespace kr
