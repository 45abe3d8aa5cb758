#pragma once
// What each control's own sources give the common interface: its kind of control, its member
// table (membres.h) and its identity.
#include <memory>

#include "controls/abi.h"
#include "controls/commun/controle.h"

namespace controls {

std::unique_ptr<ControleFigure> creeControle(plat::Hwnd hote);
const VKidentite& identiteDuControle();

}  // namespace controls
