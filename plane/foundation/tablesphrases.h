#pragma once
// The four phrase tables as the generator writes them from phrases/*.txt: sorted by number,
// Windows-1252 texts.
#include <span>

#include "base/tablephrases.h"

namespace vr {

using base::EntreePhrase;

std::span<const EntreePhrase> entreesFrancaises();
std::span<const EntreePhrase> entreesAnglaises();
std::span<const EntreePhrase> entreesAllemandes();
std::span<const EntreePhrase> entreesEspagnoles();

}  // namespace vr
