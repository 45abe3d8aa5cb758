// Points on a support, aligned, coinciding, a midpoint, images by a transformation, and their
// negations.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "space/properties/relationspoints.h"
#include "space/properties/tests/relationsessai.h"

namespace kr::essai {
namespace {

}  // namespace
}  // namespace kr::essai
