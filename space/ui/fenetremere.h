#pragma once
// The space library's hidden mother window: start-up countdowns of figures, the one tool window
// closed and shown again, shared values and language for the other library.
#include <cstdint>

#include "platform/types.h"

namespace kr {

void fermeFenetreAnnexe();

void installeFenetreMere();

}  // namespace kr
