#include "space/ui/evenements.h"
#include "space/ui/crochetsevenements.h"

namespace kr {

CrochetsEvenements& crochetsEvenements() {
    static CrochetsEvenements c;
    return c;
}

void installeEvenements() {}

}  // namespace kr
