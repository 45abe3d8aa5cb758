// Any bytes pasted into the function-by-values window: the table stays sound, at most 500
// points with increasing antecedents, its first and last antecedents those of its ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "plane/dialogs/valeursfonction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    auto table = std::make_unique<vr::Tfonction>();
    table->genreFonction = vr::fonctionParValeurs;
    vr::ajouteLignesCollees(*table, std::string_view(reinterpret_cast<const char*>(donnees), taille));
    if (table->nbPoints > vr::capacitePointsFonction) std::abort();
    for (int i = 1; i < table->nbPoints; ++i)
        if (!(table->abscisses[static_cast<std::size_t>(i - 1)] < table->abscisses[static_cast<std::size_t>(i)]))
            std::abort();
    if (table->nbPoints > 0 &&
        (table->xMin != table->abscisses[0] || table->xMax != table->abscisses[table->nbPoints - 1u]))
        std::abort();
    return 0;
}
