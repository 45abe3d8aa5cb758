#pragma once
// The plane library's hidden parent window: created when the library loads, it owns the
// per-figure timers and receives the tool-window requests (2076, 2077, 2080). Its handlers
// belong to the subsystems that own the tool windows; they install them here.
#include <cstdint>

#include "platform/types.h"

namespace vr {

using GestionnaireFenetreMere = plat::LResult (*)(plat::WParam, plat::LParam);

// Installs (or, with null, removes) the handler of one message; gives back the former one.
GestionnaireFenetreMere installeGestionnaireFenetreMere(std::uint32_t message, GestionnaireFenetreMere g);

// Creates the window and stores its handle in fenetreMereVR; the table must exist.
void creeFenetreMereVR();
void detruitFenetreMereVR();
plat::Hwnd fenetreMereVR();

}  // namespace vr
