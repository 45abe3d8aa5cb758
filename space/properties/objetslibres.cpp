#include "space/properties/objetslibres.h"

namespace kr {

}  // namespace kr
