// Any bytes as a configuration file's text: it reads or is refused, names a known language, keeps
// its folder within a short string and to one line, and puts the reading language back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/configuration.h"
#include "shell/outils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    const TcodeLangue avant = shell::table()->langue;
    shell::Tconfiguration c;
    const bool lu = shell::lisTexteConfiguration(texte, c);
    if (shell::table()->langue != avant) std::abort();
    if (lu != (c.langue >= 1 && c.langue <= 3)) std::abort();
    if (c.dossier.vue().find_first_of("\r\n") != std::string_view::npos) std::abort();
    for (unsigned n = 0; n < 256; ++n)
        if ((c.optionsCachees.contient(n) && (n > shell::derniereOption || n == shell::optionNonUtilisee)) ||
            (c.autresChoix.contient(n) && n >= shell::nombreChoix))
            std::abort();
    return 0;
}
