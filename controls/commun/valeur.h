#pragma once
// The values members take and give, and the failure a member ends with, on the control's side
// of the interface.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "controls/abi.h"

namespace controls {

// A member ends at the failing call with this description; what it did before stays done.
struct Echec : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Valeur {
public:
    Valeur() = default;
    static Valeur booleen(bool b) { return {VK_BOOLEEN, b ? 1 : 0, 0, {}}; }
    static Valeur octet(std::uint8_t o) { return {VK_OCTET, o, 0, {}}; }
    static Valeur entier16(std::int16_t e) { return {VK_ENTIER16, e, 0, {}}; }
    static Valeur entier32(std::int32_t e) { return {VK_ENTIER32, e, 0, {}}; }
    static Valeur reel(double r) { return {VK_REEL, 0, r, {}}; }
    static Valeur texte(std::string t) { return {VK_TEXTE, 0, 0, std::move(t)}; }
    // Throws Echec for a kind the interface does not have, and for a byte or a 16-bit integer
    // whose number does not fit its kind.
    static Valeur de(const VKvariant& v);

    std::int32_t genre() const { return genre_; }
    bool estVide() const { return genre_ == VK_VIDE; }
    // The variant reads this value's text for as long as the value lives unchanged.
    VKvariant variant() const;

    // Conversions as a member takes its arguments; Echec when the value does not convert.
    std::string enTexte() const;
    std::uint8_t enOctet() const;
    std::int16_t enEntier16() const;
    std::int32_t enEntier32() const;
    double enReel() const;
    bool enBooleen() const;

    bool operator==(const Valeur&) const = default;

private:
    Valeur(std::int32_t g, std::int32_t e, double r, std::string t)
        : genre_(g), entier_(e), reel_(r), texte_(std::move(t)) {}
    std::int32_t genre_ = VK_VIDE;
    std::int32_t entier_ = 0;
    double reel_ = 0;
    std::string texte_;
};

}  // namespace controls
