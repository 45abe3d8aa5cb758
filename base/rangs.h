#pragma once
// Entries of the fixed tables of a record, counted from 1 as the records count their slots.
#include <array>
#include <cstddef>

#include "base/erreurs.h"

namespace base {

// Entry k of the table; past either end, a range error naming what was asked for.
template <class T, std::size_t N>
T& entreeDeRang(std::array<T, N>& tableau, int k, const char* quoi) {
    if (k < 1 || k > static_cast<int>(N)) throw ErreurIntervalle(quoi);
    return tableau[static_cast<std::size_t>(k - 1)];
}

}  // namespace base
