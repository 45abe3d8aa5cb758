#include "space/ui/selectionobjet.h"

namespace kr {


}  // namespace kr
