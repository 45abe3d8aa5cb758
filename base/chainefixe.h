#pragma once
// Fixed-layout short string: a length byte, then the characters (Windows-1252), as record
// fields and entry points carry them. Longer texts are cut at the capacity.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace base {

template <std::size_t N>
struct ChaineFixe {
    static_assert(N >= 1 && N <= 255, "a short string holds 1 to 255 characters");
    static constexpr std::size_t capacite = N;

    std::uint8_t longueur;
    char car[N];

    std::string_view vue() const { return {car, std::min<std::size_t>(longueur, N)}; }
    std::string str() const { return std::string(vue()); }

    void affecte(std::string_view s) {
        const std::size_t n = std::min(s.size(), N);
        if (n) std::memcpy(car, s.data(), n);
        longueur = static_cast<std::uint8_t>(n);
    }
    void vide() { longueur = 0; }
    bool estVide() const { return longueur == 0; }

    static ChaineFixe de(std::string_view s) {
        ChaineFixe c{};
        c.affecte(s);
        return c;
    }

    friend bool operator==(const ChaineFixe& a, std::string_view b) { return a.vue() == b; }
    friend bool operator==(const ChaineFixe& a, const ChaineFixe& b) { return a.vue() == b.vue(); }
};

using ChaineCourte = ChaineFixe<255>;
using Chaine80 = ChaineFixe<80>;
using Chaine10 = ChaineFixe<10>;

static_assert(sizeof(ChaineCourte) == 256);
static_assert(sizeof(Chaine10) == 11);

}  // namespace base
