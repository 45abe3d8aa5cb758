#include "space/properties/executiontest.h"

namespace kr {

}  // namespace kr
