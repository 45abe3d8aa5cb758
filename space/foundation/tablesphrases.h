#pragma once
// The three phrase tables of the space library as the generator writes them from
// phrases/*.txt: sorted by number, Windows-1252 texts.
#include <span>

#include "base/tablephrases.h"

namespace kr {

std::span<const base::EntreePhrase> entreesFrancaises();
std::span<const base::EntreePhrase> entreesAnglaises();
std::span<const base::EntreePhrase> entreesAllemandes();

}  // namespace kr
