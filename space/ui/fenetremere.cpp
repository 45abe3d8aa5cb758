#include "space/ui/fenetremere.h"

namespace kr {

void installeFenetreMere() {}

}  // namespace kr
