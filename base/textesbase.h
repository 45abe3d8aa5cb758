#pragma once
// The base units fetch their few texts by phrase number through the deliverable's lookup:
// the plane library installs its own, the other deliverables the plane library's export.
#include <cstdint>
#include <string>

namespace base {

using FonctionPhrase = std::string (*)(std::uint16_t numero);
extern FonctionPhrase phraseDeNumeroBase;

// The phrase in the current language; empty while no lookup is installed.
std::string phraseBase(std::uint16_t numero);

}  // namespace base
