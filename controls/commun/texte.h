#pragma once
// The text of a global block that an entry point handed back: copied through the layer and the
// block freed, so that no file ever carries it.
#include <string>

#include "platform/types.h"

namespace controls {

// "" for 0; Echec for a handle that is not a live block.
std::string texteDeHandle(plat::HGlobal handle);

}  // namespace controls
