/*
 * Polls the modifier keys, swallows the character that follows Enter's or Escape's key-down, and
 * reduces characters to one-byte command codes.
 */
#include "base/clavierfigure.h"

#include "platform/keys.h"
#include "platform/keystate.h"

namespace base {

void TouchesTenues::lis() {
    ctrl = plat::keyIsDown(plat::VK_CONTROL);
    shift = plat::keyIsDown(plat::VK_SHIFT);
    alt = plat::keyIsDown(plat::VK_MENU);
}

bool EntreeEchapVues::absorbe(std::uint16_t caractere) {
    const bool entree = entreeVue, echap = echapVue;
    entreeVue = echapVue = false;
    return (entree && caractere == 13) || (echap && caractere == 27);
}

std::uint8_t codeCaractereCommande(std::uint16_t caractere) {
    // Clamping comes before the narrowing: a plain cast would cut 0x0141 to 0x41 and pass it off
    // as 'A'.
    const std::uint8_t c = caractere >= 256 ? 255 : static_cast<std::uint8_t>(caractere);
    if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 'a' + 'A');
    if (c >= 1 && c <= 26) return static_cast<std::uint8_t>(c + 128);
    return c;
}

}  // namespace base
