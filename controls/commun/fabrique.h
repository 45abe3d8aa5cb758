#pragma once
// What each figure control's own sources give the common interface: its kind of control, its
// member table (membres.h) and its identity (controleabi.h).
#include <memory>

#include "controls/abi.h"
#include "controls/commun/controle.h"
#include "controls/commun/controleabi.h"

namespace controls {

std::unique_ptr<ControleFigure> creeControle(plat::Hwnd hote);

}  // namespace controls
