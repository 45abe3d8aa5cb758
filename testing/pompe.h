#pragma once
// Pumping the layer's queue in a test until nothing waits.
#include "base/gardes.h"
#include "platform/window.h"

namespace vktest {

// The queue until idle, with `pendant` set meanwhile: a window of the test notes whether a
// message reached it from the pump or was sent at once.
inline void pompe(bool& pendant) {
    const base::ValeurPendant<bool> enPompe(pendant, true);
    plat::pumpUntilIdle();
}

}  // namespace vktest
