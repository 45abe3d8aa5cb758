/*
 * Writes a text into a locked global block, at its start or after the text already there.
 */
#include "base/blocreponse.h"

#include <cstring>

#include "platform/memory.h"

namespace base {

bool ecritDansBlocReponse(plat::HGlobal bloc, std::string_view texte, bool ajoute) {
    const std::size_t taille = plat::globalSize(bloc);
    auto* octets = static_cast<char*>(plat::globalLock(bloc));
    if (!octets) return false;
    const std::size_t debut = ajoute ? strnlen(octets, taille) : 0;
    // Strict, to leave room for the zero: 8 bytes holding "abc" accept 4 more characters.
    const bool place = debut < taille && texte.size() < taille - debut;
    if (place) {
        std::memcpy(octets + debut, texte.data(), texte.size());
        octets[debut + texte.size()] = '\0';
    }
    plat::globalUnlock(bloc);
    return place;
}

}  // namespace base
