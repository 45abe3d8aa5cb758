#include "space/ui/menusfigure.h"

namespace kr {

void installeMenus() {}

}  // namespace kr
