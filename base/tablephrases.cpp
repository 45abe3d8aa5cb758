/*
 * Finds a phrase by binary search over entries sorted by number; a number between entries or past
 * the last yields the absent text.
 */
#include "base/tablephrases.h"

#include <algorithm>

namespace base {

std::string textePhrase(std::span<const EntreePhrase> table, std::uint16_t numero, std::string_view absent) {
    const auto it = std::lower_bound(table.begin(), table.end(), numero,
                                     [](const EntreePhrase& e, std::uint16_t n) { return e.numero < n; });
    if (it != table.end() && it->numero == numero) return std::string(it->texte);
    return std::string(absent);
}

}  // namespace base
