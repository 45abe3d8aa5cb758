#pragma once
// How both libraries write the rows of what reading a code's arguments checks and adds: the
// checks made from their numbers, and a row built as a chain, Ligne(code).controles(...).reels(...).
// Each library's builder derives from LigneSuite with its row type and adds what only its rows
// have.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <tuple>

#include "base/itemsarguments.h"

namespace base {

inline namespace tableArguments {
// A real the code gives the request whatever was read: real `reel` (0: none) takes `valeur`.
struct TreelFixe {
    std::uint8_t reel = 0;
    double valeur = 0;
};
}  // namespace tableArguments

namespace controles {

// An integer value of slot `slot` (its real `reel`) between min and max.
constexpr TcontroleArgument entier(std::uint8_t slot, std::uint8_t reel, double min, double max, std::uint16_t erreur,
                                   std::uint8_t champ) {
    return {controleEntierEntre, slot, reel, min, max, erreur, champ};
}
// A value between min and max.
constexpr TcontroleArgument entre(std::uint8_t slot, std::uint8_t reel, double min, double max, std::uint16_t erreur,
                                  std::uint8_t champ) {
    return {controleEntre, slot, reel, min, max, erreur, champ};
}
constexpr TcontroleArgument nonNul(std::uint8_t slot, std::uint8_t reel, std::uint16_t erreur, std::uint8_t champ) {
    return {controleNonNul, slot, reel, 0, 0, erreur, champ};
}
// Objects i and j of the request are not the same.
constexpr TcontroleArgument distincts(std::uint8_t i, std::uint8_t j, std::uint16_t erreur, std::uint8_t champ) {
    return {controleDistincts, i, j, 0, 0, erreur, champ};
}

}  // namespace controles

template <class Suite, class Ligne>
struct LigneSuite {
    Suite l;

    constexpr explicit LigneSuite(std::uint16_t code) { l.code = code; }
    // The row's checks, as many as it holds at most; those not given check nothing.
    static constexpr std::size_t nombreControles = std::tuple_size_v<decltype(Suite::controles)>;
    constexpr Ligne controles(TcontroleArgument a, TcontroleArgument b = {}) const
        requires(nombreControles == 2)
    {
        Ligne r = ligne();
        r.l.controles = {a, b};
        return r;
    }
    constexpr Ligne controles(TcontroleArgument a, TcontroleArgument b = {}, TcontroleArgument c = {}) const
        requires(nombreControles == 3)
    {
        Ligne r = ligne();
        r.l.controles = {a, b, c};
        return r;
    }
    constexpr Ligne reels(std::initializer_list<typename decltype(Suite::reelsFixes)::value_type> fixes) const {
        Ligne r = ligne();
        std::size_t k = 0;
        for (const auto& x : fixes) r.l.reelsFixes[k++] = x;
        return r;
    }
    constexpr Ligne complement(decltype(Suite::complement) c) const {
        Ligne r = ligne();
        r.l.complement = c;
        return r;
    }
    constexpr operator Suite() const { return l; }

protected:
    constexpr Ligne ligne() const { return static_cast<const Ligne&>(*this); }
};

}  // namespace base
