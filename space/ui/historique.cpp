#include "space/ui/historique.h"

namespace kr {

void installeHistorique() {}

}  // namespace kr
