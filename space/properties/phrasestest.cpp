#include "space/properties/phrasestest.h"

namespace kr {

void installeVerification() {}

}  // namespace kr
