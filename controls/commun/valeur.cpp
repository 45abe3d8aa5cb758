/*
 * Converts values between the interface's variants and the types members work with. de() checks
 * and copies a variant in, and variant() hands one out. The numeric conversions go through
 * enReel(), which parses texts with nombreDuTexte(); the integer ones then pass through
 * entierArrondi(), so rounding and range checks are the same for each width. Failures are thrown
 * as Echec.
 */
#include "controls/commun/valeur.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace controls {

namespace {

constexpr const char* typeIncompatible = "Type incompatible";
constexpr const char* depassement = "D\xE9passement de capacit\xE9";

// A text read as a number, as a member's numeric argument may come.
double nombreDuTexte(const std::string& t) {
    const char* debut = t.c_str();
    while (*debut == ' ') ++debut;
    char* fin = nullptr;
    // strtod() sets errno on a range error but does not clear it, so an old ERANGE would reject a
    // good number.
    errno = 0;
    const double d = std::strtod(debut, &fin);
    // An empty or blank text stops here, as does "1e999"; "12 " gives 12, while "12a" fails at the
    // last check.
    if (fin == debut || errno == ERANGE) throw Echec(typeIncompatible);
    while (*fin == ' ') ++fin;
    if (*fin != '\0') throw Echec(typeIncompatible);
    return d;
}

std::int64_t entierArrondi(double d, std::int64_t min, std::int64_t max) {
    // NaN must be caught here: both range comparisons below are false for it, so it would reach
    // the cast.
    if (!std::isfinite(d)) throw Echec(depassement);
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. The
    // range is checked after rounding, so for a byte 255.4 passes as 255 and 255.5 fails as 256.
    const double r = std::nearbyint(d);
    if (r < double(min) || r > double(max)) throw Echec(depassement);
    return std::int64_t(r);
}

}  // namespace

Valeur Valeur::de(const VKvariant& v) {
    switch (v.genre) {
        case VK_VIDE: return {};
        case VK_BOOLEEN: return booleen(v.entier != 0);
        // Never cut to another number.
        case VK_OCTET: return octet(std::uint8_t(entierArrondi(v.entier, 0, 255)));
        case VK_ENTIER16:
            return entier16(std::int16_t(entierArrondi(v.entier, std::numeric_limits<std::int16_t>::min(),
                                                       std::numeric_limits<std::int16_t>::max())));
        case VK_ENTIER32: return entier32(v.entier);
        case VK_REEL: return reel(v.reel);
        // The text is copied into the value, so the caller's buffer may go afterwards; a null
        // pointer counts as an empty text.
        case VK_TEXTE: return texte(v.texte ? v.texte : "");
        default: throw Echec(typeIncompatible);
    }
}

VKvariant Valeur::variant() const {
    return {genre_, entier_, reel_, genre_ == VK_TEXTE ? texte_.c_str() : nullptr};
}

std::string Valeur::enTexte() const {
    switch (genre_) {
        case VK_VIDE: return "";
        case VK_BOOLEEN: return entier_ ? "Vrai" : "Faux";
        case VK_REEL: {
            char tampon[32];
            // Fifteen digits show 0.1 as "0.1", but a real that needs more does not read back
            // exactly. The longest result, such as "-1.23456789012345e-308", fits the buffer.
            std::snprintf(tampon, sizeof tampon, "%.15g", reel_);
            return tampon;
        }
        case VK_TEXTE: return texte_;
        default: return std::to_string(entier_);
    }
}

double Valeur::enReel() const {
    switch (genre_) {
        case VK_VIDE: return 0;
        // True counts as -1 although entier_ holds 1, so enEntier32() of a true value gives -1.
        case VK_BOOLEEN: return entier_ ? -1 : 0;
        case VK_REEL: return reel_;
        case VK_TEXTE: return nombreDuTexte(texte_);
        default: return entier_;
    }
}

std::uint8_t Valeur::enOctet() const { return std::uint8_t(entierArrondi(enReel(), 0, 255)); }

std::int16_t Valeur::enEntier16() const {
    return std::int16_t(entierArrondi(enReel(), std::numeric_limits<std::int16_t>::min(),
                                      std::numeric_limits<std::int16_t>::max()));
}

std::int32_t Valeur::enEntier32() const {
    return std::int32_t(entierArrondi(enReel(), std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max()));
}

bool Valeur::enBooleen() const {
    // Only these exact spellings are words; other texts must be numbers, so "2" is true, "0" is
    // false and "oui" throws.
    if (genre_ == VK_TEXTE) {
        if (texte_ == "Vrai" || texte_ == "True") return true;
        if (texte_ == "Faux" || texte_ == "False") return false;
    }
    return enReel() != 0;
}

}  // namespace controls
