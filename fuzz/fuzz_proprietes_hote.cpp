// Any bytes read as a host's property text: the title and the background picture's name it
// gives a figure. The title is at most 80 characters before its " : ", the name a part of the
// text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "plane/render/interfacehote.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    const std::string titre = vr::titreDesProprietes(texte, 64);
    if (titre.size() < 3 || titre.size() > 83 || titre.substr(titre.size() - 3) != " : ") std::abort();
    const std::string image = vr::imageDesProprietes(texte);
    if (!image.empty() && texte.find(image) == std::string_view::npos) std::abort();
    if (image.find(';') != std::string::npos) std::abort();
    return 0;
}
