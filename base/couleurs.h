#pragma once
// The suite's fixed colour table. A colour value is 32-bit RGB in the platform's layout: red in
// the low byte, then green, then blue, high byte 0. Indexes 1 to 15 are the basic colours,
// 101 to 120 the extra ones; every other index gives almost black (000001).
#include <cstdint>
#include <string>

namespace base {

using Couleur = std::uint32_t;

constexpr Couleur couleurRGB(std::uint8_t rouge, std::uint8_t vert, std::uint8_t bleu) {
    return static_cast<Couleur>(rouge) | (static_cast<Couleur>(vert) << 8) |
           (static_cast<Couleur>(bleu) << 16);
}

Couleur couleurDIndice(std::uint8_t indice);
// The extra colour (101..120) of exactly that value, or 255; the basic colours never answer.
std::uint8_t indiceCouleurDeRGB(std::uint8_t rouge, std::uint8_t vert, std::uint8_t bleu);
// "r,g,b", each component written by texteReel, cut to 80 characters.
std::string texteRGB(Couleur couleur);

}  // namespace base
