#include "space/ui/creationfigure.h"

namespace kr {

void installeCreationFigure() {}

}  // namespace kr
