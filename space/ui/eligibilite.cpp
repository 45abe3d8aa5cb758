#include "space/ui/eligibilite.h"

namespace kr {

void installeEligibilite() {}

}  // namespace kr
