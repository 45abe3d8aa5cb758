// Any bytes read as a file of settings a host names (a control's property bag): a text read as
// INI is written and read back as the same sections, the text written the second time is the
// first; written again by a control that owns some of its top-level keys, it is the same bytes
// when no value changed, and otherwise reads back with the control's keys as set and every other
// key as it was; and the bytes taken as one text of the program, a value of the bag, read back
// byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "platform/cp1252.h"
#include "platform/settings.h"

namespace {

bool utf8(std::string_view t) {
    if (t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
    char32_t c = 0;
    for (std::size_t i = 0; i < t.size();)
        if (!plat::readUtf8(t, i, c)) return false;
    return true;
}

plat::IniValues generale(const plat::IniSections& s) {
    const auto g = s.find(std::string());
    return g == s.end() ? plat::IniValues{} : g->second;
}

// The control's write: of the top level's keys, one in four is the host's, one it owns and no
// longer writes, one it writes unchanged, one it changes (to a text the code page lacks in part);
// and it adds one, the bytes as a text of the program.
void ecritCommeUnControle(std::string_view octets, const plat::IniSections& lu, const std::string& texte) {
    const plat::IniValues avant = generale(lu);
    std::set<std::string> possedees;
    plat::IniValues valeurs;
    std::size_t i = 0;
    for (const auto& [cle, valeur] : avant) {
        switch (i++ % 4) {
            case 0: break;
            case 1: possedees.insert(cle); break;
            case 2: valeurs[cle] = valeur; break;
            default: valeurs[cle] = valeur + "\xC3\xA9\xCE\xA9" "a"; break;
        }
    }
    valeurs["TexteDeLaFigure"] = texte;
    const auto ecrit = plat::iniTextUpdated(octets, possedees, valeurs);
    if (!ecrit) std::abort();
    const auto relu = plat::parseIniText(*ecrit);
    if (!relu) std::abort();
    const plat::IniValues apres = generale(*relu);
    for (const auto& [cle, valeur] : valeurs)
        if (!apres.count(cle) || apres.at(cle) != valeur) std::abort();
    // The host's bytes stay; they read the same unless a text of the code page now reads as UTF-8.
    if (utf8(octets) || !utf8(*ecrit)) {
        plat::IniSections attendu = lu;
        plat::IniValues& g = attendu[std::string()];
        for (const std::string& cle : possedees) g.erase(cle);
        for (const auto& [cle, valeur] : valeurs) g[cle] = valeur;
        plat::IniSections obtenu = *relu;
        obtenu[std::string()];
        if (obtenu != attendu) std::abort();
    }
    if (plat::iniTextUpdated(*ecrit, possedees, valeurs) != ecrit) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
    std::string valeur(octets);
    std::erase(valeur, '\0');
    const std::string texte = "T" + plat::cp1252ToUtf8(valeur);
    if (const auto lu = plat::parseIniText(octets)) {
        const auto texteEcrit = plat::iniText(*lu);
        if (!texteEcrit) std::abort();
        const auto relu = plat::parseIniText(*texteEcrit);
        if (!relu || *relu != *lu) std::abort();
        if (plat::iniText(*relu) != texteEcrit) std::abort();

        plat::IniValues g = generale(*lu);
        std::set<std::string> cles;
        for (const auto& v : g) cles.insert(v.first);
        if (plat::iniTextUpdated(octets, cles, g) != octets) std::abort();
        ecritCommeUnControle(octets, *lu, texte);
    }
    const plat::IniSections sac{{"", {{"TexteDeLaFigure", texte}}}};
    const auto texteSac = plat::iniText(sac);
    if (!texteSac || plat::parseIniText(*texteSac) != sac) std::abort();
    return 0;
}
