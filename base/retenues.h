#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace base {

// Results of a slow computation remembered by the bits of its arguments, one per slot: a drag
// asks again and again for the same few values. A key falling in a slot replaces what was there.
// Keys are compared by their bits, so 0.0 and -0.0 are two keys and a NaN finds its own result.
// Meant to be held thread_local by the function it serves; empty from the start without a
// constructor run, so it costs no guard.
template <std::size_t NombreArguments, class Valeur, std::size_t Taille = 64>
class ResultatsRetenus {
    static_assert(NombreArguments >= 1 && NombreArguments <= 2, "one multiplier per argument");
    static_assert(std::has_single_bit(Taille) && Taille >= 2);

public:
    using Cles = std::array<std::uint64_t, NombreArguments>;

    constexpr ResultatsRetenus() {
        // Each empty slot holds a key that falls in another slot, so no search can find it:
        // no flag to test on each search. Zero bits fall in slot 0.
        static_assert(emplacement(Cles{}) == 0 && emplacement(Cles{1}) != 0);
        cases_[0].cles = Cles{1};
    }

    // The remembered result for these arguments, or calcul() remembered.
    template <class Calcul>
    Valeur retrouve(const std::array<double, NombreArguments>& arguments, Calcul&& calcul) {
        Cles cles;
        for (std::size_t i = 0; i < NombreArguments; ++i) cles[i] = std::bit_cast<std::uint64_t>(arguments[i]);
        Case& c = cases_[emplacement(cles)];
        if (c.cles == cles) return c.valeur;
        c.valeur = calcul();
        c.cles = cles;
        return c.valeur;
    }

    // The slot of these keys' bits (so that tests can make two keys meet in one).
    static constexpr std::size_t emplacement(const Cles& cles) {
        constexpr std::uint64_t multiplicateurs[] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full};
        std::uint64_t h = 0;
        for (std::size_t i = 0; i < NombreArguments; ++i) h ^= cles[i] * multiplicateurs[i];
        return static_cast<std::size_t>(h >> (64 - std::countr_zero(Taille)));
    }

private:
    // A power of two in size, so that no slot straddles two cache lines.
    struct alignas(std::bit_ceil(sizeof(Cles) + sizeof(Valeur))) Case {
        Cles cles{};
        Valeur valeur{};
    };
    std::array<Case, Taille> cases_{};
};

}  // namespace base
