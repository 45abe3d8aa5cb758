#pragma once
// One sentence of a space figure text carried out on a figure: unquoted, claimed by a
// prototype, recognised (coded form or templates of the installed language), and handed to the
// creation of an object, to a handler or to the property tests.
#include <cstdint>
#include <string_view>

#include "space/foundation/figure.h"

namespace kr {

// Result codes besides 0 and the error phrase numbers.
enum : std::uint16_t {
    resultatPasRequete = 1,
    resultatDebutPrototype = 97,
    resultatDemarrageDiffere = 98,
    resultatCommentaire = 99,
    resultatDescriptionInterface = 670,
};

std::uint16_t executePhrase(TfigureKorimble& figure, std::string_view phrase, bool redessiner, std::uint8_t mode);

}  // namespace kr
