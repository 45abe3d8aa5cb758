/*
 * Fetches the plane library's phrases as strings and converts between Windows-1252 and Qt text for
 * the windows of the main program.
 */
#include "shell/outils.h"

#include "plane/foundation/phrases.h"
#include "platform/cp1252.h"

namespace shell {

std::string phrase(std::uint16_t numero) { return VRphraseDeNumero(numero).str(); }
std::string phraseSansEt(std::uint16_t numero) { return VRphraseSansEtCommercial(numero).str(); }

QString versQt(std::string_view texte) { return QString::fromStdString(plat::cp1252ToUtf8(texte)); }
std::string depuisQt(const QString& texte) { return plat::utf8ToCp1252(texte.toStdString()); }

// The dot counts among the four: "essai.cfg" gives ".CFG", while "a.c" gives an empty string.
std::string extensionMajuscule(std::string_view nom) {
    if (nom.size() < 4) return {};
    std::string e(nom.substr(nom.size() - 4));
    for (char& c : e)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return e;
}

}  // namespace shell
