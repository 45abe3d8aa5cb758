#pragma once
// The deferred deletion of a tool window closed from its own handler, shared with the other library.
#include "fenetres/suppressiondifferee.h"

namespace vr {

using fen::SuppressionDifferee;

}  // namespace vr
