#pragma once
// What a drag of a free object recomputes, for either library's figure: the objects above it that
// depend on it, in increasing order, from the antecedent sets (its library's
// ensembleAntecedents, found beside the figure's type).
#include <vector>

namespace vkbench {

template <class Figure>
std::vector<int> dependantsEnOrdre(const Figure& f, int nombreObjets, int libre) {
    decltype(ensembleAntecedents(f, libre)) touches{};
    touches.ajoute(static_cast<unsigned>(libre));
    std::vector<int> liste;
    for (int k = libre + 1; k <= nombreObjets; ++k) {
        auto s = ensembleAntecedents(f, k);
        s &= touches;
        if (s.estVide()) continue;
        touches.ajoute(static_cast<unsigned>(k));
        liste.push_back(k);
    }
    return liste;
}

}  // namespace vkbench
