/*
 * Membership tests, element edits and whole-set operators over a fixed bit array, all usable at
 * compile time. Elements of 256 and above are never stored: the test answers false for them and
 * the edits ignore them. The binary operators take their left operand by value and hand that copy
 * to the compound ones, which work byte by byte, so neither argument changes.
 */
#pragma once
// Set of 0..255 held as 32 bytes, element e being bit e mod 8 of byte e div 8: object sets,
// character sets and sets of menu commands.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace base {

struct Ensemble256 {
    std::array<std::uint8_t, 32> octets{};  // a set declared without a value is empty

    // Element 10 is bit 2 of byte 1. The bound is tested first, since a larger element would index
    // past the array.
    constexpr bool contient(unsigned e) const {
        return e < 256 && (octets[e / 8] >> (e % 8)) & 1u;
    }
    constexpr void ajoute(unsigned e) {
        if (e < 256) octets[e / 8] = static_cast<std::uint8_t>(octets[e / 8] | (1u << (e % 8)));
    }
    constexpr void retire(unsigned e) {
        // The complement is wider than a byte and the cast keeps its low eight bits: removing 10
        // from a byte 0x0C leaves 0x08.
        if (e < 256) octets[e / 8] = static_cast<std::uint8_t>(octets[e / 8] & ~(1u << (e % 8)));
    }
    constexpr void vide() { octets.fill(0); }
    constexpr bool estVide() const {
        for (auto o : octets)
            if (o) return false;
        return true;
    }
    // Duplicates set the same bit again, and values above 255 are dropped without notice.
    static constexpr Ensemble256 de(std::initializer_list<unsigned> elements) {
        Ensemble256 s{};
        for (unsigned e : elements) s.ajoute(e);
        return s;
    }
    friend constexpr bool operator==(const Ensemble256&, const Ensemble256&) = default;

    // Union, intersection and difference.
    constexpr Ensemble256& operator|=(const Ensemble256& b) {
        for (std::size_t i = 0; i < octets.size(); ++i)
            octets[i] = static_cast<std::uint8_t>(octets[i] | b.octets[i]);
        return *this;
    }
    constexpr Ensemble256& operator&=(const Ensemble256& b) {
        for (std::size_t i = 0; i < octets.size(); ++i)
            octets[i] = static_cast<std::uint8_t>(octets[i] & b.octets[i]);
        return *this;
    }
    constexpr Ensemble256& operator-=(const Ensemble256& b) {
        for (std::size_t i = 0; i < octets.size(); ++i)
            octets[i] = static_cast<std::uint8_t>(octets[i] & ~b.octets[i]);
        return *this;
    }
    friend constexpr Ensemble256 operator|(Ensemble256 a, const Ensemble256& b) { return a |= b; }
    friend constexpr Ensemble256 operator&(Ensemble256 a, const Ensemble256& b) { return a &= b; }
    friend constexpr Ensemble256 operator-(Ensemble256 a, const Ensemble256& b) { return a -= b; }
};

static_assert(sizeof(Ensemble256) == 32);

}  // namespace base
