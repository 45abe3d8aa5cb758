#pragma once
// The free objects of a space figure that a test in general position varies, and their random
// values.
#include "space/foundation/figure.h"

namespace kr {

}  // namespace kr
