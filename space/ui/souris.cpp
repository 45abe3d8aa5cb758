#include "space/ui/souris.h"

namespace kr {

void installeSouris() {}

}  // namespace kr
