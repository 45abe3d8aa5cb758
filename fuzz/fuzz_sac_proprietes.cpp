// Any bytes read as a file of settings a host names (a control's property bag): a text read as
// INI is written and read back as the same sections, the text written the second time is the
// first; and the bytes taken as one text of the program, a value of the bag, read back byte for
// byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/cp1252.h"
#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
    if (const auto lu = plat::parseIniText(octets)) {
        const auto texte = plat::iniText(*lu);
        if (!texte) std::abort();
        const auto relu = plat::parseIniText(*texte);
        if (!relu || *relu != *lu) std::abort();
        if (plat::iniText(*relu) != texte) std::abort();
    }
    std::string valeur(octets);
    std::erase(valeur, '\0');
    const plat::IniSections sac{{"", {{"TexteDeLaFigure", "T" + plat::cp1252ToUtf8(valeur)}}}};
    const auto texte = plat::iniText(sac);
    if (!texte || plat::parseIniText(*texte) != sac) std::abort();
    return 0;
}
