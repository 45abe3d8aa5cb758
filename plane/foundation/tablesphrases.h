#pragma once
// The four phrase tables as the generator writes them from phrases/*.txt: sorted by number,
// Windows-1252 texts.
#include <cstdint>
#include <span>
#include <string_view>

namespace vr {

struct EntreePhrase {
    std::uint16_t numero;
    std::string_view texte;
};

std::span<const EntreePhrase> entreesFrancaises();
std::span<const EntreePhrase> entreesAnglaises();
std::span<const EntreePhrase> entreesAllemandes();
std::span<const EntreePhrase> entreesEspagnoles();

}  // namespace vr
