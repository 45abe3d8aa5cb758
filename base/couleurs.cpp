/*
 * Looks colours up by index in two constant tables, finds an extra colour's index from its
 * components, and splits a colour into text.
 */
#include "base/couleurs.h"

#include <array>

#include "base/nombres.h"

namespace base {

namespace {

// An entry's position is its index less 1, so reordering changes what indexes give; red being the
// low byte, index 1 is blue.
constexpr std::array<Couleur, 15> couleursDeBase = {
    0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0xC0C0C0, 0x808080, 0x008080,
    0x008000, 0x000080, 0x800000, 0x808000, 0x800080, 0x00FFFF, 0xFFFFFF,
};

constexpr std::array<Couleur, 20> couleursSupplementaires = {
    0xC0FFFF, 0x4040C0, 0xFF8080, 0xFF8040, 0xC0C080, 0xFF80C0, 0xFF80FF,
    0xC000C0, 0xC0FFC0, 0xC0FF00, 0x80FFC0, 0x80C0C0, 0x00C0C0, 0x80C040,
    0x0080FF, 0xC080FF, 0x8000FF, 0x8080FF, 0xFF0080, 0x80FFFF,
};

constexpr Couleur presqueNoir = 0x000001;

}  // namespace

Couleur couleurDIndice(std::uint8_t indice) {
    if (indice >= 1 && indice <= 15) return couleursDeBase[indice - 1u];
    if (indice >= 101 && indice <= 120) return couleursSupplementaires[indice - 101u];
    return presqueNoir;
}

std::uint8_t indiceCouleurDeRGB(std::uint8_t rouge, std::uint8_t vert, std::uint8_t bleu) {
    const Couleur c = couleurRGB(rouge, vert, bleu);
    // Components 255, 255, 192 pack to 0xC0FFFF, the first entry, and give 101.
    for (std::size_t i = 0; i < couleursSupplementaires.size(); ++i)
        if (couleursSupplementaires[i] == c) return static_cast<std::uint8_t>(101 + i);
    return 255;
}

std::string texteRGB(Couleur couleur) {
    // The shifts undo couleurRGB's packing: 0x0080FF splits into 255, 128 and 0.
    std::string t = texteReel(couleur & 0xFF) + "," + texteReel((couleur >> 8) & 0xFF) + "," +
                    texteReel((couleur >> 16) & 0xFF);
    if (t.size() > 80) t.resize(80);
    return t;
}

}  // namespace base
